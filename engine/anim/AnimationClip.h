// Animation clips: keyed curves on the transforms and active flags of an object and its
// children, addressed by path of child names ("" is the object itself, "Hinge/Leaf" a
// grandchild), plus events at times in seconds.
//
// Curves interpolate linearly between keys (or "step", or "smooth": eased, flat at the keys).
// Euler rotations interpolate per angle and turn into a quaternion afterwards, so a key of
// -120 degrees swings the long way if asked. Sampling is allocation free; cost grows with the
// number of curves and, per curve, with the logarithm of its keys.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Value.h"

namespace eng {

enum class ClipWrapMode { Default, Once, Loop, PingPong, ClampForever };

enum class CurveInterpolation { Linear, Step, Smooth };

// What a group of curves drives on one object.
enum class ClipChannel { Position, Euler, Quaternion, Scale, Active };

struct ClipCurve {
    int component = -1;  // 0..2 for x/y/z of a vector; -1: the whole value
    CurveInterpolation interpolation = CurveInterpolation::Linear;
    std::vector<float> times;       // seconds, strictly ascending
    std::vector<glm::vec4> values;  // x only for scalar curves; quaternions as (x, y, z, w)
    glm::vec4 Sample(float t) const;
};

// The curves of one channel of one path.
struct ClipTrack {
    std::string path;
    ClipChannel channel = ClipChannel::Position;
    std::vector<ClipCurve> curves;
};

struct ClipEvent {
    float time = 0;  // seconds
    std::string method;
    std::string component;  // "" = every component of the object that has the method
    Value arg;
};

class AnimationClip : public Asset {
public:
    AnimationClip();

    std::string name;
    float length = 0;  // seconds
    ClipWrapMode wrapMode = ClipWrapMode::Once;
    std::vector<ClipTrack> tracks;
    std::vector<ClipEvent> events;  // ascending time

    // Unique for the run; caches of bindings are keyed by it.
    unsigned long long id() const { return id_; }
    // Time inside the clip for a running time in seconds under a wrap mode.
    float WrapTime(float t, ClipWrapMode mode) const;

    static std::shared_ptr<AnimationClip> LoadAsset(const AssetRequest& rq);
    // Builds a clip from its JSON (a file, or inline in a controller or timeline).
    // fallbackName names a clip without "name". Throws ContentError naming file and place.
    static std::shared_ptr<AnimationClip> FromJson(const json& j, const std::string& file, const std::string& where,
                                                   const std::string& fallbackName);

private:
    unsigned long long id_;
};

// A clip field of a controller, timeline or legacy player: a path to a clip file or an inline
// clip. Relative to the content folder.
std::shared_ptr<AnimationClip> ReadClipReference(const json& j, World* world, const std::string& file,
                                                 const std::string& where, const std::string& fallbackName);

}  // namespace eng
