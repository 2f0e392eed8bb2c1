// Input state for one frame: keys, mouse, named axes and touches.
//
// Sources (the input script, the window, tests) queue events with the Inject* calls; the world
// applies them at the start of each frame, so "down" and "up" edges last exactly one frame.
// Key names are lower case: "a".."z", "0".."9", "space", "escape", "return", "tab",
// "left shift", "right shift", "left ctrl", "up", "down", "left", "right", "f1".."f12".
#pragma once

#include <deque>
#include <glm/glm.hpp>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Project.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0};       // pixels, origin bottom left
    glm::vec2 deltaPosition{0};  // since last frame
    glm::vec2 rawPosition{0};    // where it began
    TouchPhase phase = TouchPhase::Began;
};

class InputState {
public:
    void setAxes(const std::vector<AxisBinding>& axes);

    // ---- queries (valid during a frame) ----
    bool GetKey(const std::string& k) const { return held_.count(k) > 0; }
    bool GetKeyDown(const std::string& k) const { return down_.count(k) > 0; }
    bool GetKeyUp(const std::string& k) const { return up_.count(k) > 0; }
    bool anyKey() const { return !held_.empty(); }
    bool anyKeyDown() const { return !down_.empty(); }
    // 0 left, 1 right, 2 middle
    bool GetMouseButton(int b) const { return b >= 0 && b < 3 && mouseHeld_[b]; }
    bool GetMouseButtonDown(int b) const { return b >= 0 && b < 3 && mouseDown_[b]; }
    bool GetMouseButtonUp(int b) const { return b >= 0 && b < 3 && mouseUp_[b]; }
    glm::vec2 mousePosition() const { return mouse_; }
    glm::vec2 mouseDelta() const { return mouseDelta_; }
    float mouseWheel() const { return wheel_; }
    // Smoothed toward the pressed direction by the axis's sensitivity and gravity; -1..1.
    // Mouse axes: movement this frame times sensitivity. Unknown axis: 0 with one warning.
    float GetAxis(const std::string& name) const;
    float GetAxisRaw(const std::string& name) const;
    const std::vector<Touch>& touches() const { return touches_; }
    // Where finger id is, counting the events queued for the next frame; 0, 0 for none.
    glm::vec2 touchPosition(int id) const;
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch* GetTouch(int index) const;
    // Text typed this frame (UTF-8), for input fields.
    const std::string& inputString() const { return text_; }
    bool cursorLocked = false;
    bool cursorVisible = true;

    // ---- sources ----
    void InjectKey(const std::string& k, bool down);
    void InjectMouseMove(glm::vec2 position);  // absolute, pixels
    void InjectMouseDelta(glm::vec2 delta);    // relative (locked cursor)
    void InjectMouseButton(int b, bool down);
    void InjectWheel(float d);
    void InjectTouch(int id, glm::vec2 position, TouchPhase phase);
    void InjectText(const std::string& utf8);
    // Drops every held key, button and touch (focus lost, scene reset in tests).
    void ReleaseAll();

    // Applies what was queued: called once at the start of a frame.
    void BeginFrame(float unscaledDt);

private:
    struct Queued {
        enum Kind { Key, MouseMove, MouseDelta, MouseButton, Wheel, TouchEv, Text } kind = Key;
        std::string key;
        bool down = false;
        int id = 0;
        glm::vec2 v{0};
        TouchPhase phase = TouchPhase::Began;
    };
    std::deque<Queued> queue_;
    std::deque<Queued> requeue_;  // storage of BeginFrame's
    std::set<std::string> held_, down_, up_;
    bool mouseHeld_[3]{}, mouseDown_[3]{}, mouseUp_[3]{};
    glm::vec2 mouse_{0}, mouseDelta_{0};
    bool mouseKnown_ = false;
    float wheel_ = 0;
    std::vector<Touch> touches_;
    std::string text_;
    std::map<std::string, AxisBinding> axes_;
    mutable std::map<std::string, float> axisValue_;
    mutable std::set<std::string> warned_;
};

}  // namespace eng
