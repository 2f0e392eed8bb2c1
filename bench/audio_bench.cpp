// Audio: the per-frame update of playing sources (positions, distance and mixer gains, finished
// sounds), and a whole frame with OpenAL's mixing through the loopback device.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace {

// Makes a mono 16-bit sine of 440 Hz at about a quarter of full scale. Two seconds give 88200
// samples and exactly 880 waves, so the end meets the start smoothly when the sound loops.
std::shared_ptr<eng::AudioClip> Tone(float seconds) {
    const int rate = 44100;
    std::vector<std::int16_t> s(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<std::int16_t>(8000 * std::sin(2 * M_PI * 440.0 * static_cast<double>(i) / rate));
    return eng::AudioClip::Create("tone", std::move(s), 1, rate);
}

// A world with one listener and a given number of looping sources that share a clip. The loopback
// output is chosen before the audio system is fetched, and no sound card is needed.
struct Scene {
    explicit Scene(int count) {
        eng::AudioSystem::SetOutput(eng::AudioOutput::Loopback, 44100);
        eng::SceneObject* ears = world.CreateObject("Ears");
        ears->AddComponent<eng::AudioListener>();
        audio = &world.system<eng::AudioSystem>();
        // The sources below send to "Global", so the group has to exist; its parent "Master" adds
        // a second level to the gain.
        audio->mixer() = eng::AudioMixer::Parse(
            {{"groups", {{{"name", "Master"}}, {{"name", "Global"}, {"parent", "Master"}}}}}, "bench");
        auto clip = Tone(2.0f);
        for (int i = 0; i < count; ++i) {
            eng::SceneObject* o = world.CreateObject("Source");
            auto* s = o->AddComponent<eng::AudioSource>();
            s->clip = clip;
            // The clip is only 2 s long; without looping the sources would end during the run.
            s->loop = true;
            s->spatialBlend = 1;
            s->rolloffMode = eng::AudioRolloff::Linear;
            s->minDistance = 0;
            // The sources circle at 6 from the origin, inside this limit, so a linear fade still
            // leaves about a seventh of the volume.
            s->maxDistance = 7;
            s->outputGroup = "Global";
            s->volume = 0.3f;
            s->Play();
            sources.push_back(o->transform());
        }
    }
    // Every source moves every frame, the worst case for the update.
    void move(int frame) {
        for (std::size_t i = 0; i < sources.size(); ++i) {
            // Adding the index in radians spreads the sources around the circle, and each frame
            // moves them by 0.06.
            float a = 0.01f * frame + static_cast<float>(i);
            sources[i]->setPosition({6 * std::cos(a), 0, 6 * std::sin(a)});
        }
    }
    // Owns the objects that the pointers below refer to.
    eng::World world;
    eng::AudioSystem* audio = nullptr;
    std::vector<eng::Transform*> sources;
};

void BM_AudioSourceUpdate(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    int frame = 0;
    for (auto _ : state) {
        scene.move(++frame);
        scene.audio->updateVoices();
    }
    // Finished sources would make the update look cheaper than it is, so the result counts only if
    // all are still playing.
    if (scene.audio->voiceCount() != state.range(0)) state.SkipWithError("sources stopped playing");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AudioSourceUpdate)->Arg(32);

// Unlike the benchmark above, this runs the whole world frame.
void BM_AudioFrameWithMixing(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    int frame = 0;
    for (auto _ : state) {
        scene.move(++frame);
        scene.world.Frame(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AudioFrameWithMixing)->Arg(32);

}  // namespace
