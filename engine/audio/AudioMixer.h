// The mixer: output groups in a tree, each with a volume in decibels, and exposed parameters
// that name one group's volume. A source routed through a group is scaled by the volumes of
// the group and of all its parents. Read from content/mixer.json:
//
//     {"format": 1,
//      "groups": [{"name": "Master", "volume": 0},
//                 {"name": "Music", "parent": "Master", "volume": -6}],
//      "exposed": {"MusicVolume": "Music"}}
//
// A parent is listed before its children. Volumes are -80..20 dB; -80 dB is silence.
// The mixer belongs to the audio system and keeps its levels across scene loads.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class AudioMixer {
public:
    static constexpr float kMinDecibels = -80.0f;  // and below: silence
    static constexpr float kMaxDecibels = 20.0f;

    struct Group {
        std::string name;
        int parent = -1;        // index in groups(), -1 for a root
        float volume = 0;       // dB, as set now
        float baseVolume = 0;   // dB, as in the file
    };
    struct Exposed {
        std::string name;
        int group = -1;
    };

    // A mixer with the single group "Master".
    AudioMixer();

    // Throws ContentError "<fileName>: <place>: what is wrong".
    static AudioMixer Parse(const nlohmann::json& doc, const std::string& fileName);
    static AudioMixer Load(const std::string& fullPath, const std::string& shownName);

    const std::vector<Group>& groups() const { return groups_; }
    const std::vector<Exposed>& exposed() const { return exposed_; }
    // -1 when absent.
    int findGroup(const std::string& name) const;

    // Sets an exposed parameter in dB (clamped to -80..20). Unknown name: false, logged.
    bool SetFloat(const std::string& param, float decibels);
    // The exposed parameter's current value in dB; false (out untouched) for an unknown name.
    bool GetFloat(const std::string& param, float& decibels) const;
    std::optional<float> GetFloat(const std::string& param) const;
    // Back to the file's value.
    bool ClearFloat(const std::string& param);
    // Every group back to the file's values.
    void ResetLevels();

    // Linear gain of a group times all its parents; 1 for index -1 (no group).
    float gain(int group) const;
    // Bumped by every level change, so callers can cache gains.
    unsigned version() const { return version_; }

    static float DecibelsToGain(float db);

private:
    const Exposed* findExposed(const std::string& name) const;

    std::vector<Group> groups_;
    std::vector<Exposed> exposed_;
    unsigned version_ = 1;
};

}  // namespace eng
