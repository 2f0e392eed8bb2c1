// Frame time of a house-sized scene in Mesa's software renderer (llvmpipe) at 1280x720:
// about 2,000 mesh renderers, 8 lights, an interface of 50 elements. The GL context is an
// offscreen SDL window (EGL), so no display is needed.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <memory>

#include "bench/gl_context.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "game/interaction/DR_Dron.h"
#include "game/ui/VHS_Effect.h"
#include "tests/support/EscenaDeBanco.h"

namespace {

using bench_gl::context;
using bench_gl::kHeight;
using bench_gl::kWidth;

// Rooms on a 10 x 10 grid of 4 m cells: floor, walls and furniture, 2,000 renderers in all.
void buildHouse(eng::World& w, bool withInterface) {
    auto cube = eng::Mesh::Primitive("cube");
    auto sphere = eng::Mesh::Primitive("sphere");
    auto cylinder = eng::Mesh::Primitive("cylinder");
    std::vector<std::shared_ptr<eng::Material>> mats;
    for (int i = 0; i < 12; ++i) {
        auto m = std::make_shared<eng::Material>();
        m->color = {0.3f + 0.05f * i, 0.6f, 0.9f - 0.05f * i, 1};
        mats.push_back(m);
    }
    int made = 0;
    auto add = [&](const std::shared_ptr<eng::Mesh>& mesh, glm::vec3 pos, glm::vec3 scale) {
        eng::SceneObject* o = w.CreateObject("Part");
        o->transform()->setPosition(pos);
        o->transform()->setLocalScale(scale);
        o->AddComponent<eng::MeshFilter>()->mesh = mesh;
        o->AddComponent<eng::MeshRenderer>()->materials = {mats[made % mats.size()]};
        ++made;
    };
    for (int gx = 0; gx < 10; ++gx)
        for (int gz = 0; gz < 10; ++gz) {
            glm::vec3 c(gx * 4.0f - 20, 0, gz * 4.0f - 20);
            add(cube, c + glm::vec3(0, -0.05f, 0), {4, 0.1f, 4});
            add(cube, c + glm::vec3(0, 3, 0), {4, 0.1f, 4});
            add(cube, c + glm::vec3(-2, 1.5f, 0), {0.1f, 3, 4});
            add(cube, c + glm::vec3(0, 1.5f, -2), {4, 3, 0.1f});
            for (int k = 0; k < 16; ++k) {
                glm::vec3 p = c + glm::vec3(-1.5f + (k % 4), 0.3f + 0.2f * (k % 3), -1.5f + (k / 4));
                add(k % 3 == 0 ? sphere : k % 3 == 1 ? cylinder : cube, p, glm::vec3(0.3f));
            }
        }
    eng::SceneObject* cam = w.CreateObject("Camera");
    cam->setTag("MainCamera");
    cam->transform()->setPosition({0, 1.6f, -18});
    cam->AddComponent<eng::Camera>()->farClipPlane = 60;
    auto light = [&](eng::LightType t, glm::vec3 pos) {
        eng::SceneObject* o = w.CreateObject("Light");
        o->transform()->setPosition(pos);
        o->transform()->setEulerAngles({50, 30, 0});
        auto* l = o->AddComponent<eng::Light>();
        l->type = t;
        l->range = 8;
    };
    light(eng::LightType::Directional, {});
    for (int i = 0; i < 7; ++i) light(eng::LightType::Point, {i * 5.0f - 15, 2.5f, i * 4.0f - 12});

    if (!withInterface) return;
    eng::SceneObject* canvas = w.CreateObject("Canvas");
    canvas->AddComponent<eng::RectTransform>();
    canvas->AddComponent<eng::Canvas>();
    for (int i = 0; i < 50; ++i) {
        eng::SceneObject* o = w.CreateObject("Element", canvas->transform());
        auto* rt = o->AddComponent<eng::RectTransform>();
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->anchoredPosition = {40.0f + (i % 10) * 120, 40.0f + (i / 10) * 120};
        rt->sizeDelta = {100, 40};
        if (i % 2) {
            auto* t = o->AddComponent<eng::Text>();
            t->text = "Puerta " + std::to_string(i);
            t->fontSize = 18;
        } else {
            auto* img = o->AddComponent<eng::Image>();
            img->color = {0, 0, 0, 0.5f};
            img->type = eng::ImageType::Filled;
            img->fillAmount = 0.7f;
        }
    }
}

void HouseFrame(benchmark::State& state) {
    eng::GLWindow* win = context();
    if (!win) {
        state.SkipWithError("no GL context");
        return;
    }
    win->MakeCurrent();
    eng::World w;
    eng::RenderSystem& rs = eng::RenderSystem::of(w);
    if (!rs.AttachGL()) {
        state.SkipWithError("GL 3.3 missing");
        return;
    }
    rs.SetScreenSize(kWidth, kHeight);
    buildHouse(w, state.range(0) != 0);
    w.Frame(1 / 60.f);  // uploads and shader compiles
    glFinish();
    for (auto _ : state) {
        w.Frame(1 / 60.f);
        glFinish();  // the software renderer works in threads: count the whole frame
    }
    size_t drawn = 0;
    for (auto& r : rs.renderers()) drawn += r && r->isVisible();
    state.counters["renderers"] = static_cast<double>(rs.renderers().size());
    state.counters["visible"] = static_cast<double>(drawn);
    rs.DetachGL();
}
BENCHMARK(HouseFrame)->Arg(1)->Arg(0)->ArgName("interface")->Unit(benchmark::kMillisecond)->UseRealTime();

// The share of a frame that does not need GL: visibility of 2,000 renderers for one camera.
void HouseVisibilityHeadless(benchmark::State& state) {
    eng::World w;
    buildHouse(w, false);
    w.Frame(1 / 60.f);
    for (auto _ : state) w.Frame(1 / 60.f);
}
BENCHMARK(HouseVisibilityHeadless)->Unit(benchmark::kMillisecond);

// A frame of the game scene in the bedroom (Arg 0: the player's view), and the same while the toy
// car is driven with its camera through the worn-tape pass and its picture also drawn into the
// monitor over the view (Arg 1): the difference is what the car's camera, the screen pass and the
// render texture cost.
void CarCameraFrame(benchmark::State& state) {
    eng::GLWindow* win = context();
    if (!win) {
        state.SkipWithError("no GL context");
        return;
    }
    win->MakeCurrent();
    EscenaDeBanco e{"screen_bench", "scenes/Game.json", "Game"};
    eng::RenderSystem& rs = eng::RenderSystem::of(e.w);
    if (!rs.AttachGL()) {
        state.SkipWithError("GL 3.3 missing");
        return;
    }
    rs.SetScreenSize(kWidth, kHeight);
    e.frames(2);
    e.w.Find("Player")->transform()->setPosition({21.5f, 0.95f, -2.8f});
    auto* coche = e.w.FindObjectOfType<DR_Dron>();
    if (state.range(0) == 1) {
        coche->Interaccionar(Accion_Interaccion::Manejar, false);
        for (ST_Capturador* c : e.w.FindObjectsOfType<ST_Capturador>(true))
            if (c->camara && c->camara->transform()->IsChildOf(coche->transform()))
                c->transform()->parent()->object()->SetActive(true);
    }
    e.frames(3);  // uploads and shader compiles
    glFinish();
    for (auto _ : state) {
        e.w.Frame(1 / 60.f);
        glFinish();
    }
    state.counters["driving"] = coche->Usando();
    rs.DetachGL();
}
BENCHMARK(CarCameraFrame)->Arg(0)->Arg(1)->ArgName("car")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
