/*
 * Turns clip JSON into curves grouped by path and channel, and evaluates them at a given time.
 * FromJson checks the document as it reads, so the clip it returns keeps the rules that Sample and
 * the players build on; a breach ends in an error with its place. LoadAsset feeds it from a file,
 * ReadClipReference from a path or an inline object in another file. Players map running time into
 * the clip, for instance with WrapTime, before curves are sampled.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/anim/AnimJson.h"
#include "engine/core/World.h"

namespace eng {

ENG_ENUM(ClipWrapMode, "Default", "Once", "Loop", "PingPong", "ClampForever");

namespace {
using namespace animjson;

// Atomic, so clips built on several threads at once still get different ids.
std::atomic<unsigned long long> nextClipId{1};

struct PropertyName {
    const char* text;
    ClipChannel channel;
    int component;
};
// Component -1 takes the whole value. Plain rotation means Euler angles; a quaternion can only be
// keyed whole.
constexpr PropertyName kProperties[] = {
    {"position", ClipChannel::Position, -1}, {"position.x", ClipChannel::Position, 0},
    {"position.y", ClipChannel::Position, 1}, {"position.z", ClipChannel::Position, 2},
    {"rotation", ClipChannel::Euler, -1},     {"rotation.x", ClipChannel::Euler, 0},
    {"rotation.y", ClipChannel::Euler, 1},    {"rotation.z", ClipChannel::Euler, 2},
    {"quaternion", ClipChannel::Quaternion, -1},
    {"scale", ClipChannel::Scale, -1},        {"scale.x", ClipChannel::Scale, 0},
    {"scale.y", ClipChannel::Scale, 1},       {"scale.z", ClipChannel::Scale, 2},
    {"active", ClipChannel::Active, -1},
};

// Euler and quaternion keys both drive the rotation of a path.
int slotGroup(ClipChannel c) {
    switch (c) {
        case ClipChannel::Position: return 0;
        case ClipChannel::Euler:
        case ClipChannel::Quaternion: return 1;
        case ClipChannel::Scale: return 2;
        case ClipChannel::Active: return 3;
    }
    return 0;
}

// Packs any key into a vec4: a single number goes into x, a vector into x to z with w left 0, a
// flag into all four as 0 or 1.
glm::vec4 readKeyValue(const json& j, ClipChannel ch, int component, const Where& w) {
    if (ch == ClipChannel::Active) {
        if (j.is_boolean()) return glm::vec4(j.get<bool>() ? 1.f : 0.f);
        // The integers 0 and 1 pass for a flag; 2 or 1.0 falls through to the error.
        if (std::optional<int> i = j.is_number_integer() ? NumberAs<int>(j) : std::nullopt; i == 0 || i == 1)
            return glm::vec4(static_cast<float>(*i));
        w.fail("an active key is true or false");
    }
    if (component >= 0) return glm::vec4(Number(j, w), 0, 0, 0);
    size_t n = ch == ClipChannel::Quaternion ? 4 : 3;
    if (!j.is_array() || j.size() != n)
        w.fail(ch == ClipChannel::Quaternion ? "expected [x, y, z, w]" : "expected [x, y, z]");
    glm::vec4 v(0);
    for (size_t i = 0; i < n; ++i) v[int(i)] = Number(j[i], w.at(i));
    if (ch == ClipChannel::Quaternion) {
        // Keys need not have unit length in the file: [0, 0, 0, 2] is stored as (0, 0, 0, 1). Near
        // zero there is no direction to keep.
        float len = glm::length(v);
        if (len < 1e-6f) w.fail("a rotation quaternion cannot be zero");
        v /= len;
    }
    return v;
}

CurveInterpolation readInterpolation(const json& c, const Where& w) {
    std::string s = OptText(c, "interpolation", "linear", w);
    if (s == "linear") return CurveInterpolation::Linear;
    if (s == "step") return CurveInterpolation::Step;
    if (s == "smooth") return CurveInterpolation::Smooth;
    w.at("interpolation").fail("unknown interpolation '" + s + "' (linear, step or smooth)");
}

// Default has no spelling here; a file without wrapMode keeps the clip's initial Once.
ClipWrapMode readWrap(const std::string& s, const Where& w) {
    if (s == "once") return ClipWrapMode::Once;
    if (s == "loop") return ClipWrapMode::Loop;
    if (s == "pingPong") return ClipWrapMode::PingPong;
    if (s == "clampForever" || s == "clamp") return ClipWrapMode::ClampForever;
    w.fail("unknown wrap mode '" + s + "' (once, loop, pingPong or clampForever)");
}

// "anim/door.open.json" gives "door.open": only the last dot after the last slash counts.
std::string stem(const std::string& path) {
    size_t slash = path.find_last_of('/');
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = base.find_last_of('.');
    return dot == std::string::npos ? base : base.substr(0, dot);
}
}  // namespace

glm::vec4 ClipCurve::Sample(float t) const {
    if (times.empty()) return glm::vec4(0);
    if (std::isnan(t)) return values.front();  // would defeat the search below
    // Outside the keys the end values hold. Past these two returns t lies strictly between the
    // first and last key, so hi - 1 and hi are both valid.
    if (t <= times.front()) return values.front();
    if (t >= times.back()) return values.back();
    // hi is the first key later than t. With keys at 0, 1 and 3, t = 2 gives hi = 2, lo = 1 and u
    // = 0.5. t = 1 gives the same pair with u = 0, so a step curve changes exactly on its key.
    size_t hi = size_t(std::upper_bound(times.begin(), times.end(), t) - times.begin());
    size_t lo = hi - 1;
    if (interpolation == CurveInterpolation::Step) return values[lo];
    float u = (t - times[lo]) / (times[hi] - times[lo]);
    // Eases both ends: u = 0.25 becomes 0.15625, while 0, 0.5 and 1 stay.
    if (interpolation == CurveInterpolation::Smooth) u = u * u * (3 - 2 * u);
    return values[lo] + (values[hi] - values[lo]) * u;
}

AnimationClip::AnimationClip() : id_(nextClipId++) {}

float AnimationClip::WrapTime(float t, ClipWrapMode mode) const {
    // Also keeps fmod from dividing by 0, which would give NaN.
    if (length <= 0) return 0;
    if (mode == ClipWrapMode::Default) mode = wrapMode;
    switch (mode) {
        case ClipWrapMode::Loop: {
            // fmod keeps the sign of t: with length 2, -0.5 stays -0.5 and is lifted to 1.5. A
            // time equal to the length is already 0 of the next round.
            float r = std::fmod(t, length);
            return r < 0 ? r + length : r;
        }
        case ClipWrapMode::PingPong: {
            // A round trip is 2 * length: with length 2, t = 3 is one second into the way back and
            // gives 1. Negative times mirror positive ones.
            float r = std::fmod(std::fabs(t), 2 * length);
            return r > length ? 2 * length - r : r;
        }
        // Once and ClampForever give the same time; stopping a finished clip is left to the
        // player.
        default: return std::clamp(t, 0.0f, length);
    }
}

// Works in the order curves, length, events: the length falls back to the last key, and event
// times are checked against the length.
std::shared_ptr<AnimationClip> AnimationClip::FromJson(const json& j, const std::string& file, const std::string& where,
                                                       const std::string& fallbackName) {
    Where w{file, where};
    Object(j, w, {"version", "name", "length", "wrapMode", "curves", "events"});
    CheckVersion(j, w);
    auto clip = std::make_shared<AnimationClip>();
    clip->name = OptText(j, "name", fallbackName, w);
    if (j.contains("wrapMode")) clip->wrapMode = readWrap(Text(j["wrapMode"], w.at("wrapMode")), w.at("wrapMode"));

    float lastKey = 0;
    if (auto it = j.find("curves"); it != j.end()) {
        Where cw = w.at("curves");
        Array(*it, cw);
        for (size_t ci = 0; ci < it->size(); ++ci) {
            const json& c = (*it)[ci];
            Where at = cw.at(ci);
            Object(c, at, {"path", "property", "keys", "interpolation"});
            std::string path = OptText(c, "path", "", at);
            std::string prop = Text(Required(c, "property", at), at.at("property"));
            const PropertyName* pn = nullptr;
            for (const auto& p : kProperties)
                if (prop == p.text) pn = &p;
            if (!pn)
                at.at("property").fail("unknown property '" + prop +
                                       "' (position, rotation, quaternion, scale with optional .x/.y/.z, or active)");
            ClipCurve curve;
            curve.component = pn->component;
            curve.interpolation = readInterpolation(c, at);
            // Overrides what the file asks for, as a flag has nothing between on and off.
            if (pn->channel == ClipChannel::Active) curve.interpolation = CurveInterpolation::Step;
            const json& keys = Required(c, "keys", at);
            Where kw = at.at("keys");
            Array(keys, kw);
            if (keys.empty()) kw.fail("a curve needs at least one key");
            for (size_t k = 0; k < keys.size(); ++k) {
                Where kk = kw.at(k);
                if (!keys[k].is_array() || keys[k].size() != 2) kk.fail("a key is [time, value]");
                float t = Number(keys[k][0], kk.at(0));
                if (t < 0) kk.fail("key times are >= 0");
                // Equal times would make Sample divide by zero, and falling ones would mislead its
                // binary search.
                if (!curve.times.empty() && t <= curve.times.back()) kk.fail("key times must rise strictly");
                curve.times.push_back(t);
                curve.values.push_back(readKeyValue(keys[k][1], pn->channel, pn->component, kk.at(1)));
            }
            lastKey = std::max(lastKey, curve.times.back());

            ClipTrack* track = nullptr;
            for (auto& t : clip->tracks)
                if (t.path == path && slotGroup(t.channel) == slotGroup(pn->channel)) track = &t;
            // Both kinds of rotation share a slot group, so a mix shows up here as a track with
            // another channel.
            if (track && track->channel != pn->channel)
                at.fail("path '" + path + "' has both Euler and quaternion rotation curves");
            if (track) {
                // A whole-value curve clashes with any other in its track; single components clash
                // only with themselves, so x beside y is fine.
                for (const auto& other : track->curves)
                    if (other.component == curve.component || other.component < 0 || curve.component < 0)
                        at.fail("path '" + path + "' has two curves for " + prop);
            } else {
                clip->tracks.push_back({path, pn->channel, {}});
                // Taken after push_back, which may move the tracks.
                track = &clip->tracks.back();
            }
            track->curves.push_back(std::move(curve));
        }
    }
    clip->length = lastKey;
    if (auto it = j.find("length"); it != j.end()) {
        // May be longer or shorter than the last key.
        clip->length = Number(*it, w.at("length"));
        if (clip->length <= 0) w.at("length").fail("the length of a clip is > 0 seconds");
    }

    if (auto it = j.find("events"); it != j.end()) {
        Where ew = w.at("events");
        Array(*it, ew);
        for (size_t i = 0; i < it->size(); ++i) {
            const json& e = (*it)[i];
            Where at = ew.at(i);
            Object(e, at, {"time", "method", "component", "arg"});
            ClipEvent ev;
            ev.time = Number(Required(e, "time", at), at.at("time"));
            // Both ends count: an event may sit at 0 or exactly at the length.
            if (ev.time < 0 || ev.time > clip->length) at.at("time").fail("an event time lies inside the clip's length");
            ev.method = Text(Required(e, "method", at), at.at("method"));
            ev.component = OptText(e, "component", "", at);
            // Checked at load, so an unknown method is reported with its place in the file and not
            // when the event fires.
            CheckMethod(ev.component, ev.method, at);
            if (e.contains("arg")) ev.arg = Argument(e["arg"], at.at("arg"));
            clip->events.push_back(std::move(ev));
        }
        // Stable, so events at the same time keep their order in the file.
        std::stable_sort(clip->events.begin(), clip->events.end(),
                         [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    }
    return clip;
}

std::shared_ptr<AnimationClip> AnimationClip::LoadAsset(const AssetRequest& rq) {
    // fullPath only opens the file; errors and the fallback name use the path.
    json doc = ParseJsonText(ReadTextFile(rq.fullPath, rq.path), rq.path);
    return FromJson(doc, rq.path, "", stem(rq.path));
}

std::shared_ptr<AnimationClip> ReadClipReference(const json& j, World* world, const std::string& file,
                                                 const std::string& where, const std::string& fallbackName) {
    // An inline clip needs no world, and its errors carry the place inside the referring file.
    if (j.is_object()) return AnimationClip::FromJson(j, file, where, fallbackName);
    Where w{file, where};
    if (!j.is_string()) w.fail("a clip is the path of a clip file or an inline clip object");
    if (!world) w.fail("clip files can only be read inside a world");
    try {
        return world->assets().Load<AnimationClip>(j.get<std::string>());
    } catch (const ContentError& e) {
        // Wraps the clip's own error in the place that refers to it, so the message shows both.
        w.fail(e.what());
    }
}

}  // namespace eng
