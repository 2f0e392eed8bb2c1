// The animator: runs an AnimatorController on its object. Each frame, in the animation stage,
// every layer advances its state (and cross-fade), takes at most one transition, the blended
// pose is written to the object and its children, the state events that were passed are
// called, then OnAnimatorIK(layer) runs on the object's components for layers with an IK pass
// and the look-at turns the controller's head bone.
//
// Calls with an unknown parameter, state or layer, or without a controller, log a warning and
// change nothing. Cost: about one clip sample per active state and layer per frame.
#pragma once

#include <glm/glm.hpp>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/PoseMixer.h"
#include "engine/core/Component.h"

namespace eng {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

struct AnimatorStateInfo {
    int shortNameHash = 0;
    int fullPathHash = 0;
    int tagHash = 0;
    float normalizedTime = 0;  // integer part: completed loops
    float length = 0;          // seconds
    float speed = 1;
    bool loop = false;
    // The short name or "Layer.State".
    bool IsName(const std::string& name) const;
    bool IsTag(const std::string& tag) const;
};

class Animator : public Component {
public:
    static constexpr float kFromCurrentTime = -std::numeric_limits<float>::infinity();

    std::shared_ptr<AnimatorController> controller;
    float speed = 1;  // playback speed of every layer; 0 pauses; negative plays backwards
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    bool keepStateOnDisable = false;  // otherwise switching off resets parameters and states

    // Replaces the controller: parameters and states start from their defaults.
    void SetController(std::shared_ptr<AnimatorController> c);

    void SetFloat(const std::string& name, float v);
    void SetInteger(const std::string& name, int v);
    void SetBool(const std::string& name, bool v);
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    float GetFloat(const std::string& name) const;
    int GetInteger(const std::string& name) const;
    bool GetBool(const std::string& name) const;  // also reads a trigger
    bool HasParameter(const std::string& name) const;

    // Makes the state current now. layer -1: the first layer that has it ("Layer.State" names
    // one). With kFromCurrentTime, calling it every frame is harmless: a state already current
    // keeps its time (a cross-fade away from it is cancelled), a state being faded into keeps
    // fading, another starts at 0. With a time, the state restarts there.
    void Play(const std::string& state, int layer = -1, float normalizedTime = kFromCurrentTime);
    void Play(int stateHash, int layer = -1, float normalizedTime = kFromCurrentTime);
    // Cross-fades from the current state over duration seconds. normalizedTimeOffset: where
    // the target starts (kFromCurrentTime: at 0). No-op for the state already playing.
    void CrossFade(const std::string& state, float duration, int layer = -1,
                   float normalizedTimeOffset = kFromCurrentTime);
    // Parameters back to their defaults, every layer to its default state at 0, and the
    // animated transforms back to their rest pose at once.
    void Rebind();

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // The state being faded into; all zero when no cross-fade runs.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    bool HasState(int layer, int stateHash) const;
    int layerCount() const;
    int GetLayerIndex(const std::string& name) const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float w);  // [0, 1]; layer 0 is always fully applied

    // Look-at, usually set from OnAnimatorIK. Weights in [0, 1].
    void SetLookAtWeight(float weight, float bodyWeight = 0, float headWeight = 1, float eyesWeight = 0,
                         float clampWeight = 0.5f);
    void SetLookAtPosition(const glm::vec3& worldPoint);
    float lookAtWeight() const { return look_.weight; }
    float lookAtHeadWeight() const { return look_.head; }
    glm::vec3 lookAtPosition() const { return look_.position; }
    bool hasLookAtPosition() const { return look_.hasPosition; }

    // The animation stage calls this; tests may too. dt in seconds before speed.
    void Advance(float dt);

    static int StringToHash(const std::string& name) { return eng::StringToHash(name); }
    // Play(state) with one argument, for scene events, animation events and scripts.
    void PlayState(const std::string& state);

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    struct LayerRun {
        int current = 0;
        float time = 0;       // normalised
        bool entered = true;  // events at the very start of the state still fire
        int next = -1;
        float nextTime = 0;
        bool nextEntered = true;
        float fadeElapsed = 0;
        float fadeDuration = 0;
        float weight = 1;
    };
    struct PendingEvent {
        const AnimatorEvent* event;
    };
    bool ready(const char* what) const;
    // The layer's run, or null (with a warning) when there is no controller or no such layer.
    const LayerRun* layerRun(int layer, const char* what) const;
    void build();
    void resetRuntime();
    int paramIndex(const std::string& name, AnimatorParameterType type, bool reading, const char* what) const;
    bool conditionsHold(const AnimatorTransition& t) const;
    void consumeTriggers(const AnimatorTransition& t);
    bool exitTimeReached(const AnimatorTransition& t, const AnimatorState& s, float before, float after) const;
    void startTransition(int layer, const AnimatorTransition& t);
    void enterState(int layer, int state, float normalizedTime);
    float stateSpeed(const AnimatorState& s) const;
    void collectEvents(const AnimatorState& s, float before, float after, bool inclusive);
    void playIndex(int layer, int state, float normalizedTime);
    int resolveLayer(const std::string& state, int layer, int* stateIndex) const;
    AnimatorStateInfo info(int layer, int state, float time) const;
    void applyLookAt();
    void traceState(int layer) const;
    std::string context() const;

    std::shared_ptr<AnimatorController> built_;  // the controller the runtime was made for
    std::vector<float> floats_;
    std::vector<int> ints_;
    std::vector<bool> bools_;
    std::vector<LayerRun> layers_;
    std::vector<float> layerWeights_;
    std::vector<PendingEvent> pending_;
    std::vector<PendingEvent> firing_;  // storage of the events being fired, kept for the next frame
    std::vector<Ref<Component>> ikTargets_;
    PoseMixer mixer_;
    int headSlot_ = -1;
    bool needsReset_ = false;
    struct {
        float weight = 0, body = 0, head = 1, eyes = 0, clamp = 0.5f;
        glm::vec3 position{0};
        bool hasPosition = false;
    } look_;
};

}  // namespace eng
