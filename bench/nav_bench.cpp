// Navigation: bake, cached load and path queries on a house-sized mesh; agents per frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "engine/core/Mesh.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavSystem.h"
#include "tests/support/TempFolder.h"

namespace {

// Adds a static box to the bake's input: c is its centre and s its full size, so the floor below,
// centred at y = -0.1 and 0.2 m thick, has its top at y = 0.
void block(eng::World& w, glm::vec3 c, glm::vec3 s) {
    eng::SceneObject* o = w.CreateObject("Block");
    o->isStatic = true;
    o->transform()->setPosition(c);
    o->transform()->setLocalScale(s);
    o->AddComponent<eng::NavMeshSource>()->mesh = eng::Mesh::Primitive("cube");
}

// A one-storey house of 24 x 16 m: a 4 x 2 grid of rooms with a doorway in every inner wall,
// furniture in each room, and a staircase up to a landing.
void BuildHouse(eng::World& w) {
    eng::Project p;
    // These sizes decide what can be walked: a doorway must stay wider than twice the radius, 0.6
    // m, and a step lower than the 0.4 m climb.
    p.navigation = {{"agentRadius", 0.3}, {"agentHeight", 1.8}, {"agentClimb", 0.4}, {"agentSlope", 45}};
    w.SetProject(p);
    block(w, {0, -0.1f, 0}, {24, 0.2f, 16});
    const float h = 2.6f, t = 0.2f;
    for (int i = 0; i <= 4; ++i) {  // walls along z, with doorways
        float x = -12 + i * 6.0f;
        for (int j = 0; j < 2; ++j) {
            float z0 = -8 + j * 8.0f;
            if (i == 0 || i == 4) {
                block(w, {x, h / 2, z0 + 4}, {t, h, 8});
            } else {
                // Two 3.2 m pieces in an 8 m span leave a 1.6 m doorway, from z0 + 3.2 to z0 +
                // 4.8.
                block(w, {x, h / 2, z0 + 1.6f}, {t, h, 3.2f});
                block(w, {x, h / 2, z0 + 6.4f}, {t, h, 3.2f});
            }
        }
    }
    for (int k = 0; k < 3; ++k) {  // walls along x
        float z = -8 + k * 8.0f;
        for (int i = 0; i < 4; ++i) {
            float x0 = -12 + i * 6.0f;
            if (k == 1) {
                // Pieces over 0 to 2.5 and 3.5 to 6 m leave a 1 m doorway, 0.4 m of it clear for
                // the agent's centre.
                block(w, {x0 + 1.25f, h / 2, z}, {2.5f, h, t});
                block(w, {x0 + 4.75f, h / 2, z}, {2.5f, h, t});
            } else {
                block(w, {x0 + 3, h / 2, z}, {6, h, t});
            }
        }
    }
    // The fixed seed repeats the same layout on each run, which keeps timings comparable. Offsets
    // of up to 1.8 m from a room's centre keep furniture off the walls, though pieces may overlap.
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> u(-1.8f, 1.8f);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 2; ++j)
            for (int f = 0; f < 3; ++f)
                block(w, {-9 + i * 6.0f + u(rng), 0.4f, -4 + j * 8.0f + u(rng)}, {0.8f, 0.8f, 0.6f});
    // Each block stands on the floor and is 0.18 m taller than the one before. The tenth tops out
    // at 1.8 m and ends at z = -4, where the landing begins at the same height.
    for (int s = 1; s <= 10; ++s) block(w, {10.5f, s * 0.09f, -7.15f + s * 0.3f}, {1.2f, s * 0.18f, 0.3f});
    block(w, {10.5f, 0.9f, -3.4f}, {1.2f, 1.8f, 1.2f});
}

// Needs a baked mesh: a draw counts only if SamplePosition finds a point within 0.5 m, and the
// loop runs until n draws have succeeded.
std::vector<glm::vec3> RandomPoints(int n) {
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> x(-11.5f, 11.5f), z(-7.5f, 7.5f);
    std::vector<glm::vec3> out;
    while (static_cast<int>(out.size()) < n)
        if (auto p = eng::NavMesh::SamplePosition({x(rng), 0.1f, z(rng)}, 0.5f)) out.push_back(*p);
    return out;
}

void BM_BakeHouse(benchmark::State& state) {
    eng::World w;
    BuildHouse(w);
    auto& nav = w.system<eng::NavSystem>();
    for (auto _ : state) {
        nav.Bake();
        benchmark::DoNotOptimize(nav.lastBake().polygons);
    }
    state.counters["triangles"] = static_cast<double>(nav.lastBake().triangles);
    state.counters["polygons"] = nav.lastBake().polygons;
}
BENCHMARK(BM_BakeHouse)->Unit(benchmark::kMillisecond);

void BM_LoadHouseFromCache(benchmark::State& state) {
    namespace fs = std::filesystem;
    TempFolder dir("nav-bench-cache");
    const std::string scene = dir.file("House.json");
    eng::World w;
    BuildHouse(w);
    auto& nav = w.system<eng::NavSystem>();
    nav.Bake(scene);  // writes the cache
    for (auto _ : state) {
        nav.Bake(scene);
        // A miss would time a full bake under the name of a cached load, so it is reported as an
        // error.
        if (!nav.lastBake().fromCache) state.SkipWithError("cache missed");
    }
    state.counters["cacheBytes"] = static_cast<double>(fs::file_size(nav.lastBake().cacheFile));
}
BENCHMARK(BM_LoadHouseFromCache)->Unit(benchmark::kMillisecond);

void BM_HundredPathQueries(benchmark::State& state) {
    eng::World w;
    BuildHouse(w);
    w.system<eng::NavSystem>().Bake();
    std::vector<glm::vec3> pts = RandomPoints(200);
    eng::NavMeshPath path;
    int complete = 0;
    for (auto _ : state) {
        // Reset on each pass, so the counter reads as complete paths out of 100, not a running
        // total.
        complete = 0;
        for (int i = 0; i < 100; ++i)
            complete += eng::NavMesh::CalculatePath(pts[i], pts[i + 100], path) == eng::NavMeshPathStatus::PathComplete;
        benchmark::DoNotOptimize(path.corners.data());
    }
    state.counters["complete"] = complete;
}
BENCHMARK(BM_HundredPathQueries)->Unit(benchmark::kMicrosecond);

void BM_AgentsFrame(benchmark::State& state) {
    eng::World w;
    BuildHouse(w);
    w.system<eng::NavSystem>().Bake();
    // Twice as many points as agents: the first half are the starting places, and all of them
    // serve as destinations.
    std::vector<glm::vec3> pts = RandomPoints(static_cast<int>(state.range(0)) * 2);
    std::vector<eng::NavMeshAgent*> agents;
    for (int i = 0; i < state.range(0); ++i) {
        eng::SceneObject* o = w.CreateObject("Agent");
        o->transform()->setPosition(pts[static_cast<size_t>(i)]);
        agents.push_back(o->AddComponent<eng::NavMeshAgent>());
    }
    w.Frame(1 / 60.0f);
    int leg = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // New destinations every 120 iterations, 2 s of simulated time, set outside the timing.
        // leg is already incremented when the index uses it: with 8 agents and 16 points, agent 0
        // heads first for point 1, then for 121 % 16 = 9.
        if (leg++ % 120 == 0)
            for (size_t i = 0; i < agents.size(); ++i) agents[i]->SetDestination(pts[(i + leg) % pts.size()]);
        state.ResumeTiming();
        // Only the navigation system's step is timed, not a whole World::Frame.
        w.system<eng::NavSystem>().animate(1 / 60.0f);
    }
}
BENCHMARK(BM_AgentsFrame)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

}  // namespace
