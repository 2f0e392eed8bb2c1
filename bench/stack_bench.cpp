// Frame cost of the second player stack's scene, headless: its player walking through the hall
// (movement, camera, interaction updates, pushing) with its touch interface.
#include <benchmark/benchmark.h>

#include "tests/support/EscenaDeBanco.h"

static void BM_StackSceneFrame(benchmark::State& state) {
    EscenaDeBanco s("stack-bench-data", "scenes/Playground.json", "Playground");
    eng::Transform* player = s.w.Find("Player")->transform();
    s.w.input().InjectKey("w", true);
    s.frames(30);
    int frame = 0;
    for (auto _ : state) {
        // Back to the start before the walk ends against the far wall: the hall's worth of walking,
        // the crates and the river on the way.
        if (++frame % 600 == 0) player->setPosition({0, 0.76f, -15});
        s.w.Frame(1.0f / 60);
    }
}
BENCHMARK(BM_StackSceneFrame)->Unit(benchmark::kMicrosecond);
