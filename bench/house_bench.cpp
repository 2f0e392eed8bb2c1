// The house's ground floor: a frame of the game scene with the player walking through the hall and
// every component on, the player's sight ray, and the hint icons with their sphere probe.
#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "game/player/JG_Vision.h"
#include "game/ui/FloatingUINew.h"
#include "tests/support/EscenaDeBanco.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// The game scene with the player in the hall, walking north along its west side (past the shelf,
// under the landing) with the key held down; back to the south end every few metres.
struct Planta {
    EscenaDeBanco e{"house_bench", "scenes/Game.json", "Game"};
    eng::Transform* jugador = nullptr;
    Planta() {
        e.frames(2);
        jugador = e.w.Find("Player")->transform();
        volver();
        e.frames(30);
    }
    void volver() { jugador->setPosition({15.2f, 0.95f, -3.0f}); }
    void andar() {
        e.w.input().InjectKey("w", true);
        e.frames(30);
    }
    void frame() {
        if (jugador->position().z > 1.0f) volver();
        e.w.Frame(kFrame);
    }
};

}  // namespace

// One 60 fps frame of the ground floor while the player walks: physics with the doors' swings and
// the platform, the player's body, look, footsteps, sight and arm, the hint icons and their probe,
// the enemy patrolling the first room, and the interface.
static void BM_GroundFloorFrameWalking(benchmark::State& state) {
    Planta p;
    p.andar();
    glm::vec3 desde = p.jugador->position();
    for (auto _ : state) p.frame();
    state.counters["walked"] = p.jugador->position().z != desde.z;
}
BENCHMARK(BM_GroundFloorFrameWalking)->Unit(benchmark::kMicrosecond);

// One sight update (its ray and the name label) from the player's view, in front of the locked
// kitchen door (Arg 1: an interactable in view) or of the corridor's wall (Arg 0: none).
static void BM_PlayerSightRay(benchmark::State& state) {
    Planta p;
    bool puerta = state.range(0) == 1;
    p.jugador->setPosition(puerta ? glm::vec3(23, 0.95f, 0) : glm::vec3(25.5f, 0.95f, 0));
    p.e.frames(5);
    auto* vista = p.e.w.FindObjectOfType<JG_Vision>();
    for (auto _ : state) vista->ActualizarVision(vista->transform());
    state.counters["in_view"] = vista->ElementoEnVista ? 1 : 0;
}
BENCHMARK(BM_PlayerSightRay)->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

// A frame of the ground floor in the hall, standing, with the hint icons of every interactable and
// the sphere probe switched off (Arg 0) or on (Arg 1): the difference is their cost per frame.
static void BM_HintIconsAndProbeFrame(benchmark::State& state) {
    Planta p;
    bool on = state.range(0) == 1;
    auto iconos = p.e.w.FindObjectsOfType<FloatingUINew>();
    for (FloatingUINew* i : iconos) i->setEnabled(on);
    for (SphereCast* s : p.e.w.FindObjectsOfType<SphereCast>()) s->setEnabled(on);
    p.e.frames(2);
    for (auto _ : state) p.e.w.Frame(kFrame);
    state.counters["icons"] = static_cast<double>(iconos.size());
}
BENCHMARK(BM_HintIconsAndProbeFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
