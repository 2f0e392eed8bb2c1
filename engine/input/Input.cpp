/*
 * Turns queued input events into the state that game code reads during a frame. The Inject calls
 * only append to a queue; BeginFrame clears the last frame's edges, drains the queue in order, and
 * then moves the smoothed axis values by the frame's time. Releases that arrive in the same frame
 * as their press are held back in the queue for the next frame, so code that polls once a frame
 * sees both. The queries read the result without changing it, except that GetAxisRaw remembers
 * which unknown axes it has warned about.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace eng {

// Smoothed values start again from 0. When two bindings share a name, the later one wins.
void InputState::setAxes(const std::vector<AxisBinding>& axes) {
    axes_.clear();
    axisValue_.clear();
    for (auto& a : axes) axes_[a.name] = a;
}

// The pointer goes into the touch list, so it is good only until BeginFrame or ReleaseAll changes
// that list.
const Touch* InputState::GetTouch(int index) const {
    if (index < 0 || index >= static_cast<int>(touches_.size())) return nullptr;
    return &touches_[index];
}

// The queue is searched from its newest event, so the latest queued place beats the one applied
// last frame.
glm::vec2 InputState::touchPosition(int id) const {
    for (auto q = queue_.rbegin(); q != queue_.rend(); ++q)
        if (q->kind == Queued::TouchEv && q->id == id) return q->v;
    for (const auto& t : touches_)
        if (t.fingerId == id) return t.position;
    return {0, 0};
}

// The kind is left alone, as a fresh event is a Key by default.
void InputState::InjectKey(const std::string& k, bool down) {
    Queued q;
    q.key = k;
    q.down = down;
    queue_.push_back(q);
}
void InputState::InjectMouseMove(glm::vec2 p) {
    Queued q;
    q.kind = Queued::MouseMove;
    q.v = p;
    queue_.push_back(q);
}
void InputState::InjectMouseDelta(glm::vec2 d) {
    Queued q;
    q.kind = Queued::MouseDelta;
    q.v = d;
    queue_.push_back(q);
}
void InputState::InjectMouseButton(int b, bool down) {
    Queued q;
    q.kind = Queued::MouseButton;
    q.id = b;
    q.down = down;
    queue_.push_back(q);
}
void InputState::InjectWheel(float d) {
    Queued q;
    q.kind = Queued::Wheel;
    q.v = {d, 0};
    queue_.push_back(q);
}
void InputState::InjectTouch(int id, glm::vec2 p, TouchPhase phase) {
    Queued q;
    q.kind = Queued::TouchEv;
    q.id = id;
    q.v = p;
    q.phase = phase;
    queue_.push_back(q);
}
void InputState::InjectText(const std::string& utf8) {
    Queued q;
    q.kind = Queued::Text;
    q.key = utf8;
    queue_.push_back(q);
}

// Acts at once instead of through the queue, and discards events still waiting there. Held keys
// show as released until the next BeginFrame. Axis values are kept and run back to 0 by gravity.
void InputState::ReleaseAll() {
    queue_.clear();
    for (auto& k : held_) up_.insert(k);
    held_.clear();
    for (int b = 0; b < 3; ++b) mouseHeld_[b] = false;
    touches_.clear();
}

// The order matters: edges are cleared before events set new ones, touches are aged before new
// touch events arrive, and axes come last because they read the keys held after the queue is
// drained.
void InputState::BeginFrame(float dt) {
    down_.clear();
    up_.clear();
    for (int b = 0; b < 3; ++b) mouseDown_[b] = mouseUp_[b] = false;
    mouseDelta_ = {0, 0};
    wheel_ = 0;
    text_.clear();
    // Touches that ended last frame are gone; the rest are stationary until moved.
    std::erase_if(touches_,
                  [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {0, 0};
    }
    // A key pressed and released before this frame still counts as one press this frame;
    // its release then lands in the next frame.
    // What waits for the next frame goes to a queue kept between frames (a deque allocates even
    // when empty).
    std::deque<Queued>& later = requeue_;
    later.clear();
    // What began in this frame, which decides whether a release has to wait for the next one.
    std::set<std::string> pressedNow;
    std::set<int> touchedNow;
    while (!queue_.empty()) {
        Queued q = queue_.front();
        queue_.pop_front();
        switch (q.kind) {
            case Queued::Key:
                if (q.down) {
                    // A repeated down for a key already held gives no new edge.
                    if (!held_.count(q.key)) down_.insert(q.key);
                    held_.insert(q.key);
                    pressedNow.insert(q.key);
                } else if (pressedNow.count(q.key)) {
                    // Queue down, up, down, up for one key and it counts as one press: both
                    // releases are put off, the next frame's first one lifts the key, and the
                    // second finds nothing held.
                    later.push_back(q);
                } else if (held_.erase(q.key)) {
                    up_.insert(q.key);
                }
                break;
            case Queued::MouseMove:
                // The first position known is where the pointer is, not a movement from 0, 0.
                if (mouseKnown_) mouseDelta_ += q.v - mouse_;
                mouse_ = q.v;
                mouseKnown_ = true;
                break;
            case Queued::MouseDelta:
                // Relative movement adds to the delta but leaves the pointer position alone.
                mouseDelta_ += q.v;
                break;
            case Queued::MouseButton:
                // Only three buttons are stored, so other numbers are dropped before they index
                // the arrays.
                if (q.id < 0 || q.id > 2) break;
                if (q.down) {
                    if (!mouseHeld_[q.id]) mouseDown_[q.id] = true;
                    mouseHeld_[q.id] = true;
                } else if (mouseDown_[q.id]) {
                    // The down edge was cleared at the start of the frame, so if it is set the
                    // press came in this same frame.
                    later.push_back(q);
                } else if (mouseHeld_[q.id]) {
                    mouseHeld_[q.id] = false;
                    mouseUp_[q.id] = true;
                }
                break;
            case Queued::Wheel:
                wheel_ += q.v.x;
                break;
            case Queued::TouchEv: {
                auto it =
                    std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == q.id; });
                if (q.phase == TouchPhase::Began) {
                    if (it != touches_.end()) break;  // already down
                    Touch t;
                    t.fingerId = q.id;
                    t.position = t.rawPosition = q.v;
                    t.phase = TouchPhase::Began;
                    touches_.push_back(t);
                    touchedNow.insert(q.id);
                } else if (it == touches_.end()) {
                    // A move or lift for a finger that is not down is ignored.
                    break;
                } else if (touchedNow.count(q.id) &&
                           (q.phase == TouchPhase::Ended || q.phase == TouchPhase::Canceled)) {
                    later.push_back(q);  // a touch lasts at least one frame
                } else {
                    // Several moves in one frame add up: from x 10 to 12 to 15 gives a delta of 5.
                    it->deltaPosition += q.v - it->position;
                    it->position = q.v;
                    // A finger that lands and moves in one frame still reports Began, though its
                    // position is the newest one.
                    if (it->phase != TouchPhase::Began || q.phase != TouchPhase::Moved) it->phase = q.phase;
                }
                break;
            }
            case Queued::Text:
                text_ += q.key;
                break;
        }
    }
    // The queue is empty by now, so the swap hands it the held-back events and leaves the spare
    // one empty for the next frame.
    queue_.swap(later);

    // Axes: keys move the value toward the target by sensitivity, back to 0 by gravity.
    for (auto& [name, a] : axes_) {
        if (!a.mouse.empty()) continue;
        float target = 0;
        // Opposite keys held together cancel to a target of 0, and the value then falls back by
        // gravity.
        if (GetKey(a.positive) || (!a.altPositive.empty() && GetKey(a.altPositive))) target += 1;
        if (GetKey(a.negative) || (!a.altNegative.empty() && GetKey(a.altNegative))) target -= 1;
        float& v = axisValue_[name];
        // With snap, a value of 0.6 jumps to 0 when the opposite key is pressed, instead of first
        // sliding back through the old side.
        if (a.snap && target != 0 && v * target < 0) v = 0;
        float rate = target != 0 ? a.sensitivity : a.gravity;
        float stepv = rate * dt;
        // The last step lands on the target and cannot overshoot: at 0.8 toward 1, with
        // sensitivity 3 and a frame of 0.1 s, the step of 0.3 covers the remaining 0.2.
        if (std::abs(target - v) <= stepv)
            v = target;
        else
            v += (target > v ? stepv : -stepv);
    }
}

float InputState::GetAxisRaw(const std::string& name) const {
    auto it = axes_.find(name);
    if (it == axes_.end()) {
        // The insert succeeds only the first time a name is seen, which limits the warning to one
        // per name.
        if (warned_.insert(name).second) Log::Warn("input: no axis '", name, "' in the project file");
        return 0;
    }
    const AxisBinding& a = it->second;
    float v = 0;
    if (!a.mouse.empty()) {
        // A mouse setting other than "x" or "y" reads the wheel.
        v = a.mouse == "x" ? mouseDelta_.x : a.mouse == "y" ? mouseDelta_.y : wheel_;
        v *= a.sensitivity;
    } else {
        if (GetKey(a.positive) || (!a.altPositive.empty() && GetKey(a.altPositive))) v += 1;
        if (GetKey(a.negative) || (!a.altNegative.empty() && GetKey(a.altNegative))) v -= 1;
    }
    return a.invert ? -v : v;
}

float InputState::GetAxis(const std::string& name) const {
    auto it = axes_.find(name);
    if (it == axes_.end() || !it->second.mouse.empty()) return GetAxisRaw(name);
    auto v = axisValue_.find(name);
    float x = v == axisValue_.end() ? 0 : v->second;
    // The dead zone applies to the smoothed value only: with dead at 0.1, a value of 0.05 reads as
    // 0. GetAxisRaw skips it.
    if (std::abs(x) < it->second.dead) x = 0;
    return it->second.invert ? -x : x;
}

}  // namespace eng
