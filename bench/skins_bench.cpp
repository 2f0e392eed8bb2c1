// The skins screen's frame cost in a real window (run under Xvfb: xvfb-run -a tools/bench Skins):
// the menu scene with the screen open, then with a skin's preview on its model in front of the
// preview's own camera. Each frame is the world's frame, the window's present and glFinish, so
// the software renderer's threads are counted whole. Without a display the benchmark is skipped.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/services/DataFolder.h"
#include "engine/ui/UISystem.h"
#include "tests/support/TempFolder.h"

namespace {
constexpr float kDt = 1.0f / 60;

eng::GLWindow* ventana() {
    static std::unique_ptr<eng::GLWindow> w = []() -> std::unique_ptr<eng::GLWindow> {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) return nullptr;
        eng::GLWindow::Options o;
        o.title = "skins bench";
        std::string error;
        return eng::GLWindow::Open(o, &error);
    }();
    return w.get();
}

void Click(eng::World& w, const std::string& path) {
    std::string error;
    if (!w.system<eng::UISystem>().ClickPath(path, error)) throw std::runtime_error(error);
}

void SkinsFrame(benchmark::State& state) {
    eng::GLWindow* win = ventana();
    if (!win) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    TempFolder data("skins-bench-data");
    eng::AudioSystem::SetOutput(eng::AudioOutput::Loopback);
    eng::DataFolder::SetPath(data.str());
    {
        win->MakeCurrent();
        eng::World w;
        w.LoadProject(BENCH_CONTENT_DIR);
        eng::RenderSystem& rs = eng::RenderSystem::of(w);
        if (!rs.AttachGL()) {
            state.SkipWithError("GL 3.3 missing");
            return;
        }
        glm::ivec2 px = win->drawableSize();
        rs.SetScreenSize(px.x, px.y);
        w.LoadSceneFileNow("scenes/Menu.json", "Menu");
        for (int i = 0; i < 10; ++i) w.Frame(kDt);
        Click(w, "Menu Canvas/Home Panel/Skins");
        if (state.range(0)) Click(w, "Skins Canvas/Section 1/Door 3");  // a skin of several stars
        for (int i = 0; i < 90; ++i) w.Frame(kDt);                      // the fades are over
        for (auto _ : state) {
            w.Frame(kDt);
            win->Present(w);
            glFinish();
        }
        rs.DetachGL();
    }
    eng::DataFolder::SetPath({});
}
BENCHMARK(SkinsFrame)->Arg(0)->Arg(1)->ArgName("preview")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
