/*
 * Forwards the static volume and pause calls to the audio system of the current world, and enters
 * or removes a listener there as it is switched on or off. Without a current world the setters do
 * nothing, the volume reads 1 and the pause reads false. The camera query is kept outside any
 * world and is asked anew on each ActiveCameraObject call.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng {

ENG_REGISTER(AudioListener) { r.base<Component>(); }

namespace {
// A function-local static is built on first use, so setting the query does not depend on the order
// in which globals are initialized.
std::function<SceneObject*()>& CameraQuery() {
    static std::function<SceneObject*()> query;
    return query;
}
AudioSystem* CurrentAudio() {
    World* w = World::currentOrNull();
    return w ? &w->system<AudioSystem>() : nullptr;
}
}  // namespace

void AudioListener::SetVolume(float v) {
    if (auto* a = CurrentAudio()) a->setListenerVolume(v);
}
float AudioListener::Volume() {
    auto* a = CurrentAudio();
    return a ? a->listenerVolume() : 1.0f;
}
void AudioListener::SetPause(bool paused) {
    if (auto* a = CurrentAudio()) a->setPaused(paused);
}
bool AudioListener::IsPaused() {
    auto* a = CurrentAudio();
    return a && a->paused();
}

void AudioListener::SetActiveCameraQuery(std::function<SceneObject*()> query) { CameraQuery() = std::move(query); }
SceneObject* AudioListener::ActiveCameraObject() { return CameraQuery() ? CameraQuery()() : nullptr; }

void AudioListener::OnEnable() { world().system<AudioSystem>().addListener(*this); }

void AudioListener::OnDisable() {
    if (auto* a = world().findSystem<AudioSystem>()) a->removeListener(*this);
}

}  // namespace eng
