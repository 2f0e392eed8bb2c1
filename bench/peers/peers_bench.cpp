// Twins of the reference engine's workloads in bench/peers/reference/ (tools/bench peers runs
// both, interleaved, and prints the ratio). Each iteration builds the scene outside the timing
// and times the same number of frames the reference times, from the end of the set-up.
//
// Where the twins cannot match the reference exactly, and why:
// - The per-frame handlers are compiled C++ components, the reference's are interpreted scripts:
//   the same work, in each engine's own way of writing behaviour.
// - The reference's frame also runs its idle main loop (a dummy renderer and audio server); ours
//   runs World::Frame, whose stages with nothing to do are its counterpart.
// - The reference times from its root's handler of the first timed frame to the same handler
//   600 (300) frames later, inside its loop; ours times the World::Frame calls from outside. Both
//   cover whole frames.
// - Both step at 60 steps a second, one step a frame (--fixed-fps 60 there, a fixed step of 1/60
//   here). Each engine keeps its own solver settings (iterations, sleeping thresholds, contact
//   margins); only what the workload names is set. Damping: the reference's default of 0.1 a
//   second for linear and angular, given here as drag and angularDrag.
// - The floor is a static body there and a collider on an object marked static here (how scene
//   files mark scenery); neither moves.
// - The reference's capsule height is the cylinder's; ours is end cap to end cap, so 1.2 +
//   2 x 0.3 = 1.8 m. The reference's move_and_slide has no step climbing and a safe margin of
//   0.001 m: stepOffset 0 and skinWidth 0.001 here, slope limit 45 degrees in both.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// ---- behaviours -------------------------------------------------------------------------------
class Mover : public eng::Component {
public:
    float t = 0;

private:
    void Update() override {
        t += eng::Time::deltaTime();
        glm::vec3 p = transform()->localPosition();
        p.x = std::sin(t);
        transform()->setLocalPosition(p);
    }
};

// ---- physics ----------------------------------------------------------------------------------
class Character : public eng::Component {
    void FixedUpdate() override {
        GetComponent<eng::CharacterController>()->Move(glm::vec3(0.5f, -9.8f, 0) * eng::Time::deltaTime());
    }
};

int rayHits = 0;  // of the last step, as the reference prints it

class RayFan : public eng::Component {
    void FixedUpdate() override {
        rayHits = 0;
        for (int i = 0; i < 1000; ++i) {
            float x = float(i % 20 - 10);
            if (eng::Physics::Linecast({x, 5, 0}, {x, -5, 0})) ++rayHits;
        }
    }
};

void BuildPhysics(eng::World& w) {
    eng::SceneObject* main = w.CreateObject("Main");
    main->AddComponent<RayFan>();
    eng::SceneObject* floor = w.CreateObject("Floor", main->transform());
    floor->isStatic = true;
    floor->transform()->setPosition({0, -0.5f, 0});
    floor->AddComponent<eng::BoxCollider>()->size = {100, 1, 100};
    for (int i = 0; i < 200; ++i) {
        eng::SceneObject* o = w.CreateObject("Box", main->transform());
        o->transform()->setPosition({float(i % 10) * 0.8f - 4, 1 + float(i / 10) * 0.6f, 0});
        o->AddComponent<eng::BoxCollider>()->size = glm::vec3(0.5f);
        auto* rb = o->AddComponent<eng::Rigidbody>();
        rb->mass = 1;
        rb->drag = 0.1f;
        rb->angularDrag = 0.1f;
    }
    for (int i = 0; i < 3; ++i) {
        eng::SceneObject* o = w.CreateObject("Character", main->transform());
        o->transform()->setPosition({2.0f * i - 2, 1, 5});
        auto* cc = o->AddComponent<eng::CharacterController>();
        cc->radius = 0.3f;
        cc->height = 1.8f;
        cc->stepOffset = 0;
        cc->skinWidth = 0.001f;
        cc->minMoveDistance = 0;
        cc->slopeLimit = 45;
        o->AddComponent<Character>();
    }
}

// Times frames of dt with a fixed step of dt, reports the mean per frame in microseconds.
template <class Build>
void TimeFrames(benchmark::State& state, int frames, const char* counter, Build build) {
    for (auto _ : state) {
        auto w = std::make_unique<eng::World>();
        w->time().fixedDeltaTime = kFrame;
        build(*w);
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < frames; ++i) w->Frame(kFrame);
        std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        state.counters[counter] = took.count() * 1e6 / frames;
    }
}

}  // namespace

// 10,000 scripted objects, 600 frames.
static void BM_PeerBehaviours(benchmark::State& state) {
    TimeFrames(state, 600, "us_per_frame", [](eng::World& w) {
        eng::SceneObject* main = w.CreateObject("Main");
        for (int i = 0; i < 10000; ++i) w.CreateObject("Node", main->transform())->AddComponent<Mover>();
    });
}
BENCHMARK(BM_PeerBehaviours)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// 200 falling boxes, 3 sliding characters and 1,000 ray casts a step, 300 steps.
static void BM_PeerPhysics(benchmark::State& state) {
    TimeFrames(state, 300, "us_per_step", BuildPhysics);
    state.counters["hits"] = rayHits;
}
BENCHMARK(BM_PeerPhysics)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
