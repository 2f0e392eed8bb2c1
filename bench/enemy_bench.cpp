// The enemies' per-frame costs: the sight's line of sight and view-angle test.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneFile.h"
#include "engine/core/World.h"
#include "engine/services/DataFolder.h"
#include "game/enemies/EN_Vision.h"
#include "tests/support/EscenaEnemigo.h"

namespace {

struct Casa {
    eng::World w;
    eng::BuiltObjects built;
    explicit Casa(const casa::Opciones& o) {
        eng::AudioSystem::SetOutput(eng::AudioOutput::Loopback);
        std::string data = std::filesystem::temp_directory_path().string() + "/enemy_bench_data";
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        eng::DataFolder::SetPath(data);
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
