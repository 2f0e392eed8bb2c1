/*
 * Passes window input on to the input state and writes the same events as script lines. Each event
 * method injects its event and keeps a line without a time; Stamp later puts one common time
 * before the kept lines, writes them and empties the list. Stamp therefore has to be called before
 * the frame that applies those events, or they would be replayed at the wrong time. Numbers and
 * text are spelled so that the script parser reads back the same values.
 */
#include "engine/input/InputRecorder.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/Log.h"

namespace eng {

// to_chars does not depend on the locale, so the decimal sign is a point everywhere. The buffer is
// ample for the shortest form of a float.
std::string ScriptNumber(float v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc{} ? std::string(buf, end) : "0";
}

std::string ScriptTime(double t) {
    // floor(t * 1e6) may land a hair below a whole microsecond that t was meant to be; a time
    // a little early still runs in the same frame, as the replay runs what is due by its end.
    long long us = static_cast<long long>(std::floor(t * 1e6));
    // Adding 1000000 keeps the leading zeros of the fraction: 50 microseconds becomes 1000050 and,
    // without its first digit, "000050". A time of 1.25 gives "1.250000" and is then trimmed to
    // "1.25".
    std::string s = std::to_string(us / 1000000) + "." + std::to_string(1000000 + us % 1000000).substr(1);
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

namespace {
// Typed text as the text verb reads it: a bare word when it is one, otherwise a JSON string
// (spaces, a lone '#', control characters), with '#' escaped so no part of it reads as a comment.
std::string textArgument(const std::string& s) {
    // A leading quote would make the text verb read JSON, and a lone '#' would read as a comment,
    // so neither may be written bare. Bytes of UTF-8 letters are above the space and pass.
    bool bare = !s.empty() && s[0] != '"' && s != "#";
    for (unsigned char c : s) bare &= c > ' ' && c != 0x7f;
    if (bare) return s;
    // Invalid UTF-8 is replaced, as the default handling would throw in the middle of a recording.
    std::string j = nlohmann::json(s).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::string out;
    for (char c : j) out += c == '#' ? std::string("\\u0023") : std::string(1, c);
    return out;
}
}  // namespace

InputRecorder::InputRecorder(const std::string& path, unsigned long long seed) : path_(path) {
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) throw std::runtime_error("cannot write the recording '" + path + "': " + std::strerror(errno));
    std::string head =
        "# Input recorded at the window. Replay: --script " + path + " --seed " + std::to_string(seed) + "\n";
    // Flushed at once so that a file that cannot be written is reported here and not at the first
    // Stamp.
    if (std::fputs(head.c_str(), file_) < 0 || std::fflush(file_) != 0) {
        // Read before fclose, which may change errno. The file is closed by hand because the
        // destructor does not run when a constructor throws.
        std::string why = std::strerror(errno);
        std::fclose(file_);
        file_ = nullptr;
        throw std::runtime_error("cannot write the recording '" + path + "': " + why);
    }
}

InputRecorder::~InputRecorder() {
    if (file_) std::fclose(file_);
}

void InputRecorder::Key(InputState& in, const std::string& name, bool down) {
    in.InjectKey(name, down);
    keep((down ? "key_down " : "key_up ") + name);
}

void InputRecorder::MouseMove(InputState& in, glm::vec2 p) {
    in.InjectMouseMove(p);
    keep("mouse_move " + ScriptNumber(p.x) + " " + ScriptNumber(p.y));
}

void InputRecorder::MouseDelta(InputState& in, glm::vec2 d) {
    in.InjectMouseDelta(d);
    keep("mouse_delta " + ScriptNumber(d.x) + " " + ScriptNumber(d.y));
}

void InputRecorder::MouseButton(InputState& in, int b, bool down) {
    in.InjectMouseButton(b, down);
    keep((down ? "mouse_down " : "mouse_up ") + std::to_string(b));
}

void InputRecorder::Wheel(InputState& in, float d) {
    in.InjectWheel(d);
    keep("wheel " + ScriptNumber(d));
}

void InputRecorder::Touch(InputState& in, int id, glm::vec2 p, TouchPhase phase) {
    in.InjectTouch(id, p, phase);
    std::string at = std::to_string(id) + " " + ScriptNumber(p.x) + " " + ScriptNumber(p.y);
    switch (phase) {
        case TouchPhase::Began:
            keep("touch_down " + at);
            break;
        // The script has no verb for a resting finger, so it is written as a move to the same
        // place.
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            keep("touch_move " + at);
            break;
        case TouchPhase::Ended:
            keep("touch_up " + at);
            break;
        case TouchPhase::Canceled:
            keep("touch_cancel " + at);
            break;
    }
}

void InputRecorder::Text(InputState& in, const std::string& utf8) {
    in.InjectText(utf8);
    // Empty text gets no line, because the text verb needs an argument.
    if (!utf8.empty()) keep("text " + textArgument(utf8));
}

void InputRecorder::ReleaseAll(InputState& in) {
    // This drops events queued before it. Its line follows theirs in the file, so a replay queues
    // and drops the same ones.
    in.ReleaseAll();
    keep("release_all");
}

void InputRecorder::Screen(glm::ivec2 size) { keep("screen " + std::to_string(size.x) + " " + std::to_string(size.y)); }

void InputRecorder::Stamp(double scriptTime) {
    if (pending_.empty()) return;
    // After a failed write nothing more is written, but the lines are still cleared below so that
    // they do not pile up for the rest of the run.
    if (file_ && !failed_) {
        const std::string t = ScriptTime(scriptTime) + " ";
        bool ok = true;
        // Lines sharing one time stay in the order they were given, and the script's stable sort
        // keeps that order on replay.
        for (const auto& l : pending_) ok &= std::fputs((t + l + "\n").c_str(), file_) >= 0;
        ok &= std::fflush(file_) == 0;
        if (!ok) {
            failed_ = true;
            Log::Error("recording '", path_, "': writing failed (", std::strerror(errno),
                       "); the rest is not recorded");
        }
    }
    pending_.clear();
}

}  // namespace eng
