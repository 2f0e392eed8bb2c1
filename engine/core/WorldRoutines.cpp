// Routines (started, resumed in their frame slot, stopped) and delayed calls by method name.
#include "engine/core/WorldRoutines.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng {

// The handle only watches the record, it does not keep it alive. Once the routine is done, or the
// world has dropped its record, this reads false.
bool RoutineHandle::running() const {
    auto s = s_.lock();
    return s && !s->done;
}

// ---- routines ----------------------------------------------------------------------------------
namespace detail {
// The count a wait is measured from. resumeRoutines asks for a count greater than this mark, so a
// wait begun in frame 7 is due in frame 8 at the earliest.
long long CurrentMark(WaitKind k) {
    World& w = World::current();
    switch (k) {
        case WaitKind::FixedStep:
            return w.time().fixedStepCount;
        case WaitKind::EndOfFrame:
            return -1;  // set by the world (see resumeRoutines)
        default:
            return w.time().frameCount;
    }
}
// A deadline must be built on the same clock that resumeRoutines later compares it with: real time
// for RealSeconds, the world's scaled time for the other kinds.
double CurrentClock(WaitKind k) {
    World& w = World::current();
    return k == WaitKind::RealSeconds ? w.time().realtimeSinceStartup : w.time().time;
}
// The nested routine gets the owner of the routine now running, so stopRoutines on that component
// reaches both. It carries an empty name, and a failure is logged as "(unnamed)".
RoutineHandle StartNested(Routine r) {
    World& w = World::current();
    Component* owner = w.runningRoutineOwner();
    assert(owner && "Wait(Routine) is only for use inside a running routine");
    return w.startRoutine(owner, std::move(r), {});
}
}  // namespace detail

// Runs the routine up to its first wait before returning, so a routine that never waits is already
// finished when the caller gets the handle. An invalid routine or a refused start gives an empty
// handle.
RoutineHandle World::startRoutine(Component* owner, Routine r, const std::string& name) {
    if (!r.valid()) return {};
    if (!owner || !owner->alive() || !owner->object_->activeInHierarchy_) {
        Log::Error(owner ? owner->object()->path() : std::string("?"),
                   ": a routine cannot start on a switched-off object");
        return {};
    }
    auto s = std::make_shared<RoutineState>();
    // The record takes over the coroutine frame here; finishRoutine is where it is destroyed.
    s->h = r.release();
    s->h.promise().state = s.get();
    s->owner = owner;
    s->ownerRaw = owner;
    s->object = owner->object_;
    s->name = name;
    s->seq = ++routineSeq_;
    // Listed before the first resume, so a stop issued from inside the routine's opening stretch
    // can find it.
    routines_.push_back(s);
    resumeOne(s);
    return RoutineHandle(s);
}

// Resumes can nest, as one routine may start another. The previous owner is therefore saved and
// put back, and a routine already executing is refused, since resuming it again would be
// undefined.
void World::resumeOne(const std::shared_ptr<RoutineState>& e) {
    if (e->done || e->running) return;
    Component* prev = runningOwner_;
    runningOwner_ = e->owner.get();
    e->running = true;
    auto& p = e->h.promise();
    // The old wait is wiped before resuming, so whatever the promise holds afterwards was set by
    // the new suspension.
    p.wait = WaitKind::None;
    p.until = nullptr;
    p.op.reset();
    p.other.reset();
    e->h.resume();
    e->running = false;
    runningOwner_ = prev;
    // The mark is the current pass number, so a routine that waits again during pass 5 is not due
    // until the number reaches 6.
    if (p.wait == WaitKind::EndOfFrame) p.mark = endOfFramePass_;
    // A stop asked for while the routine was executing takes effect here, once it has suspended
    // and its frame can be destroyed.
    if (e->stop || e->h.done()) finishRoutine(e);
}

void World::finishRoutine(const std::shared_ptr<RoutineState>& e) {
    if (e->done) return;
    // Set before the frame is destroyed: destructors of the routine's locals may call back into
    // the world, and a second finish must then return at once.
    e->done = true;
    bool stopped = e->stop;
    if (e->h) {
        if (!stopped && e->h.promise().error) {
            try {
                std::rethrow_exception(e->h.promise().error);
            } catch (const std::exception& ex) {
                Log::Error(e->owner ? e->owner->object()->path() : std::string("?"), ": routine ",
                           e->name.empty() ? std::string("(unnamed)") : e->name, " failed: ", ex.what());
            } catch (...) {
                Log::Error("a routine failed with an unknown error");
            }
        }
        e->h.destroy();
        e->h = nullptr;
    }
    if (stopped) return;  // a stopped routine does not wake the ones waiting for it
    // Moved out first, so the list cannot change under the loop while the resumed waiters run.
    auto waiters = std::move(e->waiters);
    for (auto& w : waiters)
        if (auto s = w.lock(); s && !s->done && !s->running && s->h.promise().wait == WaitKind::Routine) resumeOne(s);
}

void World::resumeRoutines(WaitKind phase) {
    // The count is taken up front, so routines started during this pass, which have already run
    // their first stretch, are not looked at again until the next one.
    const size_t n = routines_.size();
    for (size_t i = 0; i < n && i < routines_.size(); ++i) {
        // A copy of the pointer, because resuming can start routines and reallocate the vector.
        std::shared_ptr<RoutineState> e = routines_[i];
        if (e->done || e->running) continue;
        if (!e->owner) {  // destroyed this frame: it never runs again
            e->stop = true;
            finishRoutine(e);
            continue;
        }
        auto& p = e->h.promise();
        bool due = false;
        switch (p.wait) {
            case WaitKind::Seconds:
                // The small allowance absorbs rounding: with a deadline of 0.5, a clock at
                // 0.49999995 counts as there. The frame test makes a wait of 0 seconds last until
                // the next frame.
                due = phase == WaitKind::Frame && time_.frameCount > p.mark && time_.time + 1e-7 >= p.deadline;
                break;
            case WaitKind::RealSeconds:
                due = phase == WaitKind::Frame && time_.frameCount > p.mark &&
                      time_.realtimeSinceStartup + 1e-7 >= p.deadline;
                break;
            case WaitKind::Frame:
                due = phase == WaitKind::Frame && time_.frameCount > p.mark;
                break;
            case WaitKind::FixedStep:
                due = phase == WaitKind::FixedStep && time_.fixedStepCount > p.mark;
                break;
            case WaitKind::EndOfFrame:
                due = phase == WaitKind::EndOfFrame && endOfFramePass_ > p.mark;
                break;
            case WaitKind::Until:
                due = phase == WaitKind::Frame && time_.frameCount > p.mark && p.until && p.until();
                break;
            case WaitKind::Operation:
                // No frame mark is compared here, so an operation that is already done, or a null
                // one, lets the routine go on at the next Frame phase.
                due = phase == WaitKind::Frame && (!p.op || p.op->isDone());
                break;
            // The waiter enters the other routine's list once, and finishRoutine resumes it
            // directly when that routine ends by itself. If the other is already done or gone, the
            // waiter is due in the Frame phase.
            case WaitKind::Routine: {
                auto o = p.other.lock();
                if (!o || o->done)
                    due = phase == WaitKind::Frame;
                else if (std::none_of(o->waiters.begin(), o->waiters.end(), [&](auto& w) { return w.lock() == e; }))
                    o->waiters.push_back(e);
                break;
            }
            case WaitKind::None:
                break;
        }
        if (due) resumeOne(e);
    }
    // Finished records are removed only after the loop, which keeps the indexes above steady.
    std::erase_if(routines_, [](const std::shared_ptr<RoutineState>& r) { return r->done; });
}

// A routine that stops itself is still executing, so it is only flagged, and resumeOne finishes it
// at its next suspension. One that is waiting is finished immediately.
void World::stopRoutine(const RoutineHandle& h) {
    auto s = h.state().lock();
    if (!s || s->done) return;
    if (s->running) {
        s->stop = true;
        return;
    }
    s->stop = true;
    finishRoutine(s);
}

// A null name stops every routine of the owner. The raw pointer is compared so that routines still
// match when the owner's handle already reads empty.
void World::stopRoutines(Component* owner, const std::string* name) {
    for (size_t i = 0; i < routines_.size(); ++i) {
        auto s = routines_[i];
        if (s->done || s->ownerRaw != owner) continue;
        if (name && s->name != *name) continue;
        stopRoutine(RoutineHandle(s));
    }
}

void World::stopRoutinesOf(SceneObject* o) {
    for (size_t i = 0; i < routines_.size(); ++i) {
        auto s = routines_[i];
        if (!s->done && s->object == o) stopRoutine(RoutineHandle(s));
    }
}

void World::dropRoutinesOfTheDead() {
    // One sweep for everything destroyed in a pass: a routine or delayed call whose component is
    // gone reads an empty owner.
    for (size_t i = 0; i < routines_.size(); ++i) {
        auto s = routines_[i];
        if (!s->done && !s->owner) stopRoutine(RoutineHandle(s));
    }
    std::erase_if(invokes_, [](const InvokeEntry& e) { return !e.target; });
}

// Finished records stay in the list until the next resumeRoutines, so the list's size would count
// too many.
size_t World::runningRoutineCount() const {
    size_t n = 0;
    for (auto& r : routines_)
        if (!r->done) ++n;
    return n;
}

// ---- delayed calls -----------------------------------------------------------------------------
void World::invoke(Component* c, const std::string& method, float delay, float rate) {
    // Checked when the call is booked, which is why runInvokes uses the looked-up method without
    // testing it for null.
    const TypeInfo* t = c->typeInfo();
    if (!t || !t->findMethod(method)) {
        Log::Error(c->object()->path(), ": ", c->typeName(), " has no method '", method, "' to call later");
        return;
    }
    invokes_.push_back({Ref<Component>(c), method, time_.time + std::max(0.0f, delay), rate, ++invokeSeq_});
}

void World::cancelInvoke(Component* c, const std::string* method) {
    std::erase_if(invokes_, [&](const InvokeEntry& e) {
        Component* t = e.target.get();
        return (!t || t == c) && (!method || e.method == *method);
    });
}

bool World::isInvoking(const Component* c, const std::string& method) const {
    for (auto& e : invokes_)
        if (e.target.get() == c && e.method == method) return true;
    return false;
}

// Due calls are first noted by sequence number, because a called method may add or cancel entries
// and invalidate iterators. Calls booked meanwhile wait for the next run.
void World::runInvokes() {
    if (invokes_.empty()) return;
    std::vector<long long> due;
    for (auto& e : invokes_)
        if (time_.time + 1e-7 >= e.due) due.push_back(e.seq);
    for (long long seq : due) {
        auto it = std::find_if(invokes_.begin(), invokes_.end(), [seq](auto& e) { return e.seq == seq; });
        if (it == invokes_.end()) continue;  // cancelled by an earlier call
        Ref<Component> target = it->target;
        std::string method = it->method;
        // The next time is counted from the last due time, not from now, so the rhythm does not
        // drift: due at 1.0 with rate 0.5 and run at 1.02, it is next due at 1.5. The entry is
        // settled before the call, so the method can cancel its own repetition.
        if (it->rate > 0)
            it->due += it->rate;
        else
            invokes_.erase(it);
        Component* c = target.get();
        if (!c) continue;
        const MethodInfo* m = c->typeInfo()->findMethod(method);
        // Started under the method's name, so stopRoutines can find it by that name.
        if (m->isRoutine())
            c->StartRoutine(m->routine(c, Value()), method);
        else
            guarded(c, method.c_str(), [&] { m->call(c, Value()); });
    }
    std::erase_if(invokes_, [](const InvokeEntry& e) { return !e.target; });
}

}  // namespace eng
