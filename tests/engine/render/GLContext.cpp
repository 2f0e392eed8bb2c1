#include "GLContext.h"

#include <poll.h>
#include <signal.h>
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

    // Xvfb picks a free display itself and reports it on a pipe (-displayfd), so test programs
    // running side by side never share or steal a server.
    bool startXvfb(std::string& why) {
        int fds[2];
        if (pipe(fds) != 0) { why = "no pipe for Xvfb"; return false; }
        pid_t pid = fork();
        if (pid < 0) { why = "cannot fork Xvfb"; return false; }
        if (pid == 0) {
            close(fds[0]);
            std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "320x240x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        while (number.find('\n') == std::string::npos && poll(&p, 1, 10000) > 0) {
            char buf[32];
            ssize_t n = read(fds[0], buf, sizeof buf);
            if (n <= 0) break;
            number.append(buf, static_cast<size_t>(n));
        }
        close(fds[0]);
        if (number.empty() || number.find('\n') == std::string::npos) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
            why = "Xvfb did not start (is it installed?)";
            return false;
        }
        xvfb = pid;
        setenv("DISPLAY", (":" + number.substr(0, number.find('\n'))).c_str(), 1);
        return true;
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

