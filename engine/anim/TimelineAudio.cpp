/*
 * Holds one handler for the whole process in a function-local static, built on first use; without
 * one, sending does nothing.
 */
#include "engine/anim/TimelineAudio.h"

namespace eng {

namespace {
TimelineAudioHandler& handler() {
    static TimelineAudioHandler h;
    return h;
}
}  // namespace

void SetTimelineAudioHandler(TimelineAudioHandler h) { handler() = std::move(h); }
bool HasTimelineAudioHandler() { return static_cast<bool>(handler()); }
void SendTimelineAudio(const TimelineAudioCue& cue) {
    if (handler()) handler()(cue);
}

}  // namespace eng
