// Timeline assets: a duration and tracks of object activation intervals, animation clips,
// audio clips and signal markers, read from JSON (format in docs/architecture.md, "Animation").
// Played by TimelinePlayer.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Assets.h"

namespace eng {

enum class TimelineTrackKind { Activation, Animation, Audio, Signal };

// What an activation track leaves when the timeline stops.
enum class TimelinePostPlayback { LeaveAsIs, Active, Inactive, Revert };

struct TimelineClip {
    double start = 0;  // seconds on the timeline
    double end = 0;
    std::shared_ptr<AnimationClip> animation;  // animation tracks
    float speed = 1;
    float clipIn = 0;                          // seconds into the clip at start
    bool loop = false;                         // animation: repeat inside the interval
    std::string audio;                         // audio tracks: sound file path
    float volume = 1;
};

struct TimelineMarker {
    double time = 0;
    std::string method;
    std::string component;
    Value arg;
    bool fireOnJump = false;  // fired when a jump of the time passes it
};

struct TimelineTrack {
    std::string name;
    TimelineTrackKind kind = TimelineTrackKind::Activation;
    std::string path;     // target relative to the player's object ("" = the object itself)
    bool muted = false;
    TimelinePostPlayback postPlayback = TimelinePostPlayback::LeaveAsIs;
    std::vector<TimelineClip> clips;      // ascending start
    std::vector<TimelineMarker> markers;  // ascending time
};

class Timeline : public Asset {
public:
    double duration = 0;  // seconds, > 0
    std::vector<TimelineTrack> tracks;

    int FindTrack(const std::string& name) const;

    static std::shared_ptr<Timeline> LoadAsset(const AssetRequest& rq);
    static std::shared_ptr<Timeline> FromJson(const json& doc, const std::string& file, World* world);
};

}  // namespace eng
