// A sound emitter on a scene object: plays its clip (looped or once) and any number of
// one-shots, at its object's position, through an output group of the mixer.
//
// Gain heard = volume (0..1) x one-shot scale x the group's mixer gain x distance gain, where the
// distance gain is blended by spatialBlend: 0 ignores distance (2D), 1 uses it fully (3D).
// At spatialBlend >= 0.5 the sound is also panned by its direction from the listener.
// Fields may be changed at any time; the audio system applies them at the end of the frame.
// Play and the other calls act at once. Cost: one OpenAL source per playing sound (at most 256).
#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace eng {

class SceneObject;

enum class AudioRolloff { Logarithmic, Linear };

// Distance gain in 0..1 at distance d (metres).
// Linear: 1 up to minDistance, 0 from maxDistance on, a straight line between.
// Logarithmic: 1 up to minDistance, then minDistance / d, held at its value at maxDistance.
float DistanceGain(AudioRolloff rolloff, float minDistance, float maxDistance, float d);

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;         // 0..1
    float pitch = 1.0f;          // playback speed, >= 0 (0 holds the sound)
    bool loop = false;
    bool playOnAwake = true;     // plays clip each time the source is switched on
    bool mute = false;
    float spatialBlend = 0.0f;   // 0 = 2D, 1 = 3D
    AudioRolloff rolloffMode = AudioRolloff::Logarithmic;
    float minDistance = 1.0f;    // metres
    float maxDistance = 500.0f;  // metres
    std::string outputGroup;     // mixer group name; empty: straight to the listener

    // From the start (or from time, if it was set while stopped). Restarts a playing clip.
    // Needs a clip and an enabled source on an active object; otherwise logged and ignored.
    void Play();
    // Stops the clip and the one-shots started on this source; time goes back to 0.
    void Stop();
    void Pause();
    void UnPause();
    // Plays c once on top of whatever plays, at volume x volumeScale. It follows this source's
    // position and settings while the source lives, and plays to its end if the source goes.
    void PlayOneShot(std::shared_ptr<AudioClip> c, float volumeScale = 1.0f);

    // The clip is playing (paused by AudioListener pause counts as playing; Pause does not).
    bool isPlaying() const;
    // Playback position of the clip in seconds.
    float time() const;
    void setTime(float seconds);

    // A one-shot at a world point on a temporary object ("One shot audio") that is destroyed
    // once the sound is over: 3D, default fall-off, no mixer group.
    static void PlayClipAtPoint(std::shared_ptr<AudioClip> c, const glm::vec3& position, float volume = 1.0f);

private:
    friend class AudioSystem;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    int voice_ = -1;
    unsigned voiceGeneration_ = 0;
    float startTime_ = 0;         // time set while stopped, used by the next Play
    bool destroyWhenDone_ = false;
    std::string resolvedGroupName_;
    int resolvedGroup_ = -1;
    unsigned resolvedMixerVersion_ = 0;
};

}  // namespace eng
