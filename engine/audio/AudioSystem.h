// Audio over OpenAL Soft: the output device, the active listener, every playing sound, the
// mixer. Made on first use (World::system<AudioSystem>()), one per world.
//
// Output: a real device in windowed runs; in headless runs a loopback device that the system
// renders itself, frame by frame, by the frame's real time, and throws away: sounds then end
// after the same frames on every run. With no sound card the null device ("No Output") is
// used, and failing that the loopback one, so the game never fails for lack of sound.
// Tests choose the loopback device and read what the listener hears (Render, capture).
//
// Each frame, after objects are removed (endFrame), sounds follow their sources' objects and
// settings, gains are recomputed, finished sounds are released, and in loopback mode the
// frame's audio is rendered. Budget: about 0.25 µs per playing sound per frame for the
// updates (bench/audio_bench.cpp), plus OpenAL's own mixing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/World.h"

namespace eng {

class AudioSource;
class AudioListener;
class AudioClip;

enum class AudioOutput {
    Auto,      // headless: Loopback; else Device, then Null, then Loopback
    Device,    // the default output device
    Null,      // OpenAL Soft's "No Output" device: mixes in real time, plays nothing
    Loopback,  // rendered by this system (endFrame, Render)
    None,      // no OpenAL at all: sounds end at once
};

class AudioSystem : public System {
public:
    explicit AudioSystem(World& w);
    ~AudioSystem() override;
    SystemOrder order() const override { return SystemOrder::Audio; }
    void endFrame() override;

    // The output of systems made from now on (tests call it before the first use).
    static void SetOutput(AudioOutput output, int frequency = 44100);
    // What this system really opened (never Auto).
    AudioOutput output() const;
    int frequency() const;

    // Read from <content>/mixer.json when the system is made (a default "Master" group when the
    // file is missing; a bad file is logged and the default is used).
    AudioMixer& mixer();
    // Replaces the mixer; throws ContentError.
    void LoadMixer(const std::string& fullPath, const std::string& shownName);

    // The listener that hears now (nullptr: none is enabled).
    AudioListener* activeListener();

    // Loopback only: renders frames sample frames of interleaved stereo in -1..1 and moves
    // playback on by as much. Elsewhere returns frames x 2 zeros.
    std::vector<float> Render(int frames);
    // Loopback only: keep what endFrame renders, so a test can hear whole frames.
    void setCapture(bool on);
    std::vector<float> takeCapture();

    // Positions, gains and finished sounds, without rendering (endFrame runs it).
    void updateVoices();
    // Sounds playing or paused right now.
    int voiceCount() const;
    // The gain the source's clip is played at now (volume, mute, mixer and distance), 0 when
    // it is not playing.
    float currentGain(const AudioSource& s) const;

    // Used by AudioListener's static settings.
    void setListenerVolume(float v);
    float listenerVolume() const;
    void setPaused(bool paused);
    bool paused() const;

private:
    friend class AudioSource;
    friend class AudioListener;
    void play(AudioSource& s);
    void stop(AudioSource& s, bool withOneShots);
    void pause(AudioSource& s);
    void unpause(AudioSource& s);
    void playOneShot(AudioSource& s, std::shared_ptr<AudioClip> c, float volumeScale);
    bool isPlaying(const AudioSource& s) const;
    float time(const AudioSource& s) const;
    void setTime(AudioSource& s, float t);
    void addListener(AudioListener& l);
    void removeListener(AudioListener& l);

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
