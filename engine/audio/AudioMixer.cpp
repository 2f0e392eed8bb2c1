/*
 * Reads a tree of volume groups from JSON, checks it strictly, and turns the decibel levels into
 * linear gains. Groups refer to their parent by index, and exposed parameters refer to a group the
 * same way, so both lists stay valid only together. The level setters change a group's current
 * volume and bump the version; gain() walks from a group to its root and multiplies. The file's
 * own level stays beside the current one so it can be restored.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"

namespace eng {

AudioMixer::AudioMixer() { groups_.push_back({"Master", -1, 0, 0}); }

// 20 dB is a factor of ten: -6 dB gives about 0.5, 0 dB gives 1 and 20 dB gives 10. The lower
// limit gives exactly 0 rather than the 0.0001 of the formula. Values above the upper limit count
// as 20 dB.
float AudioMixer::DecibelsToGain(float db) {
    if (!(db > kMinDecibels)) return 0.0f;  // also NaN
    return std::pow(10.0f, std::min(db, kMaxDecibels) / 20.0f);
}

AudioMixer AudioMixer::Parse(const nlohmann::json& doc, const std::string& fileName) {
    // This throws on each call, and the code below relies on that: after a failed check nothing
    // further is read from the document.
    auto fail = [&](const std::string& where, const std::string& what) -> void {
        throw ContentError(fileName + ": " + where + ": " + what);
    };
    if (!doc.is_object()) fail("top level", "expected an object with \"groups\"");
    if (doc.contains("format") && doc["format"] != 1) fail("format", "unknown format (expected 1)");
    auto groupsIt = doc.find("groups");
    if (groupsIt == doc.end() || !groupsIt->is_array() || groupsIt->empty())
        fail("groups", "expected a non-empty list of groups");

    AudioMixer m;
    // The constructor put a "Master" group in; it goes, so that the document alone defines the
    // groups and a "Master" listed there is not taken for a duplicate.
    m.groups_.clear();
    for (std::size_t i = 0; i < groupsIt->size(); ++i) {
        const auto& g = (*groupsIt)[i];
        std::string where = "groups[" + std::to_string(i) + "]";
        if (!g.is_object()) fail(where, "expected an object with \"name\"");
        for (auto& [key, value] : g.items())
            if (key != "name" && key != "parent" && key != "volume") fail(where, "unknown field '" + key + "'");
        if (!g.contains("name") || !g["name"].is_string() || g["name"].get<std::string>().empty())
            fail(where + ".name", "expected a non-empty text");
        Group out;
        out.name = g["name"].get<std::string>();
        if (m.findGroup(out.name) >= 0) fail(where + ".name", "group '" + out.name + "' is listed twice");
        if (g.contains("parent")) {
            if (!g["parent"].is_string()) fail(where + ".parent", "expected the name of a group");
            // Only groups already added are found, so a parent's index is smaller than its
            // child's. That rules out cycles, including a group that names itself, and lets gain()
            // end.
            out.parent = m.findGroup(g["parent"].get<std::string>());
            if (out.parent < 0)
                fail(where + ".parent", "no group '" + g["parent"].get<std::string>() + "' listed before it");
        }
        if (g.contains("volume")) {
            if (!g["volume"].is_number()) fail(where + ".volume", "expected decibels");
            float v = g["volume"].get<float>();
            // Written as a negated range test so that NaN would fail as well.
            if (!(v >= kMinDecibels && v <= kMaxDecibels))
                fail(where + ".volume", std::to_string(v) + " dB is outside -80..20");
            // Both levels start equal; ClearFloat and ResetLevels later copy baseVolume back.
            out.volume = out.baseVolume = v;
        }
        m.groups_.push_back(out);
    }
    if (auto ex = doc.find("exposed"); ex != doc.end()) {
        if (!ex->is_object()) fail("exposed", "expected an object of parameter name to group name");
        for (auto& [param, group] : ex->items()) {
            std::string where = "exposed." + param;
            if (param.empty()) fail("exposed", "a parameter needs a name");
            if (!group.is_string()) fail(where, "expected the name of a group");
            // The groups are complete by now, so a parameter may name any of them. Several
            // parameters may share one group, and then they change the same volume.
            int gi = m.findGroup(group.get<std::string>());
            if (gi < 0) fail(where, "no group '" + group.get<std::string>() + "'");
            m.exposed_.push_back({param, gi});
        }
    }
    for (auto& [key, value] : doc.items())
        if (key != "format" && key != "groups" && key != "exposed") fail("top level", "unknown field '" + key + "'");
    return m;
}

AudioMixer AudioMixer::Load(const std::string& fullPath, const std::string& shownName) {
    return Parse(ParseJsonText(ReadTextFile(fullPath, shownName), shownName), shownName);
}

int AudioMixer::findGroup(const std::string& name) const {
    for (std::size_t i = 0; i < groups_.size(); ++i)
        if (groups_[i].name == name) return static_cast<int>(i);
    return -1;
}

const AudioMixer::Exposed* AudioMixer::findExposed(const std::string& name) const {
    for (const auto& e : exposed_)
        if (e.name == name) return &e;
    return nullptr;
}

// An infinite value is clamped to the nearest limit, but NaN is refused because clamping would let
// it through. A refused call leaves both the level and the version as they were.
bool AudioMixer::SetFloat(const std::string& param, float decibels) {
    const Exposed* e = findExposed(param);
    if (!e) {
        Log::Warn("AudioMixer: no exposed parameter '", param, "'");
        return false;
    }
    if (std::isnan(decibels)) {
        Log::Warn("AudioMixer: parameter '", param, "' set to NaN; ignored");
        return false;
    }
    groups_[e->group].volume = std::clamp(decibels, kMinDecibels, kMaxDecibels);
    // The version goes up even when the level is the same as before; for a reader that only costs
    // one needless recalculation of its cached gains.
    ++version_;
    return true;
}

bool AudioMixer::GetFloat(const std::string& param, float& decibels) const {
    const Exposed* e = findExposed(param);
    if (!e) return false;
    decibels = groups_[e->group].volume;
    return true;
}

std::optional<float> AudioMixer::GetFloat(const std::string& param) const {
    // Left unset on purpose: it is read only after the other overload has returned true and filled
    // it.
    float v;
    if (!GetFloat(param, v)) return std::nullopt;
    return v;
}

bool AudioMixer::ClearFloat(const std::string& param) {
    const Exposed* e = findExposed(param);
    if (!e) return false;
    groups_[e->group].volume = groups_[e->group].baseVolume;
    ++version_;
    return true;
}

void AudioMixer::ResetLevels() {
    for (auto& g : groups_) g.volume = g.baseVolume;
    ++version_;
}

// With Music at -6 dB under a Master at -6 dB, Music gets about 0.5 * 0.5 = 0.25. One silent group
// on the way makes the result 0. An index outside the list ends the loop at once and gives 1.
float AudioMixer::gain(int group) const {
    float g = 1.0f;
    for (int i = group; i >= 0 && i < static_cast<int>(groups_.size()); i = groups_[i].parent)
        g *= DecibelsToGain(groups_[i].volume);
    return g;
}

}  // namespace eng
