// Core engine costs: a frame with many behaviours, routine resumes, scene file loading.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "engine/core/SceneFile.h"
#include "engine/core/World.h"
#include "tests/support/TempFolder.h"

namespace {

// Its Update is one multiplication and one addition, so the frame time is mostly the engine's cost
// of reaching each component.
class Spinner : public eng::Component {
public:
    float speed = 90.0f;
    float angle = 0;

private:
    void Update() override { angle += speed * eng::Time::deltaTime(); }
};

// Has no Update: it serves as an owner for routines and as a plain load on objects.
class Ticker : public eng::Component {};

}  // namespace

// Registration lets the scene file written in BM_LoadSceneFile name "Spinner" as a type and set
// its speed.
ENG_REGISTER(Spinner) { r.field("speed", &Spinner::speed); }
ENG_REGISTER(Ticker) {}

static void BM_FrameWithBehaviours(benchmark::State& state) {
    eng::World w;
    for (int i = 0; i < state.range(0); ++i) w.CreateObject("o")->AddComponent<Spinner>();
    // The first frame of the new components runs before timing starts.
    w.Frame(1.0f / 60);
    for (auto _ : state) w.Frame(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithBehaviours)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Never ends by itself; it adds one to the counter each time it runs, then waits for the next
// frame. The counter must outlive the last resume.
static eng::Routine Loop(long long* n) {
    for (;;) {
        ++*n;
        co_await eng::NextFrame();
    }
}

static void BM_RoutineResume(benchmark::State& state) {
    eng::World w;
    long long n = 0;
    auto* t = w.CreateObject("t")->AddComponent<Ticker>();
    for (int i = 0; i < state.range(0); ++i) t->StartRoutine(Loop(&n));
    for (auto _ : state) w.Frame(1.0f / 60);
    // Takes the count made by the routines themselves, so the rate rests on runs that really
    // happened.
    state.SetItemsProcessed(n);
}
BENCHMARK(BM_RoutineResume)->Arg(1000)->Unit(benchmark::kMicrosecond);

static void BM_LoadSceneFile(benchmark::State& state) {
    TempFolder tmp("core-bench-scene");
    std::string dir = tmp.str();
    std::filesystem::create_directories(dir + "/scenes");
    {
        nlohmann::json objs = nlohmann::json::array();
        for (int i = 0; i < state.range(0); ++i)
            objs.push_back({{"id", std::string("o").append(std::to_string(i))},
                            {"position", {i * 0.1, 0, 0}},
                            {"components", {{{"type", "Spinner"}, {"speed", i}}}}});
        // The temporary stream closes at the end of this statement, so the file is complete before
        // it is loaded. The block then frees the JSON tree ahead of the timing.
        std::ofstream(dir + "/scenes/big.json") << nlohmann::json{{"format", 1}, {"objects", objs}}.dump();
    }
    eng::World w;
    w.assets().setRoot(dir);
    // Each load after the first also replaces the scene loaded before it, so the time includes
    // removing those objects.
    for (auto _ : state) w.LoadSceneFileNow("scenes/big.json", "big");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoadSceneFile)->Arg(5000)->Unit(benchmark::kMillisecond);

// Tearing down a scene of N objects the way a scene switch does, flat (every object a root) or
// wide (every object a child of one root).
static void BM_UnloadScene(benchmark::State& state) {
    TempFolder tmp("core-bench-unload");
    std::ofstream(tmp.file("scenes/Empty.json")) << R"({"format": 1, "objects": []})";
    eng::World w;
    w.assets().setRoot(tmp.str());
    const bool wide = state.range(1) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A null parent makes every object a root. Building happens while the clock is paused.
        eng::Transform* top = wide ? w.CreateObject("top")->transform() : nullptr;
        for (int i = 0; i < state.range(0); ++i) w.CreateObject("o", top)->AddComponent<Ticker>();
        state.ResumeTiming();
        // The new scene holds no objects, so nearly all the time goes into removing the old ones.
        w.LoadSceneFileNow("scenes/Empty.json", "Empty");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
// The second argument picks the shape: 0 is flat, 1 is wide.
BENCHMARK(BM_UnloadScene)->Args({100000, 0})->Args({100000, 1})->Unit(benchmark::kMillisecond);
