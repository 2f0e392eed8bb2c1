// The house's ground floor: a frame of the game scene with the player walking through the hall and
// every component on, the player's sight ray, the hint icons and the sphere probe.
#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "game/interaction/IT_Recogible.h"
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

// The hall standing, facing north, with n more hint icons in view (Arg: n copies of the key,
// kinematic, on the floor 1.2 to 1.8 m ahead, each testing distance and line every frame) or n
// more sphere probes on the camera: the difference with n = 0, divided by n, is one icon's or one
// probe's cost per frame.
namespace {
void MasIconos(benchmark::State& state, bool sondas) {
    Planta p;
    const int n = static_cast<int>(state.range(0));
    eng::Transform* camara = p.e.w.FindObjectOfType<JG_Vision>()->transform();
    if (sondas) {
        auto* modelo = p.e.w.FindObjectOfType<SphereCast>();
        for (int i = 0; i < n; ++i) {
            auto* s = camara->object()->AddComponent<SphereCast>();
            s->SphereRadius = modelo->SphereRadius;
            s->maxDistance = modelo->maxDistance;
            s->layerMask = modelo->layerMask;
        }
    } else {
        eng::SceneObject* llave = nullptr;
        for (auto* r : p.e.w.FindObjectsOfType<IT_Recogible>())
            if (r->object()->name() == "Key") llave = r->object();
        llave->GetComponent<IT_Recogible>()->posicionarseAleatoriamente = false;
        glm::vec3 base = p.jugador->position();
        for (int i = 0; i < n; ++i) {
            glm::vec3 en = base + glm::vec3(-0.6f + 0.15f * (i % 8), -0.85f, 1.2f + 0.08f * (i / 8));
            eng::SceneObject* c = p.e.w.Instantiate(llave, en, glm::quat(1, 0, 0, 0));
            c->transform()->SetParent(nullptr, true);
            if (auto* rb = c->GetComponent<eng::Rigidbody>()) rb->isKinematic = true;
        }
    }
    p.e.frames(5);
    int vistos = 0;
    for (auto* i : p.e.w.FindObjectsOfType<FloatingUINew>()) vistos += i->uiUse && i->uiUse->enabled();
    for (auto _ : state) p.e.w.Frame(kFrame);
    state.counters["icons_shown"] = vistos;
}
}  // namespace

static void BM_HintIconsInView(benchmark::State& state) { MasIconos(state, false); }
BENCHMARK(BM_HintIconsInView)->Arg(0)->Arg(64)->Unit(benchmark::kMicrosecond);

static void BM_SphereProbes(benchmark::State& state) { MasIconos(state, true); }
BENCHMARK(BM_SphereProbes)->Arg(0)->Arg(64)->Unit(benchmark::kMicrosecond);
