// Going down into the cellar: from the game scene's cellar door, through its loading screen, to
// the first frame of the cellar with its books and pieces placed and its code drawn. Frames run
// back to back; the time is wall time from the use of the door to the end of that frame, and the
// longest of those frames is a counter.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "game/core/SaveDataPrefs.h"
#include "game/puzzles/SceneCellarManager.h"
#include "tests/support/EscenaDeBanco.h"

namespace {

void BM_CellarLoadFromGameScene(benchmark::State& state) {
    double longest = 0;
    int frames = 0;
    for (auto _ : state) {
        EscenaDeBanco e{"cellar_bench", "scenes/Game.json", "Game"};
        e.frames(2);
        auto* puerta = e.w.FindObjectOfType<SaveDataPrefs>();
        if (!puerta) {
            state.SkipWithError("no cellar door in the game scene");
            break;
        }
        auto t0 = std::chrono::steady_clock::now();
        puerta->toCellar();
        longest = 0;
        frames = 0;
        while (e.w.activeScene().name != "Cellar") {
            auto f0 = std::chrono::steady_clock::now();
            e.w.Frame(1.0f / 60);
            longest = std::max(longest, std::chrono::duration<double>(std::chrono::steady_clock::now() - f0).count());
            if (++frames > 600) {
                state.SkipWithError("the cellar did not load in 600 frames");
                break;
            }
        }
        // The cellar's first frame: its objects take their points, its code is drawn.
        e.w.Frame(1.0f / 60);
        if (!e.w.FindObjectOfType<SceneCellarManager>()) state.SkipWithError("the cellar has no manager");
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    state.counters["frames"] = frames;
    state.counters["longest_frame_ms"] = longest * 1000;
}

}  // namespace

BENCHMARK(BM_CellarLoadFromGameScene)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
