/*
 * Runs a game from the command line to an exit code: options are parsed, then the trace, input
 * script and recorder are prepared, the world is seeded and loaded, and the loop steps it until a
 * quit or a limit. The result is 2 for a bad command line, 3 for a script or content error, 1 for
 * another failure, and otherwise, after a run, the world's own exit code. A window is optional: it
 * comes through the installed backend, and without one the run goes on headless.
 */
#include "engine/app/Runner.h"

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <limits>
#include <memory>
#include <random>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputScript.h"

namespace eng {

namespace {
// A function-local static exists from its first use, so a backend can be installed even during
// static initialisation.
WindowBackend& backend() {
    static WindowBackend b;
    return b;
}
LaunchOptions& launch() {
    // Headless until a run opens a window: tests and tools never have one.
    static LaunchOptions o = [] {
        LaunchOptions d;
        d.headless = true;
        return d;
    }();
    return o;
}

const char* kUsage =
    "usage: game [options]\n"
    "  --headless          run without a window (fixed frame time)\n"
    "  --scene NAME        start in this scene of the project (default: the first)\n"
    "  --scene-file PATH   start in this scene file (content-relative)\n"
    "  --content DIR       the content folder (default: content)\n"
    "  --data-dir DIR      where preferences and save files live\n"
    "  --script PATH       replay an input script\n"
    "  --record PATH       write the input played at the window as an input script\n"
    "                      (the game then moves by fixed steps of --dt)\n"
    "  --trace PATH|-      write the trace as JSON lines ('-' for standard output)\n"
    "  --frames N          stop after N frames\n"
    "  --seconds S         stop after S seconds of run time\n"
    "  --dt S              frame time (default 1/60); with a window, fixed steps of S\n"
    "  --seed N            seed both random generators (default: a fresh seed, traced)\n"
    "  --screenshot PATH   write a PNG of the window\n"
    "  --screenshot-at S   ... at this run time (default 0)\n"
    "  --help, --version\n";

// Marks a bad command line, which RunGame answers with the usage text and exit code 2.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A non-negative finite number; NaN, infinities and out-of-range values are refused.
double number(const std::string& opt, const char* v) {
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it, so an old value would refuse a
    // good number.
    errno = 0;
    double d = std::strtod(v, &end);
    // end == v catches an empty or non-numeric value, *end trailing text such as '5x'.
    if (!end || *end || end == v) throw UsageError(opt + " takes a number, not '" + v + "'");
    if (errno == ERANGE || !std::isfinite(d)) throw UsageError(opt + " takes a finite number, not '" + v + "'");
    if (d < 0) throw UsageError(opt + " cannot be negative");
    return d;
}

// Parsed as an integer, not through a double, so large seeds keep every digit.
unsigned long long wholeNumber(const std::string& opt, const char* v, unsigned long long max) {
    const char* last = v + std::strlen(v);
    unsigned long long n = 0;
    auto [p, ec] = std::from_chars(v, last, n);
    // from_chars takes no sign for an unsigned type, so this check is here for the clearer
    // message.
    if (*v == '-') throw UsageError(opt + " cannot be negative");
    // Covers both overflow of n itself and a smaller max: --frames passes the largest long long,
    // which keeps its later cast in range.
    if (ec == std::errc::result_out_of_range || (ec == std::errc{} && p == last && n > max))
        throw UsageError(opt + " takes a whole number up to " + std::to_string(max) + ", not '" + v + "'");
    if (ec != std::errc{} || p != last) throw UsageError(opt + " takes a whole number, not '" + v + "'");
    return n;
}

// A seed no two runs share: every game plays out differently unless --seed pins it.
std::uint64_t freshSeed() {
    try {
        std::random_device device;
        // Two 32-bit draws fill the high and low halves of the seed.
        return (static_cast<std::uint64_t>(device()) << 32) ^ device();
    } catch (const std::exception&) {
        // No entropy source: the clock still differs from run to run.
        return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    }
}

LaunchOptions parse(int argc, char** argv, bool& exitNow) {
    LaunchOptions o;
    exitNow = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Advances i past the value, so the loop does not read it as an option. A value may begin
        // with a dash, as '--trace -' needs.
        auto value = [&]() -> const char* {
            if (i + 1 >= argc) throw UsageError(a + " needs a value");
            return argv[++i];
        };
        if (a == "--help" || a == "-h") { std::cout << kUsage; exitNow = true; return o; }
        else if (a == "--version") { std::cout << "game " << GAME_VERSION << "\n"; exitNow = true; return o; }
        else if (a == "--headless") o.headless = true;
        else if (a == "--scene") o.scene = value();
        else if (a == "--scene-file") o.sceneFile = value();
        else if (a == "--content") o.content = value();
        else if (a == "--data-dir") o.dataDir = value();
        else if (a == "--script") o.script = value();
        else if (a == "--record") o.record = value();
        else if (a == "--trace") o.trace = value();
        else if (a == "--frames") o.frames = static_cast<long long>(wholeNumber(a, value(), std::numeric_limits<long long>::max()));
        else if (a == "--seconds") o.seconds = number(a, value());
        else if (a == "--dt") {
            o.dt = number(a, value());
            o.fixedStep = true;
            // A zero step would never move the clock, so a --seconds limit would never be reached.
            if (o.dt <= 0 || o.dt > 1) throw UsageError("--dt takes a frame time in (0, 1] seconds");
        } else if (a == "--seed") { o.seed = wholeNumber(a, value(), std::numeric_limits<unsigned long long>::max()); o.seeded = true; }
        else if (a == "--screenshot") o.screenshot = value();
        else if (a == "--screenshot-at") o.screenshotAt = number(a, value());
        else throw UsageError("unknown option '" + a + "'");
    }
    // Checked after the loop so that the order of the options does not matter.
    if (!o.scene.empty() && !o.sceneFile.empty()) throw UsageError("--scene and --scene-file exclude each other");
    if (!o.record.empty() && o.headless) throw UsageError("--record records the window's input: not with --headless");
    return o;
}
}  // namespace

void SetWindowBackend(WindowBackend b) { backend() = std::move(b); }
const LaunchOptions& CurrentLaunchOptions() { return launch(); }

int RunGame(int argc, char** argv) {
    bool exitNow = false;
    try {
        launch() = parse(argc, argv, exitNow);
    } catch (const UsageError& e) {
        std::cerr << "game: " << e.what() << "\n" << kUsage;
        return 2;
    }
    if (exitNow) return 0;
    // A reference, so the headless flag changed further down is seen through opt too.
    const LaunchOptions& opt = launch();

    try {
        Trace::Open(opt.trace);
    } catch (const std::exception& e) {
        std::cerr << "game: " << e.what() << "\n";
        return 1;
    }

    InputScript script;
    if (!opt.script.empty()) {
        try {
            script = InputScript::Load(opt.script);
        } catch (const ScriptError& e) {
            std::cerr << "game: " << e.what() << "\n";
            return 3;
        }
    }

    // World and recorder get the same seed; the recorder is declared outside the world's block, so
    // it outlives the world.
    const std::uint64_t seed = opt.seeded ? opt.seed : freshSeed();
    std::unique_ptr<InputRecorder> recorder;
    if (!opt.record.empty()) {
        try {
            recorder = std::make_unique<InputRecorder>(opt.record, seed);
        } catch (const std::exception& e) {
            std::cerr << "game: " << e.what() << "\n";
            Trace::Close();
            return 1;
        }
    }

    int code = 0;
    {
        // Ends with its block, so after the loop the world is destroyed before the trace is
        // closed.
        World world;
        // Traced first, so that any run can be played again with --seed.
        world.Seed(seed);
        Trace::Record("seed", {{"seed", seed}, {"given", opt.seeded}});
        bool windowed = false;
        try {
            world.LoadProject(opt.content);
            if (!opt.headless) {
                const char* display = std::getenv("DISPLAY");
                const char* wayland = std::getenv("WAYLAND_DISPLAY");
                // An empty variable counts as unset; neither X11 nor Wayland then has a display to
                // offer.
                if ((!display || !*display) && (!wayland || !*wayland)) {
                    std::cerr << "game: no display found; running headless\n";
                } else if (!backend().open) {
                    std::cerr << "game: this build has no window; running headless\n";
                } else if (backend().open(world, opt, recorder.get())) {
                    windowed = true;
                } else {
                    std::cerr << "game: the window could not be opened; running headless\n";
                }
            }

            // Modules made from here on (audio output, renderer) see whether a window is open.
            launch().headless = !windowed;
            if (!opt.sceneFile.empty()) {
                world.LoadSceneFileNow(opt.sceneFile);
            } else {
                std::string scene = opt.scene;
                if (scene.empty()) {
                    if (world.project().scenes.empty()) throw ContentError(opt.content + "/project.json: no scenes listed");
                    scene = world.project().scenes[0];
                }
                // --scene has to name a scene of the project, while --scene-file above goes
                // without that check.
                if (world.project().sceneIndex(scene) < 0)
                    throw ContentError("no scene '" + scene + "' in " + opt.content + "/project.json");
                world.LoadSceneFileNow("scenes/" + scene + ".json", scene);
            }
        } catch (const ContentError& e) {
            std::cerr << "game: " << e.what() << "\n";
            Log::Error(e.what());
            Trace::Record("end", {{"frames", 0}, {"exit", 3}});
            Trace::Close();
            return 3;
        }

        // Failures in the loop set a code instead of returning, so the window is closed and the
        // end is still traced.
        try {
            double clock = 0;
            double dt = opt.dt;
            while (!world.quitRequested()) {
                // Negative limits mean no limit; --frames 0 runs no frame.
                if (opt.frames >= 0 && world.time().frameCount >= opt.frames) break;
                // The small margin absorbs rounding: sixty steps of 1/60 may add up to just under
                // 1, and --seconds 1 would otherwise run a 61st frame.
                if (opt.seconds >= 0 && clock + 1e-9 >= opt.seconds) break;
                // The window's events of this frame at the time the script's would run.
                if (recorder) recorder->Stamp(clock + dt);
                // Given the time at which the coming frame ends, before it runs: 0.6 at clock 0.5
                // with dt 0.1. The script may ask to quit, hence the check after it.
                script.RunDue(world, clock + dt);
                if (world.quitRequested()) break;
                world.Frame(static_cast<float>(dt));
                clock += dt;
                if (windowed) {
                    // The backend returns the real seconds of the frame, or a negative value to
                    // end the loop; unless steps are fixed, that time becomes the next frame's dt,
                    // so the first frame uses opt.dt.
                    double real = backend().frame(world);
                    if (real < 0) break;
                    // A recorded game moves by fixed steps, so that its replay is the same game;
                    // so does one given --dt, whose script then keeps to game time however slow
                    // the window is.
                    if (!recorder && !opt.fixedStep) dt = real;
                }
            }
            code = world.exitCode();
        } catch (const ContentError& e) {
            std::cerr << "game: " << e.what() << "\n";
            code = 3;
        } catch (const std::exception& e) {
            std::cerr << "game: " << e.what() << "\n";
            code = 1;
        }
        if (windowed && backend().close) backend().close();
        // Written inside the block because it reads the world.
        Trace::Record("end", {{"frames", world.time().frameCount}, {"time", world.time().time}, {"exit", code}});
    }
    Trace::Close();
    return code;
}

}  // namespace eng
