// The main road with the fewest and with the most chapters (tests/scripts/road-fewest.txt and
// road-most.txt), each played headless from the first scene to its quit as the executable plays
// it: the wall time of the whole road (the goal: under a minute, so that CI can replay it on every
// change), the median and the worst frame over it (the worst holds the scene loads), the same over
// the game scene's frames alone, and the process's resident memory peak (so far: the second road's
// holds the first's).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/input/InputScript.h"
#include "tests/support/EscenaDeBanco.h"

static void BM_MainRoadHeadless(benchmark::State& state, const char* road) {
    std::vector<double> frames, house;  // house: the frames of the game scene
    frames.reserve(7000);
    house.reserve(6000);
    double worstAt = 0, worst = 0;
    for (auto _ : state) {
        frames.clear();
        house.clear();
        worst = worstAt = 0;
        EscenaDeBanco s("road-bench-data", "scenes/Intro.json", "Intro");
        s.w.Seed(1);
        eng::InputScript script = eng::InputScript::Load(std::string(BENCH_CONTENT_DIR "/../tests/scripts/") + road);
        const double dt = 1.0 / 60;
        double clock = 0;
        auto start = std::chrono::steady_clock::now();
        while (!s.w.quitRequested() && clock < 180) {
            script.RunDue(s.w, clock + dt);
            if (s.w.quitRequested()) break;
            auto t0 = std::chrono::steady_clock::now();
            s.w.Frame(static_cast<float>(dt));
            frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
            if (s.w.activeScene().name == "Game") house.push_back(frames.back());
            if (frames.back() > worst) {
                worst = frames.back();
                worstAt = clock;
            }
            clock += dt;
        }
        std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        state.counters["game_s"] = clock;
    }
    std::sort(frames.begin(), frames.end());
    std::sort(house.begin(), house.end());
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["median_frame_ms"] = frames.empty() ? 0 : frames[frames.size() / 2];
    state.counters["worst_frame_ms"] = frames.empty() ? 0 : frames.back();
    state.counters["median_house_frame_ms"] = house.empty() ? 0 : house[house.size() / 2];
    state.counters["worst_house_frame_ms"] = house.empty() ? 0 : house.back();
    state.counters["worst_frame_at_s"] = worstAt;  // script time: which scene's load or step it was
    state.counters["rss_peak_MiB"] = static_cast<double>(u.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
}
BENCHMARK_CAPTURE(BM_MainRoadHeadless, fewest, "road-fewest.txt")
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_MainRoadHeadless, most, "road-most.txt")->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
