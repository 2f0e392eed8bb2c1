// Frame time of a house-sized scene in Mesa's software renderer (llvmpipe) at 1280x720:
// about 2,000 mesh renderers, 8 lights, an interface of 50 elements. The GL context is an
// offscreen SDL window (EGL), so no display is needed.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/gl_context.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/services/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "game/interaction/DR_Dron.h"
#include "game/ui/VHS_Effect.h"
#include "tests/support/EscenaDeBanco.h"

namespace {

using bench_gl::context;
using bench_gl::kHeight;
using bench_gl::kWidth;

// Rooms on a 10 x 10 grid of 4 m cells: floor, walls and furniture, 2,000 static renderers in all.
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
        o->isStatic = true;  // a house's floors, walls and furniture, as the game scene marks them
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
    state.counters["draw_calls"] = rs.frameStats().drawCalls;
    state.counters["triangles"] = static_cast<double>(rs.frameStats().triangles);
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
// The game scene drawn in the benchmarks' window at 1280x720; null (the benchmark skipped) without GL.
std::unique_ptr<EscenaDeBanco> gameOnScreen(benchmark::State& state, const char* label) {
    eng::GLWindow* win = context();
    if (!win) {
        state.SkipWithError("no GL context");
        return nullptr;
    }
    win->MakeCurrent();
    auto e = std::make_unique<EscenaDeBanco>(label, "scenes/Game.json", "Game");
    eng::RenderSystem& rs = eng::RenderSystem::of(e->w);
    if (!rs.AttachGL()) {
        state.SkipWithError("GL 3.3 missing");
        return nullptr;
    }
    rs.SetScreenSize(kWidth, kHeight);
    return e;
}

void CarCameraFrame(benchmark::State& state) {
    std::unique_ptr<EscenaDeBanco> scene = gameOnScreen(state, "screen_bench");
    if (!scene) return;
    EscenaDeBanco& e = *scene;
    eng::RenderSystem& rs = eng::RenderSystem::of(e.w);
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

namespace {

// The walk through the ground floor: from the first room's start through the front door and the
// hall into the corridor, a look into the bedroom, the kitchen and the bathroom, to the corridor's
// end. Points of the body's centre; the view turns with each leg.
const std::vector<glm::vec3> kRoute = {{0, 0.95f, -8},     {0, 0.95f, 6},        {6, 0.95f, 6},     {10, 0.95f, -0.6f},
                                       {16, 0.95f, -0.6f}, {21, 0.95f, -0.2f},   {23.4f, 0.95f, 0}, {23.4f, 0.95f, -5},
                                       {23.4f, 0.95f, 0},  {22.4f, 0.95f, 0.2f}, {22.4f, 0.95f, 5}, {22.4f, 0.95f, 0},
                                       {30, 0.95f, 0},     {30, 0.95f, -4.5f},   {30, 0.95f, 0},    {35, 0.95f, 0}};
constexpr float kStride = 0.08f;  // metres per frame: a brisk walk that covers the route quickly

float routeLength() {
    float s = 0;
    for (size_t i = 1; i < kRoute.size(); ++i) s += glm::distance(kRoute[i - 1], kRoute[i]);
    return s;
}
int routeFrames() { return static_cast<int>(routeLength() / kStride); }

// Where the body stands and which way it faces (yaw in degrees) after s metres.
std::pair<glm::vec3, float> alongRoute(float s) {
    for (size_t i = 1; i < kRoute.size(); ++i) {
        glm::vec3 a = kRoute[i - 1], b = kRoute[i];
        float len = glm::distance(a, b);
        if (s <= len || i + 1 == kRoute.size()) {
            glm::vec3 d = (b - a) / len;
            return {a + d * std::min(s, len), glm::degrees(std::atan2(d.x, d.z))};
        }
        s -= len;
    }
    return {kRoute.back(), 0};
}

double percentile(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(q * (v.size() - 1) + 0.5))];
}

// One frame as the window shows it: the world's frame, the copy to the window, and the wait for
// the software renderer's threads. Milliseconds.
double timedFrame(eng::World& w, eng::GLWindow& win) {
    auto t0 = std::chrono::steady_clock::now();
    w.Frame(1 / 60.f);
    win.Present(w);
    glFinish();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// The floor under the game scene's frame: one quad over the whole screen, drawn with the Standard
// shader and as many of the scene's lights as an object there gets (every directional light and,
// up to the quality level's pixel light count, point lights in reach), with the scene's ambient
// light and fog; the same screen size, composition and copy to the window.
double floorFrameMs(eng::GLWindow& win, const eng::RenderSettings& settings, const std::vector<eng::Light*>& lights,
                    int pixelLights) {
    eng::World w;
    eng::RenderSystem& rs = eng::RenderSystem::of(w);
    if (!rs.AttachGL()) return 0;
    rs.SetScreenSize(kWidth, kHeight);
    rs.settings = settings;
    eng::SceneObject* cam = w.CreateObject("Camera");
    cam->setTag("MainCamera");
    auto* c = cam->AddComponent<eng::Camera>();
    c->fieldOfView = 60;
    // A quad 1 m ahead, wider and taller than the view there.
    eng::SceneObject* quad = w.CreateObject("Floor");
    quad->transform()->setPosition({0, 0, 1});
    quad->transform()->setLocalScale({4, 3, 1});
    quad->AddComponent<eng::MeshFilter>()->mesh = eng::Mesh::Primitive("quad");
    quad->AddComponent<eng::MeshRenderer>()->materials = {std::make_shared<eng::Material>("Standard")};
    int local = 0;
    for (eng::Light* l : lights) {
        if (l->type != eng::LightType::Directional && local++ >= pixelLights) continue;
        eng::SceneObject* o = w.CreateObject("Light");
        o->transform()->setPosition({-1.5f + local, 0.5f, 0.5f});
        o->transform()->setRotation(l->transform()->rotation());
        auto* copy = o->AddComponent<eng::Light>();
        copy->type = l->type;
        copy->color = l->color;
        copy->intensity = l->intensity;
        copy->range = 4;
        copy->spotAngle = 179;
    }
    for (int i = 0; i < 5; ++i) timedFrame(w, win);
    std::vector<double> ms;
    for (int i = 0; i < 120; ++i) ms.push_back(timedFrame(w, win));
    rs.DetachGL();
    return percentile(ms, 0.5);
}

// The game scene at 1280x720 in the window while the player walks the route above, one frame per
// iteration: median and 95th-percentile frame (ms), draw calls and triangles per frame, the floor
// frame measured in the same run (floor_ms) and the ratio of the median to it.
void GameSceneWalk(benchmark::State& state) {
    std::unique_ptr<EscenaDeBanco> scene = gameOnScreen(state, "walk_bench");
    if (!scene) return;
    EscenaDeBanco& e = *scene;
    eng::GLWindow* win = context();
    eng::RenderSystem& rs = eng::RenderSystem::of(e.w);
    if (auto* app = e.w.findSystem<eng::Application>()) app->setVSyncCount(0);
    eng::Transform* body = e.w.Find("Player")->transform();
    auto place = [&](float s) {
        auto [at, yaw] = alongRoute(s);
        body->setPosition(at);
        body->setEulerAngles({0, yaw, 0});
    };
    place(0);
    e.frames(3);  // uploads and shader compiles
    glFinish();
    std::vector<double> ms;
    double calls = 0, triangles = 0;
    float s = 0;
    for (auto _ : state) {
        place(s);
        s += kStride;
        ms.push_back(timedFrame(e.w, *win));
        eng::FrameStats f = rs.frameStats();
        calls += f.drawCalls;
        triangles += static_cast<double>(f.triangles);
    }
    std::vector<eng::Light*> lights;
    for (const auto& l : rs.lights())
        if (l && l->isActiveAndEnabled()) lights.push_back(l.get());
    const eng::RenderSettings settings = rs.settings;
    const int pixelLights = rs.quality.pixelLightCount();
    rs.DetachGL();
    if (ms.empty()) return;
    double median = percentile(ms, 0.5), floor = floorFrameMs(*win, settings, lights, pixelLights);
    state.counters["median_ms"] = median;
    state.counters["p95_ms"] = percentile(ms, 0.95);
    state.counters["draw_calls"] = calls / static_cast<double>(ms.size());
    state.counters["triangles"] = triangles / static_cast<double>(ms.size());
    state.counters["floor_ms"] = floor;
    state.counters["ratio"] = floor > 0 ? median / floor : 0;
    state.counters["walked_m"] = s;
}
BENCHMARK(GameSceneWalk)->Iterations(routeFrames())->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
