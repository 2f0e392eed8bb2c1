// Binds the tracks of clips to the objects under a root and blends weighted samples into
// their transforms and active flags. Used by the animator, the legacy clip player and
// timeline animation tracks.
//
// Each bound (object, channel) pair is a slot with the rest value it had when first bound.
// Positions and scales blend per component, so a layer that keys only "position.y" leaves x
// and z to the layers below.
// Samples are added into groups (animator layers); Apply blends them:
//   group 0: weighted mean of the samples; with fillWithRest the missing weight up to 1 is the
//            rest value, without it a slot no sample touched is left as it is;
//   group g > 0: overrides the result by groupWeights[g] times the weight its samples cover.
// Unchanged values are not written, so transform versions only move when the pose does.
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Ref.h"

namespace eng {

class SceneObject;

class PoseMixer {
public:
    // Forgets every slot and binds to a new root (nullptr: unbound).
    void Bind(SceneObject* root, std::string owner);
    SceneObject* root() const { return root_.get(); }
    // Makes sure a rotation slot exists for the path (looked-at heads). -1 when not found.
    int EnsureRotationSlot(const std::string& path);
    // Binds the clip's tracks now, so rest values are taken before anything moves.
    void Prepare(const AnimationClip& clip) { slotsOf(clip); }

    void Begin(int groups);
    // clipTime in seconds inside the clip (already wrapped). weight > 0.
    void Add(int group, const AnimationClip& clip, float clipTime, float weight);
    void Apply(bool fillWithRest, const std::vector<float>& groupWeights);
    // Writes every slot's rest value.
    void RestoreRest();
    size_t slotCount() const { return slots_.size(); }

private:
    enum class Kind { Position, Rotation, Scale, Active };
    struct Slot {
        Ref<SceneObject> target;
        Kind kind;
        glm::vec3 restV{0};
        glm::vec3 restEuler{0};
        glm::quat restQ{1, 0, 0, 0};
        bool restB = true;
    };
    struct Accum {
        glm::vec3 v{0};
        glm::vec3 wv{0};  // per component, for positions and scales: a clip may key only y
        glm::quat q{0, 0, 0, 0};
        float w = 0;
        float bestW = 0;
        bool b = false;
    };
    int slotFor(const std::string& path, Kind kind);
    const std::vector<int>& slotsOf(const AnimationClip& clip);
    void write(Slot& s, const glm::vec3& v, const glm::quat& q, bool b);

    Ref<SceneObject> root_;
    std::string owner_;
    std::vector<Slot> slots_;
    std::unordered_map<unsigned long long, std::vector<int>> clipSlots_;
    std::vector<Accum> acc_;  // slot-major: [slot * groups_ + group]
    int groups_ = 0;
};

// Calls a registered method on every component of obj that has it (only those of the named
// type when component is not empty; "SceneObject" for the object's own SetActive and Destroy).
// Logs an error naming context() when nothing had it (asked only then: events fire every frame).
// Components destroyed by an earlier call are skipped.
void SendToComponents(SceneObject* obj, const std::string& component, const std::string& method, const Value& arg,
                      const std::function<std::string()>& context);

}  // namespace eng
