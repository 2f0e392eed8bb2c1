// Physics costs: one physics step of a scene with 200 rigid bodies and 3 walking character
// controllers, and 1,000 line casts through a room of static boxes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace {

// Walks in a circle every frame, as a player or an enemy would.
class Walker : public eng::Component {
public:
    float phase = 0;

private:
    void Update() override {
        phase += 0.02f;
        GetComponent<eng::CharacterController>()->SimpleMove({3 * std::cos(phase), 0, 3 * std::sin(phase)});
    }
};

// Scenery is marked static, as scene files mark it.
eng::BoxCollider* Box(eng::World& w, const glm::vec3& p, const glm::vec3& size, bool scenery = true) {
    eng::SceneObject* o = w.CreateObject("Box");
    o->isStatic = scenery;
    o->transform()->setPosition(p);
    auto* b = o->AddComponent<eng::BoxCollider>();
    b->size = size;
    return b;
}

// A 30 m room (floor and four walls), 200 crates dropped into it, 3 walkers.
void BuildPile(eng::World& w, std::mt19937& rng) {
    Box(w, {0, -0.5f, 0}, {30, 1, 30});
    for (int s : {-1, 1}) {
        Box(w, {15.5f * s, 2, 0}, {1, 4, 30});
        Box(w, {0, 2, 15.5f * s}, {30, 4, 1});
    }
    std::uniform_real_distribution<float> xz(-12, 12), y(1, 12);
    for (int i = 0; i < 200; ++i) {
        auto* b = Box(w, {xz(rng), y(rng), xz(rng)}, glm::vec3(0.6f), false);
        b->object()->AddComponent<eng::Rigidbody>();
    }
    for (int i = 0; i < 3; ++i) {
        eng::SceneObject* o = w.CreateObject("Walker");
        o->transform()->setPosition({-8.0f + 8 * i, 0.1f, -13});
        auto* cc = o->AddComponent<eng::CharacterController>();
        cc->center = {0, 1, 0};
        o->AddComponent<Walker>()->phase = float(i);
    }
}

}  // namespace

// One iteration: one 0.02 s frame (one physics step, then the walkers' moves). Bodies are
// falling and piling up (awake): the world is rebuilt every 100 frames, outside the timing.
static void BM_PhysicsStep200Bodies3Controllers(benchmark::State& state) {
    std::mt19937 rng(7);
    auto w = std::make_unique<eng::World>();
    BuildPile(*w, rng);
    int frames = 0;
    for (auto _ : state) {
        if (++frames % 100 == 0) {
            state.PauseTiming();
            w.reset();
            w = std::make_unique<eng::World>();
            BuildPile(*w, rng);
            state.ResumeTiming();
        }
        w->Frame(0.02f);
    }
    state.counters["bodies"] = 200;
}
BENCHMARK(BM_PhysicsStep200Bodies3Controllers)->Unit(benchmark::kMicrosecond);

// The same scene once everything has come to rest (most bodies asleep).
static void BM_PhysicsStepSettled(benchmark::State& state) {
    std::mt19937 rng(7);
    eng::World w;
    BuildPile(w, rng);
    for (int i = 0; i < 500; ++i) w.Frame(0.02f);
    for (auto _ : state) w.Frame(0.02f);
}
BENCHMARK(BM_PhysicsStepSettled)->Unit(benchmark::kMicrosecond);

// One iteration: 1,000 line casts of up to 20 m through a room of 300 static boxes.
static void BM_Linecast1000(benchmark::State& state) {
    eng::World w;
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> xz(-20, 20), y(0, 3);
    Box(w, {0, -0.5f, 0}, {50, 1, 50});
    for (int i = 0; i < 300; ++i) Box(w, {xz(rng), 1, xz(rng)}, {0.8f, 2, 0.8f});
    w.Frame(0.02f);
    std::vector<std::pair<glm::vec3, glm::vec3>> lines;
    for (int i = 0; i < 1000; ++i) {
        glm::vec3 a(xz(rng), y(rng), xz(rng));
        glm::vec3 d = glm::normalize(glm::vec3(xz(rng), y(rng) - 1.5f, xz(rng)));
        lines.emplace_back(a, a + d * 20.0f);
    }
    int hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (const auto& [a, b] : lines) {
            eng::RaycastHit h;
            hits += eng::Physics::Linecast(a, b, h) ? 1 : 0;
        }
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = hits;
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Linecast1000)->Unit(benchmark::kMicrosecond);
