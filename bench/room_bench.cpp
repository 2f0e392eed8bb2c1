// Frame cost of the first room with the player and the touch canvas, headless.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/services/DataFolder.h"
#include "tests/support/TempFolder.h"

static void BM_RoomFrame(benchmark::State& state) {
    eng::AudioSystem::SetOutput(eng::AudioOutput::Loopback);
    TempFolder data("room-bench-data");
    eng::World w;
    eng::DataFolder::SetPath(data.str());
    w.LoadProject(BENCH_CONTENT_DIR);
    w.LoadSceneFileNow("scenes/Game.json", "Game");
    // The player walks forward the whole time: physics, look, bob and footsteps all run.
    w.input().InjectKey("w", true);
    for (int i = 0; i < 30; ++i) w.Frame(1.0f / 60);
    for (auto _ : state) w.Frame(1.0f / 60);
}
BENCHMARK(BM_RoomFrame)->Unit(benchmark::kMicrosecond);
