// Animator controllers: parameters, layers of states and the transitions between them, read
// from content/animators/*.json (format in docs/architecture.md, "Animation").
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Assets.h"

namespace eng {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    int nameHash = 0;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode { Greater, Less, Equals, NotEqual, If, IfNot };

struct AnimatorCondition {
    int parameter = 0;  // index into the controller's parameters
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    int from = -1;  // state index; -1: from any state
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;   // normalised time of the source state
    float duration = 0;   // seconds of cross-fade
    float offset = 0;     // normalised start time of the target
    bool canTransitionToSelf = false;  // any-state transitions only
};

// An event at a normalised time of a state (clip events are turned into these too).
struct AnimatorEvent {
    float time = 0;  // [0, 1]
    std::string method;
    std::string component;
    Value arg;
};

struct AnimatorState {
    std::string name;
    std::string tag;
    int nameHash = 0;
    int fullPathHash = 0;  // hash of "Layer.State"
    int tagHash = 0;
    std::shared_ptr<AnimationClip> clip;  // may be empty: a state with only a length
    float length = 1;                     // seconds at speed 1
    float speed = 1;
    int speedParameter = -1;              // float parameter multiplying speed; -1: none
    bool loop = false;
    std::vector<AnimatorEvent> events;    // ascending time
};

struct AnimatorLayer {
    std::string name;
    float weight = 1;
    bool ikPass = true;
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions;
    std::vector<std::vector<AnimatorTransition>> transitionsFrom;  // per state, in file order
};

class AnimatorController : public Asset {
public:
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;
    std::string headBone;       // path of the bone that look-at turns; "" none
    bool writeDefaults = true;  // slots no state animates go back to their rest value

    int FindParameter(const std::string& name) const;
    int FindLayer(const std::string& name) const;
    // By short name, by "Layer.State", or by either hash; -1 when absent.
    int FindState(int layer, const std::string& name) const;
    int FindStateByHash(int layer, int hash) const;

    static std::shared_ptr<AnimatorController> LoadAsset(const AssetRequest& rq);
    // world is used to load clip files; may be nullptr for inline clips only.
    static std::shared_ptr<AnimatorController> FromJson(const json& doc, const std::string& file, World* world);
};

// Stable 32-bit hash of a name (CRC-32), for state and parameter hashes.
int StringToHash(const std::string& name);

}  // namespace eng
