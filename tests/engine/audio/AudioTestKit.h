// Shared by the audio tests: test clips written with libsndfile into a temporary folder, a
// world that renders through the loopback device, and loudness measured on what it renders.
#pragma once

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "support/TempFolder.h"

namespace audiotest {

namespace fs = std::filesystem;

struct TempDir : TempFolder {
    TempDir() : TempFolder("audio-test") {}
};

// A sine tone, interleaved, the same in every channel.
inline std::vector<float> Tone(float seconds, int rate, int channels, float amplitude = 0.5f, float hz = 440.0f) {
    auto frames = static_cast<std::size_t>(std::lround(seconds * rate));
    std::vector<float> out(frames * channels);
    for (std::size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            out[i * channels + c] = amplitude * std::sin(2.0f * static_cast<float>(M_PI) * hz * i / rate);
    return out;
}

// Writes samples with libsndfile; format e.g. SF_FORMAT_WAV | SF_FORMAT_PCM_16.
inline void WriteSound(const std::string& path, const std::vector<float>& interleaved, int channels, int rate,
                       int format = SF_FORMAT_WAV | SF_FORMAT_PCM_16) {
    SF_INFO info{};
    info.channels = channels;
    info.samplerate = rate;
    info.format = format;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    ASSERT_NE(f, nullptr) << sf_strerror(nullptr);
    sf_writef_float(f, interleaved.data(), static_cast<sf_count_t>(interleaved.size() / channels));
    sf_close(f);
}

inline std::shared_ptr<eng::AudioClip> ToneClip(float seconds, int channels = 1, int rate = 44100,
                                                float amplitude = 0.5f) {
    std::vector<float> f = Tone(seconds, rate, channels, amplitude);
    std::vector<std::int16_t> s(f.size());
    for (std::size_t i = 0; i < f.size(); ++i) s[i] = static_cast<std::int16_t>(std::lround(f[i] * 32767.0f));
    return eng::AudioClip::Create("tone", std::move(s), channels, rate);
}

// Root mean square over both channels, or over one (0 left, 1 right).
inline double Rms(const std::vector<float>& stereo, int channel = -1) {
    double sum = 0;
    std::size_t n = 0;
    for (std::size_t i = 0; i < stereo.size(); ++i) {
        if (channel >= 0 && static_cast<int>(i % 2) != channel) continue;
        sum += static_cast<double>(stereo[i]) * stereo[i];
        ++n;
    }
    return n ? std::sqrt(sum / n) : 0.0;
}

// A world heard through the loopback device, with a listener at the origin facing +Z.
class LoopbackTest : public ::testing::Test {
protected:
    LoopbackTest() {
        eng::AudioSystem::SetOutput(eng::AudioOutput::Loopback, 44100);
        world = std::make_unique<eng::World>();
        ears = world->CreateObject("Ears");
        listener = ears->AddComponent<eng::AudioListener>();
    }
    ~LoopbackTest() override {
        world.reset();
        eng::AudioSystem::SetOutput(eng::AudioOutput::Auto);
    }
    void SetUp() override { ASSERT_EQ(audio().output(), eng::AudioOutput::Loopback); }

    eng::AudioSystem& audio() { return world->system<eng::AudioSystem>(); }

    eng::AudioSource* MakeSource(const std::string& name, const glm::vec3& pos) {
        eng::SceneObject* o = world->CreateObject(name);
        o->transform()->setPosition(pos);
        auto* s = o->AddComponent<eng::AudioSource>();
        s->clip = tone;
        s->loop = true;
        return s;
    }
    // A playing source that fades linearly from full at 0 m to silent at 7 m.
    eng::AudioSource* MakeLinearSource(const std::string& name, const glm::vec3& pos, float spatialBlend = 1) {
        auto* s = MakeSource(name, pos);
        s->spatialBlend = spatialBlend;
        s->rolloffMode = eng::AudioRolloff::Linear;
        s->minDistance = 0;
        s->maxDistance = 7;
        s->Play();
        return s;
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world->Frame(1.0f / 60.0f);
    }
    // Loudness now: a frame to apply settings and fade, then a tenth of a second measured.
    double Heard(int channel = -1) {
        Step();
        return Rms(audio().Render(4410), channel);
    }

    std::shared_ptr<eng::AudioClip> tone = ToneClip(2.0f);
    std::unique_ptr<eng::World> world;
    eng::SceneObject* ears = nullptr;
    eng::AudioListener* listener = nullptr;
};

}  // namespace audiotest
