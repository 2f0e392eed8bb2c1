// The game executable's main loop: options, content, the optional window, the frame loop,
// the input script and the trace. app/main.cpp only calls RunGame.
#pragma once

#include <functional>
#include <string>

namespace eng {

class World;
class InputRecorder;

struct LaunchOptions {
    bool headless = false;
    std::string scene, sceneFile, content = "content", dataDir, script, trace, record;
    long long frames = -1;   // -1: no limit
    double seconds = -1;     // -1: no limit
    double dt = 1.0 / 60.0;  // headless frame time; with a window, the fixed step when given
    bool fixedStep = false;  // --dt was given
    unsigned long long seed = 0;
    bool seeded = false;
    std::string screenshot;
    double screenshotAt = 0;
};

// A windowed front end (the renderer) registers itself here. open() returns false when no
// window can be made; frame() presents and returns the real frame time, or < 0 to quit.
// The recorder, when given, takes the window's input events (--record).
struct WindowBackend {
    std::function<bool(World&, const LaunchOptions&, InputRecorder*)> open;
    std::function<double(World&)> frame;
    std::function<void()> close;
};
void SetWindowBackend(WindowBackend b);

// Options of this run, for modules (data folder, screenshots).
const LaunchOptions& CurrentLaunchOptions();

// Exit codes: 0 done, 1 other failure, 2 usage error, 3 content error.
int RunGame(int argc, char** argv);

}  // namespace eng
