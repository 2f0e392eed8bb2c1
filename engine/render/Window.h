// The game window: SDL2 with an OpenGL 3.3 core context (libepoxy), feeding the world's input.
//
// The executable opens it through the window backend registered by this module (RunGame calls
// it unless --headless or no display). Keys arrive as the lower-case names of Input.h; the mouse
// in pixels from the bottom left; relative motion while the cursor is locked; typed text for
// input fields; with DisplaySettings::mouseAsTouch the left button is finger 0 instead.
// F11 and alt+enter toggle full screen; closing the window ends the run.
#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>

namespace eng {

class World;
class InputRecorder;

class GLWindow {
public:
    struct Options {
        std::string title = "game";
        int width = 1280, height = 720;  // pixels
        bool hidden = false;             // tests: a context without anything on screen
        bool resizable = true;
    };
    // nullptr and a reason in error when SDL, the window or a 3.3 core context cannot be made.
    // offscreen: on SDL's offscreen driver (EGL), for drawing without a display.
    static std::unique_ptr<GLWindow> Open(const Options& o, std::string* error, bool offscreen = false);
    ~GLWindow();
    GLWindow(const GLWindow&) = delete;
    GLWindow& operator=(const GLWindow&) = delete;

    // Makes this window's context current (it is after Open).
    void MakeCurrent();
    // Handles the pending window events into w's input and display settings. False: close asked.
    bool PumpEvents(World& w);
    // From now on the events go to the input through this recorder (nullptr: straight).
    void SetRecorder(InputRecorder* r);
    // Copies the world's composed screen to the window and shows it; applies vsync.
    void Present(World& w);
    glm::ivec2 drawableSize() const;
    glm::ivec2 windowSize() const;
    // Asks for a drawable area of this many pixels (a full-screen window keeps its size).
    void Resize(glm::ivec2 pixels);
    void SetFullScreen(bool on);
    bool fullScreen() const;

private:
    GLWindow() = default;
    struct State;
    std::unique_ptr<State> s_;
};

// Paces the frames of a window: with vertical sync off and a target frame rate, each Next
// waits until 1/rate seconds have passed since the previous one.
class FramePacer {
public:
    FramePacer();
    // Waits as needed; returns the real seconds since the previous call (at least 0.1 ms).
    double Next(int targetFrameRate, int vSyncCount);

private:
    double last_;
};

// The engine's name of an SDL key code ("a", "space", "left shift", "f11"); empty for none.
std::string KeyNameForSdl(int sdlKeycode);

}  // namespace eng
