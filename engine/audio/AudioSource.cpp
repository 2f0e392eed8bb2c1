/*
 * Registers the source's fields and basic calls, computes distance attenuation, and passes
 * playback requests to the world's audio system. The component holds settings and a start time,
 * while the system owns the playing voices, so the queries here ask the system. Calls that start
 * or position a sound use system(); those that stop, pause or ask use findSystem() and accept
 * null, so they do nothing or give a default.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace eng {

ENG_ENUM(AudioRolloff, "Logarithmic", "Linear");

ENG_REGISTER(AudioSource) {
    r.base<Component>();
    r.field("clip", &AudioSource::clip);
    r.field("volume", &AudioSource::volume);
    r.field("pitch", &AudioSource::pitch);
    r.field("loop", &AudioSource::loop);
    r.field("playOnAwake", &AudioSource::playOnAwake);
    r.field("mute", &AudioSource::mute);
    r.field("spatialBlend", &AudioSource::spatialBlend);
    r.field("rolloffMode", &AudioSource::rolloffMode);
    r.field("minDistance", &AudioSource::minDistance);
    r.field("maxDistance", &AudioSource::maxDistance);
    r.field("outputGroup", &AudioSource::outputGroup);
    r.method("Play", &AudioSource::Play);
    r.method("Stop", &AudioSource::Stop);
    r.method("Pause", &AudioSource::Pause);
    r.method("UnPause", &AudioSource::UnPause);
}

// Linear from 1 to 11 at distance 6 gives 1 - 5/10 = 0.5. Logarithmic with minDistance 1 gives
// 0.25 at distance 4, and beyond a maxDistance of 500 it stays at 0.002.
float DistanceGain(AudioRolloff rolloff, float minDistance, float maxDistance, float d) {
    float mn = std::max(0.0f, minDistance);
    if (!(d > mn)) return 1.0f;  // also NaN distance
    if (rolloff == AudioRolloff::Linear) {
        // This also covers a maxDistance at or below minDistance: d is past both by then, so the
        // division below never sees a zero range.
        if (d >= maxDistance) return 0.0f;
        return std::clamp(1.0f - (d - mn) / (maxDistance - mn), 0.0f, 1.0f);
    }
    // The limit is at least mn, so a small maxDistance cannot push the ratio above 1. held can be
    // 0 only when both limits are 0 or less; the next line then returns full gain instead of
    // dividing by zero.
    float held = std::min(d, std::max(maxDistance, mn));
    if (!(held > 0.0f)) return 1.0f;
    return std::clamp(mn / held, 0.0f, 1.0f);
}

void AudioSource::Play() { world().system<AudioSystem>().play(*this); }

void AudioSource::Stop() {
    if (auto* s = world().findSystem<AudioSystem>()) s->stop(*this, true);
    // Also clears a start time that was set earlier when there is no audio system to do it.
    startTime_ = 0;
}

void AudioSource::Pause() {
    if (auto* s = world().findSystem<AudioSystem>()) s->pause(*this);
}

void AudioSource::UnPause() {
    if (auto* s = world().findSystem<AudioSystem>()) s->unpause(*this);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> c, float volumeScale) {
    world().system<AudioSystem>().playOneShot(*this, std::move(c), volumeScale);
}

bool AudioSource::isPlaying() const {
    auto* s = world().findSystem<AudioSystem>();
    return s && s->isPlaying(*this);
}

float AudioSource::time() const {
    auto* s = world().findSystem<AudioSystem>();
    return s ? s->time(*this) : startTime_;
}

void AudioSource::setTime(float seconds) { world().system<AudioSystem>().setTime(*this, seconds); }

void AudioSource::PlayClipAtPoint(std::shared_ptr<AudioClip> c, const glm::vec3& position, float volume) {
    World* w = World::currentOrNull();
    if (!w) {
        Log::Error("AudioSource.PlayClipAtPoint: no world is running");
        return;
    }
    if (!c) {
        Log::Warn("AudioSource.PlayClipAtPoint: no clip; nothing plays");
        return;
    }
    SceneObject* o = w->CreateObject("One shot audio");
    o->transform()->setPosition(position);
    auto* s = o->AddComponent<AudioSource>();
    s->clip = std::move(c);
    s->spatialBlend = 1.0f;
    s->volume = volume;
    // The audio system reads this flag when the clip's voice ends and then destroys the whole
    // object.
    s->destroyWhenDone_ = true;
    s->Play();
    // The object is normally removed when its voice ends. If no voice was started, that moment
    // never comes, so the object must go now. A sound held by the listener's pause counts as
    // playing and keeps its object.
    if (!s->isPlaying()) w->Destroy(o);  // nothing to wait for (no sound output)
}

void AudioSource::OnEnable() {
    // The clip is tested here so that a source without one stays quiet; Play would log a warning.
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    // The clip stops with its source; one-shots already started play on.
    if (auto* s = world().findSystem<AudioSystem>()) s->stop(*this, false);
}

void AudioSource::OnDestroy() {
    if (auto* s = world().findSystem<AudioSystem>()) s->stop(*this, false);
}

}  // namespace eng
