// UI layout, hit tests and pointer dispatch over a screen of 500 elements.
#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UISystem.h"

namespace {
constexpr int kPanels = 20, kPerPanel = 25;  // 500 buttons, each with an image

// A world with one canvas, a grid of panels and a grid of buttons in each panel. The click
// listeners hold this object's address, so it must stay where it was built, as a local of the
// benchmark.
struct Screen {
    eng::World w;
    int clicks = 0;
    Screen() {
        eng::SceneObject* c = w.CreateObject("Canvas");
        c->AddComponent<eng::RectTransform>();
        c->AddComponent<eng::Canvas>();
        auto* scaler = c->AddComponent<eng::CanvasScaler>();
        scaler->uiScaleMode = eng::CanvasScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {1280, 720};
        for (int p = 0; p < kPanels; ++p) {
            std::string panelName = "Panel";
            panelName += std::to_string(p);
            eng::SceneObject* panel = w.CreateObject(panelName, c->transform());
            auto* prt = panel->AddComponent<eng::RectTransform>();
            prt->anchorMin = prt->anchorMax = {0, 0};
            prt->pivot = {0, 0};
            // Five columns and four rows of 256 x 180 fill the 1280 x 720 reference exactly. Panel
            // 7 is column 2, row 1, at (512, 180).
            prt->anchoredPosition = {static_cast<float>(p % 5) * 256, static_cast<float>(p / 5) * 180};
            prt->sizeDelta = {256, 180};
            panel->AddComponent<eng::CanvasGroup>();
            for (int i = 0; i < kPerPanel; ++i) {
                std::string name = "B";
                name += std::to_string(i);
                eng::SceneObject* b = w.CreateObject(name, panel->transform());
                auto* rt = b->AddComponent<eng::RectTransform>();
                // The integer division picks the row and the float division makes the fraction.
                // Button 7 spans 0.4 to 0.6 across and 0.2 to 0.4 up its panel, a cell of 51.2 x
                // 36.
                rt->anchorMin = {(i % 5) / 5.f, (i / 5) / 5.f};
                rt->anchorMax = {(i % 5 + 1) / 5.f, (i / 5 + 1) / 5.f};
                // Relative to the anchors, so a button is 4 units smaller than its cell each way
                // and leaves a gap where a point can miss it.
                rt->sizeDelta = {-4, -4};
                b->AddComponent<eng::Image>();
                b->AddComponent<eng::Button>()->onClick.AddListener([this](const eng::Value&) { ++clicks; });
            }
        }
        // One frame before any timing, so the first frame's work after creation stays out of the
        // measurements.
        w.Frame(1 / 60.f);
    }
    eng::UISystem& ui() { return w.system<eng::UISystem>(); }
};

// Spreads points over 1280 x 720 in a fixed order, so runs are comparable. The pair repeats only
// after 11520 steps; i = 40 gives (200.5, 680.5).
glm::vec2 pointFor(int64_t i) {
    return {static_cast<float>((i * 37) % 1280) + 0.5f, static_cast<float>((i * 53) % 720) + 0.5f};
}
}  // namespace

static void BM_UiLayout500(benchmark::State& state) {
    Screen s;
    for (auto _ : state) {
        s.ui().Rebuild();
        // Using the result keeps the compiler from dropping the work.
        benchmark::DoNotOptimize(s.ui().drawList().items.size());
    }
}
BENCHMARK(BM_UiLayout500);

static void BM_UiHitTest500(benchmark::State& state) {
    Screen s;
    int64_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(s.ui().Raycast(pointFor(i++)));
}
BENCHMARK(BM_UiHitTest500);

// A press and a release routed through hit tests, handler lookup, selection and the click.
static void BM_UiClickDispatch500(benchmark::State& state) {
    Screen s;
    int64_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(s.ui().ClickAt(pointFor(i++)));
    // Counts the clicks that reached a button, so a zero here would show that the dispatch hit
    // nothing.
    state.counters["clicks"] = s.clicks;
}
BENCHMARK(BM_UiClickDispatch500);

// Whole frames with two fingers down and moving over the buttons: layout and routing each frame.
static void BM_UiFrameTwoTouches500(benchmark::State& state) {
    Screen s;
    s.w.input().InjectTouch(1, {100, 100}, eng::TouchPhase::Began);
    s.w.input().InjectTouch(2, {900, 500}, eng::TouchPhase::Began);
    // Both touches begin in a frame of their own, before the loop sends moves for the same ids.
    s.w.Frame(1 / 60.f);
    int64_t i = 0;
    for (auto _ : state) {
        s.w.input().InjectTouch(1, pointFor(i), eng::TouchPhase::Moved);
        // Seven steps ahead puts the second finger 259 across and 371 up from the first, wrapped
        // at the edges, so the two never share a point.
        s.w.input().InjectTouch(2, pointFor(i + 7), eng::TouchPhase::Moved);
        s.w.Frame(1 / 60.f);
        ++i;
    }
}
BENCHMARK(BM_UiFrameTwoTouches500);
