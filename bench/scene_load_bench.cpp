// The longest frame while the game scene loads asynchronously, from the frame that asks for it
// to the frame after the switch, with frames paced at 60 a second as on a screen; with
// navigation, the cache is removed first so the mesh bakes, and the mesh is first used in the
// frame after the switch.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavSystem.h"
#include "engine/services/DataFolder.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

void LoadGameScene(benchmark::State& state, bool navigation) {
    eng::AudioSystem::SetOutput(eng::AudioOutput::Loopback);
    TempFolder content("scene-load-bench-content"), data("scene-load-bench-data");
    fs::copy(BENCH_CONTENT_DIR, content.path(), fs::copy_options::recursive);
    eng::DataFolder::SetPath(data.str());
    int frames = 0;
    for (auto _ : state) {
        for (auto& e : fs::directory_iterator(content.path() / "scenes"))
            if (e.path().extension() == ".navcache") fs::remove(e.path());
        eng::World w;
        w.LoadProject(content.str());
        w.LoadSceneFileNow("scenes/Smoke.json", "Smoke");
        if (navigation) w.system<eng::NavSystem>();
        w.Frame(1.0f / 60);
        double longest = 0;
        frames = 0;
        auto op = w.LoadSceneAsync("Game");
        // Until the frame after the switch, where the new scene's first Updates run.
        for (bool switched = false; !switched;) {
            switched = op->isDone();
            auto t0 = std::chrono::steady_clock::now();
            w.Frame(1.0f / 60);
            if (navigation && switched) {
                eng::NavMeshPath path;
                eng::NavMesh::CalculatePath({0, 0, 0}, {1, 0, 0}, path);  // the first use of the mesh
            }
            longest = std::max(longest, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
            ++frames;
            std::this_thread::sleep_until(t0 + std::chrono::microseconds(16667));
        }
        if (op->failed()) state.SkipWithError(op->error().c_str());
        if (navigation && w.system<eng::NavSystem>().lastBake().fromCache) state.SkipWithError("the cache was there");
        state.SetIterationTime(longest);
    }
    state.counters["frames"] = frames;
}

void BM_GameSceneLoadLongestFrame(benchmark::State& state) { LoadGameScene(state, false); }
void BM_GameSceneLoadWithNavBakeLongestFrame(benchmark::State& state) { LoadGameScene(state, true); }

}  // namespace

BENCHMARK(BM_GameSceneLoadLongestFrame)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameSceneLoadWithNavBakeLongestFrame)->UseManualTime()->Unit(benchmark::kMillisecond);
