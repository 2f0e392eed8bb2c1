// Frame cost of the second player stack's scene, headless: its player walking through the hall
// (movement, camera, interaction updates, pushing) with its touch interface.
#include <benchmark/benchmark.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/services/DataFolder.h"
#include "tests/support/TempFolder.h"

static void BM_StackSceneFrame(benchmark::State& state) {
    eng::AudioSystem::SetOutput(eng::AudioOutput::Loopback);
    TempFolder data("stack-bench-data");
    eng::World w;
    eng::DataFolder::SetPath(data.str());
    w.LoadProject(BENCH_CONTENT_DIR);
    w.LoadSceneFileNow("scenes/Playground.json", "Playground");
    eng::Transform* player = w.Find("Player")->transform();
    w.input().InjectKey("w", true);
    for (int i = 0; i < 30; ++i) w.Frame(1.0f / 60);
    int frame = 0;
    for (auto _ : state) {
        // Back to the start before the walk ends against the far wall: the whole hall's worth of
        // walking, the crates and the river on the way.
        if (++frame % 600 == 0) player->setPosition({0, 0.76f, -15});
        w.Frame(1.0f / 60);
    }
    eng::DataFolder::SetPath({});
}
BENCHMARK(BM_StackSceneFrame)->Unit(benchmark::kMicrosecond);
