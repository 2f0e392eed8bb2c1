/*
 * Drives coroutines on a component frame by frame and checks when each wait resumes and what stops
 * it. The fixture holds one World with one object and one Runner; a test starts a routine through
 * the runner, calls Frame with a fixed delta and reads what the body wrote. Bodies write through
 * pointers to the test's locals, so those must outlive the last frame that can resume the body.
 * The call log and the error count reach beyond a single test, so they are cleared or compared
 * with a value taken beforehand.
 */
#include <gtest/gtest.h>

#include "TestComponents.h"
#include "engine/core/Log.h"

using namespace eng;

namespace {
// The nearest float lies just above 1/60, so 60 of these add up to slightly more than 1.0 s.
// Counts such as 60 frames for one second rest on that.
constexpr float kDt = 1.0f / 60.0f;

class Routines : public ::testing::Test {
protected:
    void SetUp() override {
        Calls().clear();
        obj = w.CreateObject("runner");
        runner = obj->AddComponent<Runner>();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) w.Frame(kDt);
    }
    World w;
    SceneObject* obj = nullptr;
    Runner* runner = nullptr;
};

Routine Steps(std::vector<int>* out, long long* frameSeen) {
    out->push_back(1);
    co_await NextFrame();
    *frameSeen = World::current().time().frameCount;
    out->push_back(2);
    co_await WaitSeconds(1.0);
    out->push_back(3);
}
}  // namespace

TEST_F(Routines, StartRunsAtOnceToTheFirstWait) {
    std::vector<int> seen;
    long long frame = -1;
    // This frame brings the count to 1, so the resume in the next one must record 2.
    w.Frame(kDt);
    runner->StartRoutine(Steps(&seen, &frame));
    EXPECT_EQ(seen, (std::vector<int>{1}));
    w.Frame(kDt);
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    EXPECT_EQ(frame, 2);
}

TEST_F(Routines, CreatedWithoutStartingRunsNothing) {
    std::vector<int> seen;
    long long frame = -1;
    Routine r = Steps(&seen, &frame);
    frames(3);
    EXPECT_TRUE(seen.empty());
    // The first part of the body runs inside StartRoutine, so 1 is there without another frame.
    // The three frames before left the coroutine untouched.
    runner->StartRoutine(std::move(r));
    EXPECT_EQ(seen, (std::vector<int>{1}));
}

TEST_F(Routines, WaitSecondsFollowsTheTimeScale) {
    struct Case { float scale; int framesToResume; } cases[] = {{1.0f, 60}, {0.5f, 120}};
    for (auto c : cases) {
        // At scale 0.5 a frame adds 1/120 s of scaled time, so the same second takes 120 frames.
        w.time().timeScale = c.scale;
        bool done = false;
        // The flag comes in as a parameter, which the coroutine keeps a copy of. A capture would
        // stay in the closure object, and a suspended body must not outlive that.
        auto body = [](bool* d) -> Routine {
            co_await WaitSeconds(1.0);
            *d = true;
        };
        runner->StartRoutine(body(&done));
        frames(c.framesToResume - 1);
        EXPECT_FALSE(done) << "scale " << c.scale;
        w.Frame(kDt);
        EXPECT_TRUE(done) << "scale " << c.scale;
    }
}

TEST_F(Routines, TimeScaleZeroHoldsScaledWaitsButNotRealOrFrameWaits) {
    w.time().timeScale = 0;
    bool scaled = false, real = false, frame = false;
    auto s = [](bool* d) -> Routine { co_await WaitSeconds(0.1); *d = true; };
    auto r = [](bool* d) -> Routine { co_await WaitRealSeconds(0.1); *d = true; };
    auto f = [](bool* d) -> Routine { co_await NextFrame(); *d = true; };
    runner->StartRoutine(s(&scaled));
    runner->StartRoutine(r(&real));
    runner->StartRoutine(f(&frame));
    // 30 frames carry 0.5 s of unscaled time, well past the 0.1 s asked for, while scaled time
    // stands still.
    frames(30);
    EXPECT_FALSE(scaled);
    EXPECT_TRUE(real);
    EXPECT_TRUE(frame);
}

TEST_F(Routines, ZeroSecondsResumesNextFrame) {
    int resumedIn = -1;
    auto body = [](int* at) -> Routine {
        co_await WaitSeconds(0);
        *at = static_cast<int>(World::current().time().frameCount);
    };
    w.Frame(kDt);
    runner->StartRoutine(body(&resumedIn));
    // A wait of zero still suspends: the body must not run on inside StartRoutine.
    EXPECT_EQ(resumedIn, -1);
    w.Frame(kDt);
    EXPECT_EQ(resumedIn, 2);
}

TEST_F(Routines, StopByHandleNameAndAll) {
    int ticks[3] = {0, 0, 0};
    auto loop = [](int* t) -> Routine {
        for (;;) { ++*t; co_await NextFrame(); }
    };
    RoutineHandle a = runner->StartRoutine(loop(&ticks[0]));
    // Only this one has a name, so stopping "named" must leave the third loop running.
    runner->StartRoutine(loop(&ticks[1]), "named");
    runner->StartRoutine(loop(&ticks[2]));
    frames(2);
    runner->StopRoutine(a);
    runner->StopRoutine("named");
    frames(2);
    // One tick at the start plus one in each of two frames; the third loop gets two more and ends
    // at 5.
    EXPECT_EQ(ticks[0], 3);
    EXPECT_EQ(ticks[1], 3);
    EXPECT_EQ(ticks[2], 5);
    runner->StopAllRoutines();
    frames(2);
    EXPECT_EQ(ticks[2], 5);
    EXPECT_FALSE(a.running());
    runner->StopRoutine(a);                // stopping a finished handle does nothing
    runner->StopRoutine(RoutineHandle());  // nor does an empty one
}

TEST_F(Routines, ObjectSwitchedOffStopsThemComponentSwitchedOffDoesNot) {
    int ticks = 0;
    auto loop = [](int* t) -> Routine {
        for (;;) { ++*t; co_await NextFrame(); }
    };
    runner->StartRoutine(loop(&ticks));
    runner->setEnabled(false);
    frames(3);
    EXPECT_EQ(ticks, 4) << "a disabled component keeps its routines";
    obj->SetActive(false);
    obj->SetActive(true);
    frames(3);
    EXPECT_EQ(ticks, 4) << "switching the object off stopped them";
    // The component is still disabled here, yet it may start a routine, since only the object's
    // state counts.
    RoutineHandle h = runner->StartRoutine(loop(&ticks));
    obj->SetActive(false);
    EXPECT_FALSE(h.running());
    EXPECT_FALSE(runner->StartRoutine(loop(&ticks)).running()) << "refused on a switched-off object";
}

TEST_F(Routines, DestroyedOwnerStopsThemInTheSameFrame) {
    int ticks = 0;
    auto loop = [](int* t) -> Routine {
        for (;;) { ++*t; co_await NextFrame(); }
    };
    runner->StartRoutine(loop(&ticks));
    w.Destroy(obj);
    // The resume was due in the first of these frames, so the single tick comes from StartRoutine.
    frames(3);
    EXPECT_EQ(ticks, 1);
}

TEST_F(Routines, WaitForAnotherRoutineAndEndOfFrameAndFixedStep) {
    std::vector<std::string> log;
    auto child = [](std::vector<std::string>* l) -> Routine {
        l->push_back("child start");
        co_await WaitSeconds(0.05);
        l->push_back("child end");
    };
    // Captures child by reference, which holds because both closures live in the test until its
    // last frame.
    auto parent = [&](std::vector<std::string>* l) -> Routine {
        l->push_back("parent start");
        co_await Wait(child(l));
        l->push_back("parent after child");
        co_await EndOfFrame();
        l->push_back("end of frame");
        co_await NextFixedStep();
        l->push_back("fixed step");
    };
    runner->StartRoutine(parent(&log));
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start"}));
    // 0.05 s is three frames. In the third the child ends, the parent resumes and its end-of-frame
    // wait is met too, all in one Frame call.
    frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start", "child end", "parent after child",
                                             "end of frame"}));
    frames(2);
    EXPECT_EQ(log.back(), "fixed step");
}

TEST_F(Routines, WaitUntilAndWaitOperation) {
    bool flag = false, afterUntil = false, afterOp = false;
    struct Op : AsyncOperation {
        void done() { finish(); }
    };
    auto op = std::make_shared<Op>();
    auto a = [](bool* f, bool* out) -> Routine {
        // The predicate captures the pointer, not the value, so it sees the flag change between
        // frames.
        co_await WaitUntil{[f] { return *f; }};
        *out = true;
    };
    auto b = [](std::shared_ptr<Op> o, bool* out) -> Routine {
        co_await Wait(o);
        *out = true;
    };
    runner->StartRoutine(a(&flag, &afterUntil));
    runner->StartRoutine(b(op, &afterOp));
    frames(3);
    EXPECT_FALSE(afterUntil);
    EXPECT_FALSE(afterOp);
    flag = true;
    op->done();
    w.Frame(kDt);
    EXPECT_TRUE(afterUntil);
    EXPECT_TRUE(afterOp);
}

TEST_F(Routines, RoutineStoppingItselfIsSafe) {
    int steps = 0;
    auto body = [](Runner* r, int* s) -> Routine {
        ++*s;
        co_await NextFrame();
        ++*s;
        // Called while this very coroutine is running. Destroying a coroutine that is not
        // suspended is undefined behaviour, so the body has to get as far as its next wait before
        // it can go.
        r->StopAllRoutines();
        co_await NextFrame();
        ++*s;
    };
    runner->StartRoutine(body(runner, &steps));
    frames(3);
    EXPECT_EQ(steps, 2);
}

TEST_F(Routines, ExceptionInsideARoutineIsLoggedNotFatal) {
    auto body = []() -> Routine {
        co_await NextFrame();
        throw std::runtime_error("boom");
    };
    int before = Log::ErrorCount();
    runner->StartRoutine(body());
    frames(2);
    EXPECT_EQ(Log::ErrorCount(), before + 1);
    // The routine that threw must also leave the world's list, not stay there as running.
    EXPECT_EQ(w.runningRoutineCount(), 0u);
}

TEST_F(Routines, DelayedCallsByNameOnceRepeatingAndCancelled) {
    Recorder* r = obj->AddComponent<Recorder>();
    r->label = "d";
    Calls().clear();
    r->Invoke("Ping", 0.1f);
    r->InvokeRepeating("Ping", 0.5f, 0.25f);
    EXPECT_TRUE(r->IsInvoking("Ping"));
    for (int i = 0; i < 60; ++i) w.Frame(kDt);  // 1.0 s: once at 0.1, repeating at 0.5, 0.75, 1.0
    // One single call plus three repeats: both requests carry the same name, and neither replaces
    // the other.
    EXPECT_EQ(r->counter, 4);
    r->CancelInvoke("Ping");
    EXPECT_FALSE(r->IsInvoking("Ping"));
    for (int i = 0; i < 60; ++i) w.Frame(kDt);
    EXPECT_EQ(r->counter, 4);
    r->InvokeRepeating("Ping", 0.0f, 0.1f);
    w.Destroy(r);
    for (int i = 0; i < 30; ++i) w.Frame(kDt);  // cancelled with its component: must not touch freed memory
    int before = Log::ErrorCount();
    // No frame follows, so the unknown name has to be reported by Invoke itself.
    obj->AddComponent<Recorder>()->Invoke("NoSuchMethod", 0);
    EXPECT_EQ(Log::ErrorCount(), before + 1);
}
