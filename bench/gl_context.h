// The one hidden GL window the rendering benchmarks draw into: an offscreen SDL window (EGL), so
// no display is needed. Null when the machine has no GL 3.3.
#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/render/Window.h"

namespace bench_gl {

constexpr int kWidth = 1280, kHeight = 720;

inline eng::GLWindow* context() {
    static std::unique_ptr<eng::GLWindow> w = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        eng::GLWindow::Options o;
        o.hidden = true;
        o.width = kWidth;
        o.height = kHeight;
        std::string error;
        return eng::GLWindow::Open(o, &error);
    }();
    return w.get();
}

}  // namespace bench_gl
