// The menu, headless: its frame cost (home panel; the level carousel open), and the way from Play
// to the first frame of the game scene (the loading screen's load and the switch; the opening's
// fixed second of black is not counted).
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/services/DataFolder.h"
#include "engine/ui/UISystem.h"
#include "game/ui/UI_Boton_Jugar.h"
#include "tests/support/TempFolder.h"

namespace {
constexpr float kDt = 1.0f / 60;

std::unique_ptr<eng::World> Menu(const TempFolder& data) {
    eng::AudioSystem::SetOutput(eng::AudioOutput::Loopback);
    auto w = std::make_unique<eng::World>();
    eng::DataFolder::SetPath(data.str());
    w->LoadProject(BENCH_CONTENT_DIR);
    w->LoadSceneFileNow("scenes/Menu.json", "Menu");
    for (int i = 0; i < 30; ++i) w->Frame(kDt);
    return w;
}

void Click(eng::World& w, const std::string& path) {
    std::string error;
    if (!w.system<eng::UISystem>().ClickPath(path, error)) throw std::runtime_error(error);
}
}  // namespace

static void BM_MenuFrame(benchmark::State& state) {
    TempFolder data("menu-bench-data");
    auto w = Menu(data);
    for (auto _ : state) w->Frame(kDt);
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);

static void BM_MenuFrameWithTheCarousel(benchmark::State& state) {
    TempFolder data("menu-bench-data");
    auto w = Menu(data);
    Click(*w, "Menu Canvas/Home Panel/Level");
    for (int i = 0; i < 10; ++i) w->Frame(kDt);
    // Held and moved back and forth: the carousel follows the bar and rescales its pages.
    w->input().InjectMouseButton(0, true);
    int i = 0;
    for (auto _ : state) {
        w->input().InjectMouseMove({640.0f + 200.0f * ((i++ / 30) % 2 ? 1.0f : -1.0f), 380});
        w->Frame(kDt);
    }
}
BENCHMARK(BM_MenuFrameWithTheCarousel)->Unit(benchmark::kMicrosecond);

static void BM_MenuToPlayableGame(benchmark::State& state) {
    TempFolder data("menu-bench-data");
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto w = Menu(data);
        UI_Boton_Jugar* jugar = w->FindObjectOfType<UI_Boton_Jugar>(true);
        state.ResumeTiming();
        jugar->Boton_Jugar();
        frames = 0;
        while (w->activeScene().name != "Game") {
            w->Frame(kDt);
            ++frames;
        }
        w->Frame(kDt);  // the game scene's first frame: every Start runs
        ++frames;
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_MenuToPlayableGame)->Unit(benchmark::kMillisecond)->Iterations(5);
