// Timed routines: C++20 coroutines owned by a component.
//
//     eng::Routine IT_Puerta::Abrir() {
//         co_await eng::WaitSeconds(1.0f);   // scaled game time
//         co_await eng::NextFrame();
//     }
//     StartRoutine(Abrir());                 // runs at once up to its first wait
//
// A Routine is lazy: creating one runs nothing until a component starts it. Waits are resumed
// by the world in the frame slot the contract gives them (see World.h); a routine stops when its
// object is switched off or destroyed, and keeps running while only its component is off.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <string>

namespace eng {

// Something a routine can wait on: a scene load, an HTTP request.
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    bool isDone() const { return done_; }
    // [0, 1]
    float progress() const { return progress_; }
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }

protected:
    void setProgress(float p) { progress_ = p; }
    void finish() { done_ = true; }
    void fail(std::string why) { error_ = std::move(why); done_ = true; }

private:
    bool done_ = false;
    float progress_ = 0.0f;
    std::string error_;
};
using AsyncOp = std::shared_ptr<AsyncOperation>;

enum class WaitKind { None, Seconds, RealSeconds, Frame, FixedStep, EndOfFrame, Until, Operation, Routine };

struct RoutineState;

class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double deadline = 0;          // game time or real time, by kind
        long long mark = 0;           // frame, step or end-of-frame pass the wait was set in
        std::function<bool()> until;  // Until: resume when it holds
        AsyncOp op;
        std::weak_ptr<RoutineState> other;
        std::exception_ptr error;
        RoutineState* state = nullptr;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) { reset(); h_ = o.h_; o.h_ = nullptr; }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(h_); }
    Handle release() { Handle h = h_; h_ = nullptr; return h; }

private:
    explicit Routine(Handle h) : h_(h) {}
    void reset() { if (h_) h_.destroy(); h_ = nullptr; }
    Handle h_;
};

// A started routine. Stopping an empty or finished handle does nothing.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> s) : s_(std::move(s)) {}
    bool running() const;
    explicit operator bool() const { return running(); }
    const std::weak_ptr<RoutineState>& state() const { return s_; }

private:
    std::weak_ptr<RoutineState> s_;
};

namespace detail {
long long CurrentMark(WaitKind k);
double CurrentClock(WaitKind k);
// Starts a nested routine on the owner of the routine that is running now.
RoutineHandle StartNested(Routine r);

template <WaitKind K>
struct SimpleWait {
    double duration = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        auto& p = h.promise();
        p.wait = K;
        p.mark = CurrentMark(K);
        p.deadline = CurrentClock(K) + duration;
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Seconds of scaled game time; 0 resumes next frame. Never resumes while the time scale is 0.
inline detail::SimpleWait<WaitKind::Seconds> WaitSeconds(double s) { return {s}; }
// Seconds of unscaled time.
inline detail::SimpleWait<WaitKind::RealSeconds> WaitRealSeconds(double s) { return {s}; }
inline detail::SimpleWait<WaitKind::Frame> NextFrame() { return {0}; }
inline detail::SimpleWait<WaitKind::FixedStep> NextFixedStep() { return {0}; }
inline detail::SimpleWait<WaitKind::EndOfFrame> EndOfFrame() { return {0}; }

struct WaitUntil {
    std::function<bool()> cond;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = WaitKind::Until;
        h.promise().until = cond;
        h.promise().mark = detail::CurrentMark(WaitKind::Frame);
    }
    void await_resume() const noexcept {}
};
inline WaitUntil WaitWhile(std::function<bool()> cond) {
    return WaitUntil{[c = std::move(cond)] { return !c(); }};
}

// co_await an operation: resumes in the first routine pass after it is done.
struct WaitOperation {
    AsyncOp op;
    bool await_ready() const noexcept { return !op || op->isDone(); }
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = WaitKind::Operation;
        h.promise().op = op;
    }
    void await_resume() const noexcept {}
};
template <class Op>
WaitOperation Wait(const std::shared_ptr<Op>& op) { return WaitOperation{op}; }

// co_await another started routine: resumes as soon as it finishes.
struct WaitRoutine {
    RoutineHandle other;
    bool await_ready() const noexcept { return !other.running(); }
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = WaitKind::Routine;
        h.promise().other = other.state();
    }
    void await_resume() const noexcept {}
};
inline WaitRoutine Wait(const RoutineHandle& r) { return WaitRoutine{r}; }
// co_await Sub(): starts Sub on the same component and waits until it finishes.
inline WaitRoutine Wait(Routine r) { return WaitRoutine{detail::StartNested(std::move(r))}; }

}  // namespace eng
