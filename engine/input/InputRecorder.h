// Records the input a player gives at the window as an input script (InputScript.h), so that
// `--script FILE --seed N` plays the same game again and a bug report is a script and a trace.
//
// The window hands each event to the recorder in place of InputState's Inject* call: the
// recorder queues it into the input as usual and keeps its script line. Stamp, called just
// before the frame that applies the queued events, writes those lines timed at that frame's
// script clock (the unscaled seconds the input script is timed on), so a replay with the same
// frame times applies every event in the same frame as the recorded run.
#pragma once

#include <cstdio>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace eng {

class InputRecorder {
public:
    // Creates or truncates the file; throws std::runtime_error naming the path and the reason
    // when it cannot be written. The header comment names the seed to replay it with.
    InputRecorder(const std::string& path, unsigned long long seed);
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    void Key(InputState& in, const std::string& name, bool down);
    void MouseMove(InputState& in, glm::vec2 position);
    void MouseDelta(InputState& in, glm::vec2 delta);
    void MouseButton(InputState& in, int button, bool down);
    void Wheel(InputState& in, float d);
    void Touch(InputState& in, int id, glm::vec2 position, TouchPhase phase);
    void Text(InputState& in, const std::string& utf8);
    void ReleaseAll(InputState& in);
    // The window's size in pixels, kept whenever it changes (the first time too): positions in
    // the script mean what they meant only on a screen of that size.
    void Screen(glm::ivec2 size);

    // Writes the lines kept since the last call at this script time (seconds), and flushes, so
    // a run that crashes keeps the input that led there.
    void Stamp(double scriptTime);

    const std::string& path() const { return path_; }

private:
    void keep(std::string line) { pending_.push_back(std::move(line)); }

    std::string path_;
    std::FILE* file_ = nullptr;
    bool failed_ = false;
    std::vector<std::string> pending_;
};

// The shortest text that reads back as exactly this float.
std::string ScriptNumber(float v);
// A script time: rounded down to the microsecond (never later than the frame it was stamped at,
// and still after the previous frame), with no trailing zeros.
std::string ScriptTime(double t);

}  // namespace eng
