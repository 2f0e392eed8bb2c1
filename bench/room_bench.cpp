// Frame cost of the first room with the player and the touch canvas, headless.
#include <benchmark/benchmark.h>

#include "tests/support/EscenaDeBanco.h"

static void BM_RoomFrame(benchmark::State& state) {
    EscenaDeBanco s("room-bench-data", "scenes/Game.json", "Game");
    // The player walks forward the whole time: physics, look, bob and footsteps all run.
    s.w.input().InjectKey("w", true);
    s.frames(30);
    for (auto _ : state) s.w.Frame(1.0f / 60);
}
BENCHMARK(BM_RoomFrame)->Unit(benchmark::kMicrosecond);
