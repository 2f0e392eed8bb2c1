// Timeline audio tracks speak to the audio module through this hook, so the animation module
// needs no audio code. The audio module (or the game) installs one handler at start-up:
//
//     eng::SetTimelineAudioHandler([](const eng::TimelineAudioCue& cue) { ... });
//
// Each audio track of a playing timeline has one `id`, the same for every clip of the track and
// every pass of a loop, so the handler can keep one source per track. Play starts (or restarts,
// after a jump or for the track's next clip) a clip at `offset` seconds on the target object;
// Stop, Pause and Resume refer to the track's source by its id; Release says the track is done
// with it (the timeline was destroyed or given another timeline). Without a handler, audio clips
// are skipped with one warning per track. The handler outlives worlds: it should find its
// audio system through World::currentOrNull() on each call rather than keep a pointer, and
// must accept a Stop for a target that is being destroyed.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"

namespace eng {

class SceneObject;

enum class TimelineAudioAction { Play, Stop, Pause, Resume, Release };

struct TimelineAudioCue {
    TimelineAudioAction action = TimelineAudioAction::Play;
    unsigned long long id = 0;  // the track's: the same for every cue of one track
    Ref<SceneObject> target;
    std::string clip;  // content-relative path of the sound file
    float volume = 1;
    bool loop = false;
    float offset = 0;  // seconds into the clip (Play)
};

using TimelineAudioHandler = std::function<void(const TimelineAudioCue&)>;

// Installs the handler (an empty function removes it).
void SetTimelineAudioHandler(TimelineAudioHandler handler);
bool HasTimelineAudioHandler();
// Used by timelines.
void SendTimelineAudio(const TimelineAudioCue& cue);

}  // namespace eng
