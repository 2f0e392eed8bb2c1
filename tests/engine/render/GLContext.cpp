#include "GLContext.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace testgl {

namespace {
struct Context {
    std::unique_ptr<eng::GLWindow> window;
    std::string reason;
    pid_t xvfb = 0;

    void stopXvfb() {
        if (xvfb > 0) {
            kill(xvfb, SIGTERM);
            waitpid(xvfb, nullptr, 0);
            xvfb = 0;
        }
    }

    bool tryOpen(std::string& why) {
        eng::GLWindow::Options o;
        o.hidden = true;
        o.width = 64;
        o.height = 48;
        window = eng::GLWindow::Open(o, &why);
        return window != nullptr;
    }

    bool startXvfb(std::string& why) {
        for (int n = 90; n < 190; ++n) {
            std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
            std::string sock = "/tmp/.X11-unix/X" + std::to_string(n);
            struct stat st {};
            if (stat(lock.c_str(), &st) == 0 || stat(sock.c_str(), &st) == 0) continue;
            std::string display = ":" + std::to_string(n);
            pid_t pid = fork();
            if (pid < 0) break;
            if (pid == 0) {
                execlp("Xvfb", "Xvfb", display.c_str(), "-screen", "0", "320x240x24", "-nolisten", "tcp", "-noreset",
                       static_cast<char*>(nullptr));
                _exit(127);
            }
            for (int i = 0; i < 100; ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(30));
                int status = 0;
                if (waitpid(pid, &status, WNOHANG) == pid) { pid = 0; break; }
                if (stat(sock.c_str(), &st) == 0) {
                    xvfb = pid;
                    setenv("DISPLAY", display.c_str(), 1);
                    return true;
                }
            }
            if (pid > 0) { kill(pid, SIGTERM); waitpid(pid, nullptr, 0); }
        }
        why = "Xvfb could not be started";
        return false;
    }

    Context() {
        std::string offscreen = "not tried", x11;
        // GAME_TEST_GL=x11 goes straight to Xvfb (to check that path).
        const char* force = std::getenv("GAME_TEST_GL");
        bool onlyX11 = force && std::string(force) == "x11";
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (!onlyX11 && tryOpen(offscreen)) return;
        setenv("SDL_VIDEODRIVER", "x11", 1);
        if (startXvfb(x11) && tryOpen(x11)) return;
        reason = "no GL 3.3 context: offscreen driver: " + offscreen + "; Xvfb: " + x11;
    }
};

// Kept to the end of the process on purpose: closing the context unloads the GL driver, and
// the leak checker then reports the driver's own allocations without a module to blame.
Context& context() {
    static Context* c = [] {
        auto* made = new Context;
        std::atexit([] { context().stopXvfb(); });
        return made;
    }();
    return *c;
}
}  // namespace

eng::GLWindow* Window() { return context().window.get(); }
const std::string& Reason() { return context().reason; }

void RenderTest::SetUp() {
    if (!Window()) GTEST_SKIP() << Reason();
    Window()->MakeCurrent();
    world = std::make_unique<eng::World>();
    ASSERT_TRUE(rs().AttachGL());
    rs().SetScreenSize(kWidth, kHeight);
}

void RenderTest::TearDown() {
    if (world) rs().DetachGL();
    world.reset();
}

glm::u8vec4 PixelOf(const eng::Texture2D& t, int x, int y) {
    size_t i = (static_cast<size_t>(y) * t.width + x) * 4;
    return {t.pixels[i], t.pixels[i + 1], t.pixels[i + 2], t.pixels[i + 3]};
}

glm::u8vec4 RenderTest::ScreenPixel(int x, int y) {
    auto img = rs().ReadScreen();
    if (!img) {
        ADD_FAILURE() << "nothing was drawn";
        return {};
    }
    return PixelOf(*img, x, y);
}

}  // namespace testgl

// The system GL driver and the desktop bus keep allocations for the life of the process; they
// are not ours to free. Suppressed by module, so a leak in our code still fails the run.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\nleak:libgallium\nleak:libLLVM\nleak:libdbus-1.so\nleak:libGLX_mesa.so\n"
           "leak:libX11.so\nleak:libEGL_mesa.so\n";
}
