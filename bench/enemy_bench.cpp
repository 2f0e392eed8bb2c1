// The enemies' per-frame costs: the sight's line of sight and view-angle test, the game scene with
// the enemy chasing, with all three enemies and the ghost, and the frames of a catch.
#include <benchmark/benchmark.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneFile.h"
#include "engine/core/World.h"
#include "engine/services/DataFolder.h"
#include "game/enemies/EN_Enemigo.h"
#include "game/enemies/EN_EnemigoHK.h"
#include "game/enemies/EN_EnemigoIlv.h"
#include "game/enemies/EN_Vision.h"
#include "game/enemies/QuillerGhost.h"
#include "game/player/Fear.h"
#include "tests/support/EscenaDeBanco.h"
#include "tests/support/EscenaEnemigo.h"
#include "tests/support/TempFolder.h"

namespace {

struct Casa {
    TempFolder data{"enemy_bench"};
    eng::World w;
    eng::BuiltObjects built;
    explicit Casa(const casa::Opciones& o) {
        eng::AudioSystem::SetOutput(eng::AudioOutput::Loopback);
        eng::DataFolder::SetPath(data.str());
        w.LoadProject(BENCH_CONTENT_DIR);
        built = eng::BuildObjects(w, casa::Escena(o), "bench.json", w.activeScene().handle);
        w.activateBuilt(built.roots);
        for (int i = 0; i < 5; ++i) w.Frame(0.02f);
    }
    ~Casa() { eng::DataFolder::SetPath({}); }
};

// Sights only (no controller), all looking at the player 8 m away: one linecast and one yaw test
// each per frame. Arg: the number of sights; 0 is the frame without them.
void Vistas(benchmark::State& state, bool muro) {
    casa::Opciones o;
    o.controlador = false;
    o.jugador = {0, 0.95f, 8};
    if (muro) o.extra.push_back(casa::Caja("wall", {0, 1.5f, 4}, {30, 3, 0.3f}));
    Casa c(o);
    const int n = static_cast<int>(state.range(0));
    auto* enemigo = c.built.ids.at("enemy");
    auto* vista = enemigo->GetComponent<EN_Vision>();
    if (n == 0) vista->setEnabled(false);
    for (int i = 1; i < n; ++i) c.w.Instantiate(enemigo, glm::vec3(0.2f * i - 6, 0, 0), glm::quat(1, 0, 0, 0));
    c.w.Frame(0.02f);
    for (auto _ : state) c.w.Frame(0.02f);
    state.SetItemsProcessed(state.iterations() * n);
}

}  // namespace

static void BM_SightSeesThePlayer(benchmark::State& state) { Vistas(state, false); }
BENCHMARK(BM_SightSeesThePlayer)->Arg(0)->Arg(64)->Unit(benchmark::kMicrosecond);

static void BM_SightBlockedByAWall(benchmark::State& state) { Vistas(state, true); }
BENCHMARK(BM_SightBlockedByAWall)->Arg(0)->Arg(64)->Unit(benchmark::kMicrosecond);

// ---- the game scene ------------------------------------------------------------------------------
namespace {
eng::SceneObject* Objeto(eng::World& w, const char* path) { return w.Find(path); }
}  // namespace

// One 60 fps frame of the game scene with the main enemy chasing the player: its navigation
// (a new path to the player's live position every frame the player moves), its sight, the chase
// music and voices, and everything else of the scene. The player steps aside every 3 s so that
// the chase goes on; the enemy catches nobody.
static void BM_GameFrameEnemyChasing(benchmark::State& state) {
    EscenaDeBanco e("enemy_bench", "scenes/Game.json", "Game");
    auto* enemigo = e.w.FindObjectOfType<EN_Enemigo>();
    enemigo->distanciaMinimaAtacar = 0;
    eng::Transform* jugador = Objeto(e.w, "Player")->transform();
    e.frames(60 * 22);  // the enemy patrols at 20 s and sees the player
    int n = 0;
    for (auto _ : state) {
        if (++n % 180 == 0) jugador->setPosition({(n / 180) % 2 ? 4.0f : -4.0f, 0.95f, -8});
        e.w.Frame(1.0f / 60);
    }
    state.counters["chasing"] = enemigo->estadoActual() == EN_Enemigo::Estado::Persecucion;
}
BENCHMARK(BM_GameFrameEnemyChasing)->Unit(benchmark::kMicrosecond);

// One 60 fps frame of the game scene with all three enemies hunting the player and the ghost
// showing behind it: the second set loose, the third woken from its bed, none able to catch, and
// a fear meter that never kills. The player steps aside every 3 s so that the chases go on.
static void BM_GameFrameThreeEnemiesAndTheGhost(benchmark::State& state) {
    EscenaDeBanco e("enemy_bench", "scenes/Game.json", "Game");
    auto* segundo = e.w.FindObjectOfType<EN_EnemigoIlv>();
    segundo->Unchained = 1;
    e.frames(2);
    auto* miedo = e.w.FindObjectOfType<Fear>(true);
    auto* fantasma = e.w.FindObjectOfType<QuillerGhost>();
    miedo->fatalLevel = 1e9f;
    fantasma->hideTimerLow = fantasma->hideTimerHigh = 0.5f;
    EN_EnemigoBase* enemigos[] = {e.w.FindObjectOfType<EN_Enemigo>(), segundo, e.w.FindObjectOfType<EN_EnemigoHK>()};
    for (auto* en : enemigos) en->distanciaMinimaAtacar = 0;
    e.frames(60 * 3);
    e.w.FindObjectOfType<EN_EnemigoHK>()->UppWakeUp();
    eng::Transform* jugador = Objeto(e.w, "Player")->transform();
    e.frames(60 * 20);  // the first two patrol at 20 s; all three see the player
    int n = 0;
    for (auto _ : state) {
        if (++n % 180 == 0) jugador->setPosition({(n / 180) % 2 ? 4.0f : -4.0f, 0.95f, -8});
        e.w.Frame(1.0f / 60);
    }
    int persiguen = 0;
    for (auto* en : enemigos) persiguen += en->estadoActual() == EN_EnemigoBase::Estado::Persecucion;
    state.counters["chasing"] = persiguen;
    state.counters["ghost_shown"] = fantasma->show;
}
BENCHMARK(BM_GameFrameThreeEnemiesAndTheGhost)->Unit(benchmark::kMicrosecond);

// The frames of a catch: from the catch through the death scene's turn, zoom and black screen to
// the decision (3.25 s at 60 fps), per frame.
static void BM_CatchFrames(benchmark::State& state) {
    constexpr int kFrames = 195;
    for (auto _ : state) {
        state.PauseTiming();
        {
            EscenaDeBanco e("enemy_bench", "scenes/Game.json", "Game");
            e.frames(2);
            // The enemy a metre in front of the player, both facing each other: caught next frame.
            eng::Transform* jugador = Objeto(e.w, "Player")->transform();
            eng::SceneObject* enemigo = e.w.FindObjectOfType<EN_Enemigo>()->object();
            enemigo->transform()->SetPositionAndRotation(jugador->position() + glm::vec3(0, -0.95f, 1.0f),
                                                         eng::EulerToQuat({0, 180, 0}));
            state.ResumeTiming();
            e.frames(kFrames);
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_CatchFrames)->Unit(benchmark::kMillisecond)->Iterations(5);
