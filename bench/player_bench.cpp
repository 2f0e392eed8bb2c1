// Frame cost of the first-person player in touch play, and of the look sensitivity that is
// saved every frame while its slider moves.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneFile.h"
#include "engine/core/World.h"
#include "engine/services/DataFolder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/player/FP_CameraLook.h"
#include "game/player/FP_Controller.h"
#include "game/player/FP_Input.h"
#include "game/player/FP_Joystick.h"
#include "tests/support/EscenaJugador.h"
#include "tests/support/TempFolder.h"

namespace {

struct Jugador {
    TempFolder data{"player-bench-data"};
    eng::World w;
    eng::BuiltObjects built;
    FP_Joystick* stick = nullptr;
    Jugador() {
        eng::AudioSystem::SetOutput(eng::AudioOutput::Loopback);
        eng::DataFolder::SetPath(data.str());
        w.LoadProject(BENCH_CONTENT_DIR);
        built = eng::BuildObjects(w, EscenaJugador(true, 400, -150), "bench.json", w.activeScene().handle);
        w.activateBuilt(built.roots);
        auto* o = w.CreateObject("joystick");
        o->AddComponent<eng::RectTransform>();
        stick = o->AddComponent<FP_Joystick>();
        stick->stick = w.CreateObject("knob", o->transform())->AddComponent<eng::RectTransform>();
        built.ids.at("player")->GetComponent<FP_Input>()->mobileInputs.moveJoystick = stick;
        for (int i = 0; i < 30; ++i) w.Frame(1.0f / 60);
    }
    ~Jugador() { eng::DataFolder::SetPath({}); }
    // The stick held forward: the body walks.
    void andar() {
        stick->pressed = true;
        stick->returningToCentre = false;
        stick->stick->anchoredPosition = {0, 65};
    }
    // Back to the start before the body walks off the floor.
    void frame() {
        eng::Transform* t = built.ids.at("player")->transform();
        if (t->position().z > 150 || t->position().y < -1) t->setPosition({0, 0.95f, -150});
        w.Frame(1.0f / 60);
    }
};

}  // namespace

// One 60 fps frame of a walking player: physics steps, ceiling rays, look, head bob, footsteps.
static void BM_PlayerWalkFrame(benchmark::State& state) {
    Jugador j;
    j.andar();
    for (auto _ : state) j.frame();
}
BENCHMARK(BM_PlayerWalkFrame)->Unit(benchmark::kMicrosecond);

// The same frame while the sensitivity slider moves every frame: each frame saves the store.
static void BM_PlayerFrameWithMovingSensitivity(benchmark::State& state) {
    Jugador j;
    auto* s = j.w.CreateObject("slider")->AddComponent<eng::Slider>();
    s->minValue = 0.5f;
    s->maxValue = 5;
    j.built.ids.at("player")->GetComponent<FP_CameraLook>()->sliderSens = s;
    j.w.Frame(1.0f / 60);
    j.andar();
    float v = 1;
    for (auto _ : state) {
        v = v > 4.5f ? 1 : v + 0.01f;
        s->setValue(v);
        j.frame();
    }
}
BENCHMARK(BM_PlayerFrameWithMovingSensitivity)->Unit(benchmark::kMicrosecond);
