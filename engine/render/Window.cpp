/*
 * Opens an SDL window with an OpenGL 3.3 core context, turns SDL's events into the world's input
 * and shows the composed frames. A static initializer at the end registers the backend functions
 * and two script verbs. openWindow creates the window, attaches the renderer and pumps events
 * once; windowFrame then presents, waits on the pacer and pumps again; closeWindow detaches the
 * renderer before the context goes. They share one Backend object. Input events pass through Feed,
 * which hands them to the recorder when there is one.
 */
#include "engine/render/Window.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <thread>

#include "engine/app/Runner.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputScript.h"
#include "engine/render/RenderSystem.h"
#include "engine/services/Preferences.h"

namespace eng {

struct GLWindow::State {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool fingerDown = false;  // the left button is down as finger 0
    bool relative = false;
    bool skipMotion = false;  // the first relative motion after locking is the pointer's warp
    // -2 is neither 0 nor 1, the values Present works out, so the first Present sets the interval.
    int swapInterval = -2;
    bool textInput = false;
    InputRecorder* recorder = nullptr;
    glm::ivec2 recordedSize{0};  // the size the recorder was last told of

    ~State() {
        // The context goes before the window it was made for. Either handle is null when Open
        // failed before making it.
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        // SDL's video stays up to the end of the process: quitting it unloads the GL driver,
        // which leaves the driver's own allocations without a module the leak checker can name.
    }
};

// Tries the fixed names, then F1 to F12, then plain letters and digits, and last SDL's own name in
// lower case. Both Enter keys give "return", so the input cannot tell them apart.
std::string KeyNameForSdl(int code) {
    switch (code) {
        case SDLK_RETURN: case SDLK_KP_ENTER: return "return";
        case SDLK_ESCAPE: return "escape";
        case SDLK_BACKSPACE: return "backspace";
        case SDLK_TAB: return "tab";
        case SDLK_SPACE: return "space";
        case SDLK_LSHIFT: return "left shift";
        case SDLK_RSHIFT: return "right shift";
        case SDLK_LCTRL: return "left ctrl";
        case SDLK_RCTRL: return "right ctrl";
        case SDLK_LALT: return "left alt";
        case SDLK_RALT: return "right alt";
        case SDLK_UP: return "up";
        case SDLK_DOWN: return "down";
        case SDLK_LEFT: return "left";
        case SDLK_RIGHT: return "right";
        case SDLK_DELETE: return "delete";
        default: break;
    }
    // SDL's codes for F1 to F12 are consecutive: SDLK_F11 - SDLK_F1 + 1 is 11, which gives "f11".
    if (code >= SDLK_F1 && code <= SDLK_F12) {
        std::string f = "f";
        f += std::to_string(code - SDLK_F1 + 1);
        return f;
    }
    if ((code >= 'a' && code <= 'z') || (code >= '0' && code <= '9')) return std::string(1, static_cast<char>(code));
    // SDL gives an empty name for a key it does not know; PumpEvents drops such keys.
    const char* n = SDL_GetKeyName(static_cast<SDL_Keycode>(code));
    std::string s = n ? n : "";
    // The name is UTF-8, and tolower is undefined for negative values, hence the unsigned char.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

namespace {
// The window's events into the input, through the recorder when one is listening.
struct Feed {
    InputState& in;
    // Not owned. With a recorder set, Feed injects nothing itself: the recorder receives the
    // InputState along with each event.
    InputRecorder* rec;
    void Key(const std::string& k, bool down) { rec ? rec->Key(in, k, down) : in.InjectKey(k, down); }
    void MouseMove(glm::vec2 p) { rec ? rec->MouseMove(in, p) : in.InjectMouseMove(p); }
    void MouseDelta(glm::vec2 d) { rec ? rec->MouseDelta(in, d) : in.InjectMouseDelta(d); }
    void MouseButton(int b, bool down) { rec ? rec->MouseButton(in, b, down) : in.InjectMouseButton(b, down); }
    void Wheel(float d) { rec ? rec->Wheel(in, d) : in.InjectWheel(d); }
    void Touch(int id, glm::vec2 p, TouchPhase ph) { rec ? rec->Touch(in, id, p, ph) : in.InjectTouch(id, p, ph); }
    void Text(const std::string& t) { rec ? rec->Text(in, t) : in.InjectText(t); }
    void ReleaseAll() { rec ? rec->ReleaseAll(in) : in.ReleaseAll(); }
};
}  // namespace

// Zeroing the size makes the next PumpEvents tell the new recorder the screen size, even if the
// window has not changed. The pointer is not owned and must stay valid until it is replaced or the
// window is gone.
void GLWindow::SetRecorder(InputRecorder* r) {
    s_->recorder = r;
    s_->recordedSize = {0, 0};
}

// An early return through fail destroys the half-made window in w, and State frees the handles it
// already holds.
std::unique_ptr<GLWindow> GLWindow::Open(const Options& o, std::string* error, bool offscreen) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<GLWindow> {
        if (error) *error = why;
        return nullptr;
    };
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<GLWindow> w(new GLWindow());
    w->s_ = std::make_unique<State>();
    State& s = *w->s_;
    // The video driver is picked only when SDL's video starts. Once it is up, offscreen changes
    // nothing for later windows.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(std::string("SDL video: ") + SDL_GetError());
        // One more hold on the GL library than the windows take, so closing the last window
        // does not unload the driver (see ~State).
        if (SDL_GL_LoadLibrary(nullptr) != 0) return fail(std::string("GL library: ") + SDL_GetError());
    }
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
    // A width or height of zero or less becomes 1.
    s.window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(o.width, 1),
                                std::max(o.height, 1), flags);
    if (!s.window) return fail(std::string("window: ") + SDL_GetError());
    s.context = SDL_GL_CreateContext(s.window);
    if (!s.context) return fail(std::string("OpenGL 3.3 core context: ") + SDL_GetError());
    // epoxy_gl_version asks the current context, so this has to come first. It returns ten times
    // the major version plus the minor: 3.3 is 33, 4.6 is 46.
    SDL_GL_MakeCurrent(s.window, s.context);
    if (epoxy_gl_version() < 33) return fail("OpenGL 3.3 is needed, " + std::to_string(epoxy_gl_version()) + " found");
    return w;
}

// Defined here because destroying the unique_ptr needs the complete State, which the header only
// declares.
GLWindow::~GLWindow() = default;

void GLWindow::MakeCurrent() { SDL_GL_MakeCurrent(s_->window, s_->context); }

glm::ivec2 GLWindow::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(s_->window, &w, &h);
    return {w, h};
}

// With a window of 1280 x 720 units drawn at 2560 x 1440 pixels the scale is 0.5, so asking for
// 1920 x 1080 pixels sets 960 x 540 units. A drawable side of 0 counts as 1 to avoid dividing by
// zero.
void GLWindow::Resize(glm::ivec2 pixels) {
    // The window is sized in its own units, which a high-density screen scales into pixels.
    glm::vec2 scale = glm::vec2(windowSize()) / glm::max(glm::vec2(drawableSize()), glm::vec2(1));
    glm::ivec2 units = glm::max(glm::ivec2(glm::round(glm::vec2(pixels) * scale)), glm::ivec2(1));
    SDL_SetWindowSize(s_->window, units.x, units.y);
}

glm::ivec2 GLWindow::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(s_->window, &w, &h);
    return {w, h};
}

// The desktop kind of full screen keeps the display's current resolution instead of switching its
// mode.
void GLWindow::SetFullScreen(bool on) {
    SDL_SetWindowFullscreen(s_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

// Asks SDL each time and keeps no copy, so PumpEvents can compare the wanted setting with what the
// window really has.
bool GLWindow::fullScreen() const {
    return (SDL_GetWindowFlags(s_->window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

// Works in two steps: it drains SDL's queue into the input, then brings the window in line with
// what the game asked for (cursor lock, full screen) and reports the resulting size. A close
// request does not cut the loop short; the remaining events are still handled.
bool GLWindow::PumpEvents(World& world) {
    State& s = *s_;
    InputState& in = world.input();
    Feed feed{in, s.recorder};
    DisplaySettings& d = RenderSystem::of(world).display;
    glm::ivec2 win = windowSize(), px = drawableSize();
    // SDL gives pointer positions in window units from the top left. In a window 720 units high
    // with a scale of 2, the point (100, 20) becomes (200, 1400). A side of 0 gives a scale of 1.
    // All events of one call share these values.
    glm::vec2 scale(win.x > 0 ? static_cast<float>(px.x) / win.x : 1, win.y > 0 ? static_cast<float>(px.y) / win.y : 1);
    // Pixels from the bottom left, in drawable pixels (high-DPI screens).
    auto toScreen = [&](int x, int y) { return glm::vec2(x * scale.x, (win.y - y) * scale.y); };

    // SDL sends SDL_TEXTINPUT only while text input is on. It is switched on once and stays on.
    if (!s.textInput) {
        SDL_StartTextInput();
        s.textInput = true;
    }
    bool keepOpen = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: keepOpen = false; break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) keepOpen = false;
                else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    // The release of a key held now would go to another window, and the key would
                    // stay down in the input.
                    feed.ReleaseAll();
                    // A game sent to the background may be killed there: pending preferences go out.
                    if (auto* p = world.findSystem<Preferences>()) p->Flush();
                }
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                if (auto* p = world.findSystem<Preferences>()) p->Flush();
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // SDL repeats the key-down event while a key is held; only the first one counts as
                // a press.
                if (e.key.repeat) break;
                bool down = e.type == SDL_KEYDOWN;
                SDL_Keycode k = e.key.keysym.sym;
                // The setting is changed along with the window, or the comparison near the end of
                // this method would switch it straight back. The key itself still reaches the
                // input.
                if (down && (k == SDLK_F11 || (k == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT)))) {
                    d.fullScreen = !fullScreen();
                    SetFullScreen(d.fullScreen);
                }
                std::string name = KeyNameForSdl(k);
                if (!name.empty()) feed.Key(name, down);
                break;
            }
            case SDL_TEXTINPUT: feed.Text(e.text.text); break;
            case SDL_MOUSEMOTION:
                if (s.relative && s.skipMotion) {
                    s.skipMotion = false;
                    break;
                }
                // SDL's y grows downwards, so it is negated: at a scale of 2 a motion of (3, 4)
                // becomes (6, -8).
                if (s.relative) feed.MouseDelta({e.motion.xrel * scale.x, -e.motion.yrel * scale.y});
                else feed.MouseMove(toScreen(e.motion.x, e.motion.y));
                if (s.fingerDown) feed.Touch(0, toScreen(e.motion.x, e.motion.y), TouchPhase::Moved);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                bool down = e.type == SDL_MOUSEBUTTONDOWN;
                // Left, right and middle become 0, 1 and 2. Other buttons are ignored.
                int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1
                        : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
                if (b < 0) break;
                // The position goes in first, so the press lands where the click was even if no
                // motion event preceded it.
                if (!s.relative) feed.MouseMove(toScreen(e.button.x, e.button.y));
                bool asFinger = b == 0 && d.mouseAsTouch && !s.relative;
                // As a finger the left button is not also a mouse button: the interface routes
                // both, and each press would count twice.
                if (!asFinger) feed.MouseButton(b, down);
                if (asFinger && down && !s.fingerDown) {
                    feed.Touch(0, toScreen(e.button.x, e.button.y), TouchPhase::Began);
                    s.fingerDown = true;
                } else if (b == 0 && !down && s.fingerDown) {
                    // This branch tests fingerDown and not asFinger, so a touch that has begun
                    // still ends if mouseAsTouch was switched off while the button was held.
                    feed.Touch(0, toScreen(e.button.x, e.button.y), TouchPhase::Ended);
                    s.fingerDown = false;
                }
                break;
            }
            case SDL_MOUSEWHEEL: feed.Wheel(static_cast<float>(e.wheel.y)); break;
            default: break;
        }
    }
    // The lock the game asked for is applied only when it differs from the actual mode. After a
    // refusal the two still differ, so the next call tries again.
    bool wantRelative = in.cursorLocked;
    if (wantRelative != s.relative) {
        // Relative mode can be refused (no pointer grab under some servers); the cursor then
        // stays free and absolute positions keep flowing.
        s.relative = SDL_SetRelativeMouseMode(wantRelative ? SDL_TRUE : SDL_FALSE) == 0 && wantRelative;
        if (s.relative) {
            // Locking warps the pointer; that jump is not the player turning.
            SDL_FlushEvent(SDL_MOUSEMOTION);
            // The flush drops motion already queued; the flag catches the first one that arrives
            // later.
            s.skipMotion = true;
        }
    }
    // A finger whose emulation was switched off (or whose cursor got locked) is lifted.
    if (s.fingerDown && (!d.mouseAsTouch || s.relative)) {
        feed.Touch(0, in.mousePosition(), TouchPhase::Canceled);
        s.fingerDown = false;
    }
    // The cursor shows only if the game wants it visible and it is not locked.
    SDL_ShowCursor(in.cursorVisible && !s.relative ? SDL_ENABLE : SDL_DISABLE);
    // Game code can change display.fullScreen at any time; this is where the window follows.
    if (d.fullScreen != fullScreen()) SetFullScreen(d.fullScreen);
    // Read again, because the events or a full-screen switch may have changed the size since the
    // start of the call.
    glm::ivec2 now = drawableSize();
    if (now.x != d.width || now.y != d.height) RenderSystem::of(world).SetScreenSize(now.x, now.y);
    // Runs on the first call after SetRecorder and then only when the size changes.
    if (s.recorder && now != s.recordedSize) {
        s.recorder->Screen(now);
        s.recordedSize = now;
    }
    return keepOpen;
}

// Does not make the context current itself; Open leaves it so, and a caller that switched contexts
// must call MakeCurrent first.
void GLWindow::Present(World& w) {
    RenderSystem& rs = RenderSystem::of(w);
    int interval = rs.display.vSyncCount > 0 ? 1 : 0;
    // SDL is called only when the interval changes, not on each frame.
    if (interval != s_->swapInterval) {
        SDL_GL_SetSwapInterval(interval);
        s_->swapInterval = interval;
    }
    glm::ivec2 px = drawableSize();
    rs.Present(px.x, px.y);
    SDL_GL_SwapWindow(s_->window);
}

namespace {
// A steady clock never runs backwards, so setting the system time cannot give a negative frame
// time.
double secondsNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

FramePacer::FramePacer() : last_(secondsNow()) {}

// At 50 frames per second a frame is due 0.02 s after the last one; if 0.013 s have passed, it
// sleeps about 0.007 s. With vertical sync on it does not sleep, since the buffer swap does the
// waiting.
double FramePacer::Next(int targetFrameRate, int vSyncCount) {
    if (targetFrameRate > 0 && vSyncCount == 0) {
        double due = last_ + 1.0 / targetFrameRate;
        double wait = due - secondsNow();
        if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
    double now = secondsNow();
    double dt = now - last_;
    // Takes the actual time and not the due time, so a late frame is not made up for by shorter
    // ones after it.
    last_ = now;
    // The lower bound keeps callers from getting a frame time of zero.
    return std::max(dt, 1e-4);
}

namespace {
// What the three backend functions share. The window is owned, the world is not.
struct Backend {
    std::unique_ptr<GLWindow> window;
    World* world = nullptr;
    FramePacer pacer;
};
Backend& backend() {
    static Backend b;
    return b;
}

// Open leaves the context current, which AttachGL relies on. On success the Backend keeps a
// pointer to w until closeWindow.
bool openWindow(World& w, const LaunchOptions&, InputRecorder* recorder) {
    std::string error;
    GLWindow::Options o;
    o.title = w.project().gameId;
    auto win = GLWindow::Open(o, &error);
    if (!win) {
        Log::Warn("window: ", error);
        return false;
    }
    RenderSystem& rs = RenderSystem::of(w);
    // The window is still a local here, so a failure closes it again and leaves the Backend as it
    // was.
    if (!rs.AttachGL()) return false;
    Backend& b = backend();
    b.window = std::move(win);
    b.window->SetRecorder(recorder);
    b.world = &w;
    // Runs after SetRecorder so that the recorder learns the size, and before the first frame so
    // that the world has the window's real size.
    b.window->PumpEvents(w);
    // Restarted last, so the time spent opening the window does not count towards the first frame.
    b.pacer = FramePacer();
    return true;
}

// Returns the frame time in seconds, or -1 when there is no window or closing was asked for. Next
// returns at least 0.0001, so the two cannot be confused.
double windowFrame(World& w) {
    Backend& b = backend();
    if (!b.window) return -1;
    b.window->Present(w);
    const DisplaySettings& d = RenderSystem::of(w).display;
    double dt = b.pacer.Next(d.targetFrameRate, d.vSyncCount);
    // Events are read after the wait, so the next frame works with input as recent as possible.
    if (!b.window->PumpEvents(w)) return -1;
    return dt;
}

// DetachGL has to run while the context still exists, so the window goes after it. Without an open
// window this does nothing.
void closeWindow() {
    Backend& b = backend();
    if (b.world)
        if (auto* rs = b.world->findSystem<RenderSystem>()) rs->DetachGL();
    b.window.reset();
    b.world = nullptr;
}

// A namespace-scope constant, so the lambda runs during static initialization and nothing has to
// call it.
const bool kRegistered = [] {
    SetWindowBackend({openWindow, windowFrame, closeWindow});
    RegisterVerb("screenshot", {1, 1, [](World& w, const ScriptCommand& c) {
                                    RenderSystem::of(w).RequestScreenshot(c.args[0]);
                                }});
    // Headless, the screen takes the size at once; a window is asked to, and its next events
    // bring the size it took.
    RegisterVerb("screen", {2, 2,
                            [](World& w, const ScriptCommand& c) {
                                // std::stoi throws if an argument does not start with a number.
                                glm::ivec2 size{std::stoi(c.args[0]), std::stoi(c.args[1])};
                                Backend& b = backend();
                                // A world other than the one shown in the window takes the
                                // headless path, even while a window is open.
                                if (b.window && b.world == &w)
                                    b.window->Resize(size);
                                else
                                    RenderSystem::of(w).SetScreenSize(size.x, size.y);
                            },
                            "ss"});
    return true;
}();
}  // namespace

}  // namespace eng
