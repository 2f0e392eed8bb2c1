// The arcade's claw machine: a frame of the game scene drawn at 1280x720 from the player's view in
// front of the machine (Arg 0), and the same while the machine is in use (Arg 1): its own camera
// draws the view, the player's body is off, and the claw runs its cycle over and over.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "bench/gl_context.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "game/interaction/IT_Cartera.h"
#include "game/puzzles/PZ_3_Maquina.h"
#include "tests/support/EscenaDeBanco.h"

namespace {

void ClawMachineCameraFrame(benchmark::State& state) {
    eng::GLWindow* win = bench_gl::context();
    if (!win) {
        state.SkipWithError("no GL context");
        return;
    }
    win->MakeCurrent();
    EscenaDeBanco e{"arcade_bench", "scenes/Game.json", "Game"};
    eng::RenderSystem& rs = eng::RenderSystem::of(e.w);
    if (!rs.AttachGL()) {
        state.SkipWithError("GL 3.3 missing");
        return;
    }
    rs.SetScreenSize(bench_gl::kWidth, bench_gl::kHeight);
    e.frames(2);
    e.w.Find("Player")->transform()->setPosition({5.5f, 0.95f, 19.9f});
    e.frames(2);
    auto* maquina = e.w.FindObjectOfType<PZ_3_Maquina>();
    const bool enUso = state.range(0) == 1;
    if (enUso) {
        eng::SceneObject* plantilla = nullptr;
        for (auto* m : e.w.FindObjectsOfType<PZ_3_Moneda>(true)) plantilla = m->object();
        eng::SceneObject* moneda = e.w.Instantiate(plantilla, {5.5f, 1.6f, 19.9f}, glm::quat(1, 0, 0, 0));
        moneda->SetActive(true);
        e.frames(1);
        IT_Cartera::cartera->Asignar_ElementoEnCartera(moneda->GetComponent<PZ_3_Moneda>());
        maquina->Interaccionar(Accion_Interaccion::Recoger, false);
    }
    e.frames(3);  // uploads and shader compiles
    glFinish();
    int ciclos = 0;
    for (auto _ : state) {
        if (enUso && !maquina->ganchoOcupado) {
            maquina->Interaccionar(Accion_Interaccion::BajarGancho, false);
            ++ciclos;
        }
        e.w.Frame(1 / 60.f);
        glFinish();
    }
    state.counters["in_use"] = maquina->enUso;
    state.counters["cycles"] = ciclos;
    rs.DetachGL();
}
BENCHMARK(ClawMachineCameraFrame)->Arg(0)->Arg(1)->ArgName("machine")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
