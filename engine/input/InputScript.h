// The input script: a text file with one command a line, "TIME VERB ARGS", '#' comments.
// TIME is seconds since start-up (unscaled), so a time-scale change does not stall the script.
//
//   0.5 key_down w            1.0 key_up w          2.0 key_tap space
//   0.1 mouse_move 640 360    0.1 mouse_delta 5 0   0.2 mouse_down 0     0.3 mouse_up 0
//   0.1 touch_down 1 100 200  0.2 touch_move 1 120 200                  0.3 touch_up 1
//   0.3 touch_up 1 125 200    0.3 touch_cancel 1    # where it lifts (default: where it is)
//   0.4 text hola             0.4 text "a JSON string: spaces, \u0023"    0.5 release_all
//                                                     # (every key, button and finger let go, as
//                                                     # when the window loses the focus)
//   1.0 ui_click Canvas/Panel/Jugar                   # the path may hold spaces
//   1.0 call Player FP_Controller.SetCrouch true      # optional argument: JSON value or #path
//   1.0 set Player FP_Controller.speed 3.5            # value in the scene-file form
//                                                     # (call and set: the path may hold spaces)
//   1.0 dump Player                                   # transform and fields to the trace (a path with spaces)
//   1.0 teleport Player 0 1 -8                        # world position (the path may hold spaces)
//   1.0 load Menu             1.0 timescale 0.5       9.0 quit
//   0.1 screen 1920 1080                              # the screen's size in pixels, as a recording
//                                                     # made at that size gives it (a window is
//                                                     # asked to take it)
//   12.0 include chapter1.txt                         # another script, its times from 12.0 on,
//                                                     # its path from this file's folder
// Modules add verbs with RegisterVerb. A bad line is an error naming the file and line, found
// when the script is loaded: times and numbers are finite (no nan, no inf), whole numbers fit an
// int, and set values are JSON.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace eng {

class World;

struct ScriptCommand {
    double time = 0;
    std::string verb;
    std::vector<std::string> args;  // split on spaces; key verbs keep the rest of the line as one
    std::string where;              // "file:line"
};

struct ScriptVerb {
    ScriptVerb() = default;
    ScriptVerb(int min, int max, std::function<void(World&, const ScriptCommand&)> r, std::string k = {})
        : minArgs(min), maxArgs(max), run(std::move(r)), kinds(std::move(k)) {}

    int minArgs = 0, maxArgs = 0;  // maxArgs -1: any
    std::function<void(World&, const ScriptCommand&)> run;
    // What each argument must be, checked at load, one letter per argument ('.' or missing:
    // anything): 'n' a finite number a float holds ('p': and not below 0), 'i' a whole number an
    // int holds, 's' a screen size in pixels (1 to kMaxScreenPixels), 'm' Component.member, 'j' a
    // JSON value, 'a' a call's argument (a #path, a JSON value that an int, a float or a text
    // holds, or a bare word).
    std::string kinds;
    // Either the first argument alone or all maxArgs of them (a finger with or without a place).
    bool firstOrAll = false;
};
void RegisterVerb(const std::string& name, ScriptVerb verb);
inline constexpr int kMaxScreenPixels = 16384;

class ScriptError : public std::runtime_error {
public:
    explicit ScriptError(const std::string& w) : std::runtime_error(w) {}
};

class InputScript {
public:
    // Throws ScriptError "file:line: ..." for a bad line.
    static InputScript Load(const std::string& path);
    static InputScript Parse(const std::string& text, const std::string& fileName);
    static constexpr int kMaxIncludeDepth = 8;

    // Runs every command whose time is <= now (call before each frame with the frame's time).
    void RunDue(World& w, double now);
    bool finished() const { return next_ >= commands_.size(); }
    const std::vector<ScriptCommand>& commands() const { return commands_; }

private:
    static InputScript Parse(const std::string& text, const std::string& fileName, int depth);
    std::vector<ScriptCommand> commands_;
    size_t next_ = 0;
};

}  // namespace eng
