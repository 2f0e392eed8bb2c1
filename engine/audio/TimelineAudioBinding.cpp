// Plays the audio tracks of timelines: each track gets one audio source on its target object,
// kept by the track's cue id and reused by every clip and every loop of the track until the
// timeline releases it.
#include <map>

#include "engine/anim/TimelineAudio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng {
namespace {

struct Playing {
    Ref<AudioSource> source;
    World* world = nullptr;  // compared only: a cue from another world finds nothing
};

std::map<unsigned long long, Playing>& playing() {
    static std::map<unsigned long long, Playing> p;
    return p;
}

void onCue(const TimelineAudioCue& cue) {
    World* w = World::currentOrNull();
    if (!w) return;
    auto& all = playing();
    // Sources of finished worlds or destroyed objects read as empty handles: drop them.
    for (auto it = all.begin(); it != all.end();) it = it->second.source ? std::next(it) : all.erase(it);
    auto it = all.find(cue.id);
    AudioSource* s = it != all.end() && it->second.world == w ? it->second.source.get() : nullptr;
    switch (cue.action) {
        case TimelineAudioAction::Play: {
            SceneObject* target = cue.target.get();
            if (!target) return;
            if (!s) {
                s = target->AddComponent<AudioSource>();
                s->playOnAwake = false;
                all[cue.id] = {Ref<AudioSource>(s), w};
            }
            try {
                s->clip = w->assets().Load<AudioClip>(cue.clip);
            } catch (const ContentError& e) {
                Log::Error("timeline audio: ", e.what());
                return;
            }
            s->volume = cue.volume;
            s->loop = cue.loop;
            s->Play();
            s->setTime(cue.offset);
            break;
        }
        case TimelineAudioAction::Pause:
            if (s) s->Pause();
            break;
        case TimelineAudioAction::Resume:
            if (s) s->UnPause();
            break;
        case TimelineAudioAction::Stop:
            if (s) s->Stop();
            break;
        case TimelineAudioAction::Release:
            if (s) {
                s->Stop();
                w->Destroy(s);
            }
            all.erase(cue.id);
            break;
    }
}

const bool kInstalled = [] {
    SetTimelineAudioHandler(onCue);
    return true;
}();

}  // namespace
}  // namespace eng
