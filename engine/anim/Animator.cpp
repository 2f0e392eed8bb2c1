/*
 * Runs a controller's layered state machines and turns them into one pose per frame. Setters and
 * Play calls change parameters and LayerRun entries; Advance then moves each layer, collects
 * events, picks transitions, mixes the layers, runs the IK hooks and look-at on the result, and
 * sends the events last. State time is normalised: 1 is one full length of the state. built_ is
 * the controller the runtime arrays were made for; when the controller field differs from it,
 * ready and Advance rebuild before the arrays are used.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimSystem.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"

namespace eng {

ENG_ENUM(AnimatorUpdateMode, "Normal", "UnscaledTime");

ENG_REGISTER(Animator) {
    r.base<Component>();
    r.field("controller", &Animator::controller);
    r.field("speed", &Animator::speed);
    r.field("updateMode", &Animator::updateMode);
    r.field("keepStateOnDisable", &Animator::keepStateOnDisable);
    r.method("SetTrigger", &Animator::SetTrigger);
    r.method("ResetTrigger", &Animator::ResetTrigger);
    r.method("Rebind", &Animator::Rebind);
    // Play is overloaded, so the table gets the one-argument form.
    r.method("Play", &Animator::PlayState);
}

namespace {
// A very short looping state under a long frame must not call an event hundreds of times.
constexpr int kMaxEventRepeatsPerFrame = 16;

// Also works below zero: -0.25 gives 0.75, which lets a loop run backwards.
float fract(float x) { return x - std::floor(x); }

// Weights from game code: NaN reads as 0 so it cannot spread into the pose.
float clamp01(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }
}  // namespace

bool AnimatorStateInfo::IsName(const std::string& name) const {
    int h = eng::StringToHash(name);
    return h == shortNameHash || h == fullPathHash;
}

bool AnimatorStateInfo::IsTag(const std::string& tag) const { return eng::StringToHash(tag) == tagHash; }

std::string Animator::context() const { return (object() ? object()->path() : std::string("?")) + "/Animator"; }

void Animator::Awake() {
    // Only a head start: a controller that arrives later is built by ready or Advance.
    if (controller) build();
}

void Animator::OnEnable() {
    world().system<AnimSystem>().Add(this);
    // The reset waits until the animator is enabled again, so states and parameters can still be
    // read while it is off.
    if (needsReset_ && built_) resetRuntime();
    needsReset_ = false;
}

void Animator::OnDisable() {
    if (auto* s = world().findSystem<AnimSystem>()) s->Remove(this);
    if (!keepStateOnDisable) needsReset_ = true;
}

void Animator::OnDestroy() {
    if (auto* s = world().findSystem<AnimSystem>()) s->Remove(this);
}

void Animator::SetController(std::shared_ptr<AnimatorController> c) {
    controller = std::move(c);
    // Building starts all parameters and layers afresh, also when the same controller is given
    // again. With none, ready turns later calls away before they reach the old arrays.
    if (controller)
        build();
    else
        built_.reset();
}

bool Animator::ready(const char* what) const {
    if (!controller) {
        Log::Warn(context(), ": ", what, ": the animator has no controller");
        return false;
    }
    // The controller field can be assigned directly, so the change is noticed here. The const_cast
    // lets getters trigger the rebuild too, which resets parameters and states.
    if (built_ != controller) const_cast<Animator*>(this)->build();
    return true;
}

// The pointer goes stale with the next rebuild, as resetRuntime refills layers_.
const Animator::LayerRun* Animator::layerRun(int layer, const char* what) const {
    if (!ready(what)) return nullptr;
    if (layer < 0 || layer >= int(layers_.size())) {
        Log::Warn(context(), ": ", what, ": no layer ", layer);
        return nullptr;
    }
    return &layers_[size_t(layer)];
}

void Animator::build() {
    // Set first, since resetRuntime reads it. Holding the controller also keeps alive the events
    // and states that the runtime refers to.
    built_ = controller;
    const AnimatorController& c = *built_;
    mixer_.Bind(object(), context());
    for (const auto& l : c.layers)
        for (const auto& s : l.states)
            if (s.clip) mixer_.Prepare(*s.clip);
    headSlot_ = -1;
    if (!c.headBone.empty()) {
        // A negative slot means no head bone: the animator still runs, and applyLookAt does
        // nothing.
        headSlot_ = mixer_.EnsureRotationSlot(c.headBone);
        if (headSlot_ < 0) Log::Warn(context(), ": head bone '", c.headBone, "' is not under '", object()->path(), "'");
    }
    resetRuntime();
}

void Animator::resetRuntime() {
    const AnimatorController& c = *built_;
    // The three arrays run parallel to the parameter list, so one index fits all of them and the
    // declared type tells which to read. Triggers live in bools_.
    floats_.assign(c.parameters.size(), 0);
    ints_.assign(c.parameters.size(), 0);
    bools_.assign(c.parameters.size(), false);
    for (size_t i = 0; i < c.parameters.size(); ++i) {
        floats_[i] = c.parameters[i].defaultFloat;
        ints_[i] = c.parameters[i].defaultInt;
        bools_[i] = c.parameters[i].defaultBool;
    }
    layers_.assign(c.layers.size(), LayerRun{});
    layerWeights_.assign(c.layers.size(), 1.0f);
    for (size_t i = 0; i < c.layers.size(); ++i) {
        layers_[i].current = c.layers[i].defaultState;
        // The base layer is at full weight, whatever the controller says.
        layerWeights_[i] = i == 0 ? 1.0f : c.layers[i].weight;
    }
    // The entries point into the events of a controller that may just have been replaced.
    pending_.clear();
}

int Animator::paramIndex(const std::string& name, AnimatorParameterType type, bool reading, const char* what) const {
    // Each failure warns and gives -1, so setters skip the write and getters return 0 or false.
    if (!ready(what)) return -1;
    int i = built_->FindParameter(name);
    if (i < 0) {
        Log::Warn(context(), ": ", what, ": no parameter '", name, "'");
        return -1;
    }
    AnimatorParameterType t = built_->parameters[size_t(i)].type;
    // GetBool also reads a trigger; writes must match the declared type.
    bool ok = t == type || (reading && type == AnimatorParameterType::Bool && t == AnimatorParameterType::Trigger);
    if (!ok) {
        Log::Warn(context(), ": ", what, ": parameter '", name, "' has another type");
        return -1;
    }
    return i;
}

void Animator::SetFloat(const std::string& name, float v) {
    if (int i = paramIndex(name, AnimatorParameterType::Float, false, "SetFloat"); i >= 0) floats_[size_t(i)] = v;
}
void Animator::SetInteger(const std::string& name, int v) {
    if (int i = paramIndex(name, AnimatorParameterType::Int, false, "SetInteger"); i >= 0) ints_[size_t(i)] = v;
}
void Animator::SetBool(const std::string& name, bool v) {
    if (int i = paramIndex(name, AnimatorParameterType::Bool, false, "SetBool"); i >= 0) bools_[size_t(i)] = v;
}
void Animator::SetTrigger(const std::string& name) {
    // A trigger stays set until a transition that tests it starts or ResetTrigger clears it, so
    // one set during a fade is kept for afterwards.
    if (int i = paramIndex(name, AnimatorParameterType::Trigger, false, "SetTrigger"); i >= 0) bools_[size_t(i)] = true;
}
void Animator::ResetTrigger(const std::string& name) {
    if (int i = paramIndex(name, AnimatorParameterType::Trigger, false, "ResetTrigger"); i >= 0)
        bools_[size_t(i)] = false;
}
float Animator::GetFloat(const std::string& name) const {
    int i = paramIndex(name, AnimatorParameterType::Float, true, "GetFloat");
    return i >= 0 ? floats_[size_t(i)] : 0.0f;
}
int Animator::GetInteger(const std::string& name) const {
    int i = paramIndex(name, AnimatorParameterType::Int, true, "GetInteger");
    return i >= 0 ? ints_[size_t(i)] : 0;
}
bool Animator::GetBool(const std::string& name) const {
    int i = paramIndex(name, AnimatorParameterType::Bool, true, "GetBool");
    return i >= 0 && bools_[size_t(i)];
}
bool Animator::HasParameter(const std::string& name) const {
    return controller && controller->FindParameter(name) >= 0;
}

int Animator::resolveLayer(const std::string& state, int layer, int* stateIndex) const {
    // Layer -1 searches from the base layer up and takes the first that has the state. Callers
    // must have passed ready, as built_ is read unchecked.
    if (layer >= int(built_->layers.size()) || layer < -1) return -1;
    if (layer >= 0) {
        *stateIndex = built_->FindState(layer, state);
        return *stateIndex >= 0 ? layer : -1;
    }
    for (int l = 0; l < int(built_->layers.size()); ++l) {
        *stateIndex = built_->FindState(l, state);
        if (*stateIndex >= 0) return l;
    }
    return -1;
}

void Animator::PlayState(const std::string& state) { Play(state); }

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
    if (!ready("Play")) return;
    int st = -1;
    int l = resolveLayer(state, layer, &st);
    if (l < 0) {
        Log::Warn(context(), ": Play: no state '", state, "'", layer >= 0 ? " in layer " + std::to_string(layer) : "");
        return;
    }
    playIndex(l, st, normalizedTime);
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
    if (!ready("Play")) return;
    for (int l = 0; l < int(built_->layers.size()); ++l) {
        // A negative layer lets all layers be tried; the first match wins.
        if (layer >= 0 && l != layer) continue;
        int st = built_->FindStateByHash(l, stateHash);
        if (st >= 0) {
            playIndex(l, st, normalizedTime);
            return;
        }
    }
    Log::Warn(context(), ": Play: no state with hash ", stateHash);
}

void Animator::playIndex(int layer, int state, float normalizedTime) {
    LayerRun& L = layers_[size_t(layer)];
    // Minus infinity asks for no particular start time: a state already current or being faded to
    // goes on undisturbed. If it is current while a fade to another state runs, the fade is
    // dropped and its own time kept.
    if (std::isinf(normalizedTime) && normalizedTime < 0) {
        if (L.next == state) return;
        if (L.current == state) {
            L.next = -1;
            return;
        }
        enterState(layer, state, 0);
        return;
    }
    // NaN and plus infinity cannot serve as a time and start the state at 0.
    enterState(layer, state, std::isfinite(normalizedTime) ? normalizedTime : 0.0f);
}

void Animator::CrossFade(const std::string& state, float duration, int layer, float normalizedTimeOffset) {
    if (!ready("CrossFade")) return;
    int st = -1;
    int l = resolveLayer(state, layer, &st);
    if (l < 0) {
        Log::Warn(context(), ": CrossFade: no state '", state, "'");
        return;
    }
    LayerRun& L = layers_[size_t(l)];
    bool fromCurrent = std::isinf(normalizedTimeOffset) && normalizedTimeOffset < 0;
    float offset = std::isfinite(normalizedTimeOffset) ? normalizedTimeOffset : 0.0f;
    // Same rule as in playIndex: a state that is already running is not started again.
    if (fromCurrent) {
        if (L.next == st) return;
        if (L.current == st) {
            L.next = -1;
            return;
        }
    }
    // Zero, negative and NaN durations cut straight over, which keeps fadeDuration above 0 for the
    // division in Advance.
    if (!(duration > 0)) {
        enterState(l, st, offset);
        return;
    }
    // current stays the source, so a new fade replaces the target of a running one and counts from
    // 0 again. The target becomes current only when Advance finishes the fade.
    L.next = st;
    L.nextTime = offset;
    L.nextEntered = true;
    L.fadeElapsed = 0;
    L.fadeDuration = duration;
}

void Animator::Rebind() {
    if (!ready("Rebind")) return;
    // The rest pose is put back before build binds the mixer again; build also resets parameters
    // and layers.
    mixer_.RestoreRest();
    build();
}

void Animator::enterState(int layer, int state, float normalizedTime) {
    LayerRun& L = layers_[size_t(layer)];
    L.current = state;
    L.time = normalizedTime;
    // Makes the next advance include events lying exactly on the start time.
    L.entered = true;
    // A hard entry also ends any fade that is running.
    L.next = -1;
    traceState(layer);
}

void Animator::traceState(int layer) const {
    // Leaves before the object path is put together, so a run without tracing does not pay for it.
    if (!Trace::Enabled()) return;
    const LayerRun& L = layers_[size_t(layer)];
    Trace::Record("animator", {{"object", object()->path()},
                               {"layer", layer},
                               {"state", built_->layers[size_t(layer)].states[size_t(L.current)].name}});
}

float Animator::stateSpeed(const AnimatorState& s) const {
    float v = s.speed;
    // Speed 2 with a parameter of 0.5 runs at 1; a parameter of 0 holds the state and a negative
    // one turns its direction round. An index below 0 means no parameter.
    if (s.speedParameter >= 0) v *= floats_[size_t(s.speedParameter)];
    return v;
}

bool Animator::conditionsHold(const AnimatorTransition& t) const {
    // All conditions must hold, so a transition without them depends on its exit time alone.
    for (const auto& c : t.conditions) {
        size_t p = size_t(c.parameter);
        const AnimatorParameter& par = built_->parameters[p];
        float v = par.type == AnimatorParameterType::Float ? floats_[p]
                  : par.type == AnimatorParameterType::Int ? float(ints_[p])
                                                           : (bools_[p] ? 1.0f : 0.0f);
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::Greater:
                ok = v > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                ok = v < c.threshold;
                break;
            // Compares whole numbers, with the threshold cut to an int: 3.7 counts as 3.
            case AnimatorConditionMode::Equals:
                ok = ints_[p] == int(c.threshold);
                break;
            case AnimatorConditionMode::NotEqual:
                ok = ints_[p] != int(c.threshold);
                break;
            case AnimatorConditionMode::If:
                ok = bools_[p];
                break;
            case AnimatorConditionMode::IfNot:
                ok = !bools_[p];
                break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::consumeTriggers(const AnimatorTransition& t) {
    // Clears only the triggers this transition tests. Parameters are shared and layers run in
    // order, so a trigger taken by layer 0 is gone when layer 1 is looked at in the same frame.
    for (const auto& c : t.conditions)
        if (built_->parameters[size_t(c.parameter)].type == AnimatorParameterType::Trigger)
            bools_[size_t(c.parameter)] = false;
}

bool Animator::exitTimeReached(const AnimatorTransition& t, const AnimatorState& s, float before, float after) const {
    if (!t.hasExitTime) return true;
    // Without a loop the exit stays open from exitTime on, so a condition that comes true later
    // still gets through.
    if (!s.loop) return after >= t.exitTime;
    // A looping state offers its exit point once per loop, from exitTime on.
    float e = t.exitTime;
    if (after < e) return false;
    if (before < e) return true;
    // With exitTime 0.75, the step 0.7 to 0.8 has passed by the test above. 0.8 to 0.9 gives floor
    // 0 both times and waits for the next loop. 1.7 to 1.8 gives floor(0.95) = 0 against
    // floor(1.05) = 1 and passes again.
    float f = fract(e);
    return std::floor(before - f) != std::floor(after - f);
}

void Animator::startTransition(int layer, const AnimatorTransition& t) {
    consumeTriggers(t);
    LayerRun& L = layers_[size_t(layer)];
    // A cut happens before the mix, so this frame's pose already shows the new state.
    if (t.duration <= 0) {
        enterState(layer, t.to, t.offset);
        return;
    }
    L.next = t.to;
    L.nextTime = t.offset;
    L.nextEntered = true;
    L.fadeElapsed = 0;
    L.fadeDuration = t.duration;
}

void Animator::collectEvents(const AnimatorState& s, float before, float after, bool inclusive) {
    if (s.events.empty()) return;
    // Standing still passes no event, except on entry: a state entered at zero speed fires an
    // event at its start time now.
    if (after == before && !inclusive) return;
    bool forward = after >= before;
    // The end just reached counts and the one left behind does not: forward covers (lo, hi],
    // backward [lo, hi). An event on a frame border thus fires once, whichever way time runs.
    float lo = forward ? before : after, hi = forward ? after : before;
    for (const auto& e : s.events) {
        if (!s.loop) {
            bool in =
                forward ? ((inclusive ? e.time >= lo : e.time > lo) && e.time <= hi) : (e.time >= lo && e.time < hi);
            if (in) pending_.push_back({&e});
            continue;
        }
        double kmin, kmax;
        if (forward) {
            // Time counts loops, so the event recurs at e.time + k. From 0.9 to 2.3 with an event
            // at 0.25, kmin = floor(0.65) + 1 = 1 and kmax = floor(2.05) = 2: two calls, for 1.25
            // and 2.25.
            kmin = inclusive ? std::ceil(double(lo) - e.time) : std::floor(double(lo) - e.time) + 1;
            kmax = std::floor(double(hi) - e.time);
        } else {
            // From 2.25 back to 1.25 with an event at 0.25, kmin = 1 and kmax = 2 - 1 = 1: 1.25
            // fires, while 2.25 was already passed.
            kmin = std::ceil(double(lo) - e.time);
            kmax = std::ceil(double(hi) - e.time) - 1;
        }
        // Looping time may run below 0 when played backwards; no events lie there.
        kmin = std::max(kmin, 0.0);
        double n = std::min(kmax - kmin + 1, double(kMaxEventRepeatsPerFrame));
        for (int i = 0; i < int(n); ++i) pending_.push_back({&e});
    }
}

void Animator::Advance(float dt) {
    if (!controller) return;
    if (built_ != controller) build();
    std::shared_ptr<AnimatorController> keep = built_;  // events may replace the controller
    const AnimatorController& c = *keep;
    float d = dt * speed;
    if (!std::isfinite(d)) d = 0;  // a NaN or infinite speed holds the pose
    pending_.clear();

    for (int li = 0; li < int(layers_.size()); ++li) {
        LayerRun& L = layers_[size_t(li)];
        const AnimatorLayer& def = c.layers[size_t(li)];
        const AnimatorState& cs = def.states[size_t(L.current)];
        float before = L.time;
        // Seconds become parts of the state: 0.1 s at speed 2 in a state 0.5 s long adds 0.4.
        L.time += d * stateSpeed(cs) / cs.length;
        // Held at 0 going backwards but not at 1 going forwards, so an exit time above 1 can still
        // be reached.
        if (!cs.loop) L.time = std::max(L.time, 0.0f);
        collectEvents(cs, before, L.time, L.entered);
        L.entered = false;

        // During a fade both states move and fire events, and no transition is tested until it has
        // finished. Play and CrossFade can still cut in.
        if (L.next >= 0) {
            const AnimatorState& ns = def.states[size_t(L.next)];
            float nb = L.nextTime;
            L.nextTime += d * stateSpeed(ns) / ns.length;
            if (!ns.loop) L.nextTime = std::max(L.nextTime, 0.0f);
            collectEvents(ns, nb, L.nextTime, L.nextEntered);
            L.nextEntered = false;
            // fabs lets a fade finish when the animator plays backwards.
            L.fadeElapsed += std::fabs(d);
            if (L.fadeElapsed >= L.fadeDuration) {
                // The target takes over with the time it has reached. Its own transitions are
                // first tested in the next frame, because of the continue below.
                L.current = L.next;
                L.time = L.nextTime;
                L.next = -1;
                traceState(li);
            }
            continue;
        }
        // One transition per layer and frame; any-state transitions first.
        const AnimatorTransition* take = nullptr;
        for (const auto& t : def.anyStateTransitions) {
            // Without this check, an any-state transition whose condition stays true would restart
            // its own target again and again.
            if (t.to == L.current && !t.canTransitionToSelf) continue;
            // The exit time is measured on the current state, also for a transition from any
            // state.
            if (exitTimeReached(t, cs, before, L.time) && conditionsHold(t)) {
                take = &t;
                break;
            }
        }
        if (!take)
            for (const auto& t : def.transitionsFrom[size_t(L.current)])
                if (exitTimeReached(t, cs, before, L.time) && conditionsHold(t)) {
                    take = &t;
                    break;
                }
        if (take) startTransition(li, *take);
    }

    mixer_.Begin(int(layers_.size()));
    for (int li = 0; li < int(layers_.size()); ++li) {
        const LayerRun& L = layers_[size_t(li)];
        const AnimatorLayer& def = c.layers[size_t(li)];
        // 0.1 s into a fade of 0.4 s gives 0.25, so the source is added with 0.75 and the target
        // with 0.25.
        float fade = L.next >= 0 ? std::clamp(L.fadeElapsed / L.fadeDuration, 0.0f, 1.0f) : 0.0f;
        auto sample = [&](int state, float n, float w) {
            const AnimatorState& s = def.states[size_t(state)];
            if (!s.clip || w <= 0) return;
            // The state's loop flag decides here, and the clip's own wrap mode is not asked. At n
            // = 1 a looping state shows its first pose, any other its last.
            float u = s.loop ? fract(n) : std::clamp(n, 0.0f, 1.0f);
            mixer_.Add(li, *s.clip, u * s.clip->length, w);
        };
        sample(L.current, L.time, 1 - fade);
        if (L.next >= 0) sample(L.next, L.nextTime, fade);
    }
    // Comes before the hooks and the look-at, which adjust the pose it writes.
    mixer_.Apply(c.writeDefaults, layerWeights_);

    Ref<Animator> self(this);
    if (isActiveAndEnabled()) {
        // Handles taken first: an IK hook may add or destroy components.
        ikTargets_.clear();
        for (auto& comp : object()->components()) ikTargets_.emplace_back(comp.get());
        // A hook may destroy this animator, so self is tested before each layer and again before
        // the look-at. c stays valid through keep.
        for (int li = 0; li < int(c.layers.size()) && self; ++li) {
            if (!c.layers[size_t(li)].ikPass) continue;
            for (auto& r : ikTargets_)
                if (Component* comp = r.get()) comp->OnAnimatorIK(li);
        }
        // Runs after the hooks, so a target or weight set in OnAnimatorIK works in the same frame.
        if (self) applyLookAt();
    }
    if (pending_.empty()) return;

    // The two buffers trade places, so neither is made anew each frame (an event's call may
    // queue more for the next frame, or reach here again).
    std::vector<PendingEvent> fire = std::move(firing_);
    fire.clear();
    fire.swap(pending_);
    SceneObject* obj = object();
    Ref<SceneObject> objRef(obj);
    for (const auto& p : fire) {
        // A call may destroy the object; the events left are then dropped. If a call sets another
        // controller, keep still holds the events being read here.
        if (!objRef) break;
        SendToComponents(obj, p.event->component, p.event->method, p.event->arg, [this] { return context(); });
    }
    if (objRef) firing_ = std::move(fire);
}

void Animator::applyLookAt() {
    // built_ is tested because a hook may have taken the controller away, which leaves headSlot_
    // as it was.
    if (headSlot_ < 0 || !look_.hasPosition || !built_) return;
    float w = std::clamp(look_.weight * look_.head, 0.0f, 1.0f);
    if (w <= 0) return;
    Transform* head = object()->transform()->Find(built_->headBone);
    // The bone is looked up by path each time and can be missing by now.
    if (!head) return;
    glm::quat q0 = head->rotation();
    // Turns the head fully to learn the goal rotation; the slerp then sets only the share w of
    // that turn, counted from the animated rotation q0. Weight 0.5 and head 0.5 give a quarter of
    // the way.
    head->LookAt(look_.position);
    glm::quat q1 = head->rotation();
    head->setRotation(glm::slerp(q0, q1, w));
}

AnimatorStateInfo Animator::info(int layer, int state, float time) const {
    const AnimatorState& s = built_->layers[size_t(layer)].states[size_t(state)];
    AnimatorStateInfo i;
    i.shortNameHash = s.nameHash;
    i.fullPathHash = s.fullPathHash;
    i.tagHash = s.tagHash;
    i.normalizedTime = time;
    i.length = s.length;
    i.speed = stateSpeed(s);
    i.loop = s.loop;
    return i;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    const LayerRun* L = layerRun(layer, "GetCurrentAnimatorStateInfo");
    if (!L) return {};
    return info(layer, L->current, L->time);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    const LayerRun* L = layerRun(layer, "GetNextAnimatorStateInfo");
    if (!L) return {};
    if (L->next < 0) {
        // Outside a transition the answer is an otherwise default info with speed 0, and no
        // warning.
        AnimatorStateInfo none;
        none.speed = 0;
        return none;
    }
    return info(layer, L->next, L->nextTime);
}

bool Animator::IsInTransition(int layer) const {
    if (!ready("IsInTransition") || layer < 0 || layer >= int(layers_.size())) return false;
    return layers_[size_t(layer)].next >= 0;
}

bool Animator::HasState(int layer, int stateHash) const {
    // Reads the controller itself, so this works before anything is built.
    return controller && controller->FindStateByHash(layer, stateHash) >= 0;
}

int Animator::layerCount() const { return controller ? int(controller->layers.size()) : 0; }

int Animator::GetLayerIndex(const std::string& name) const { return controller ? controller->FindLayer(name) : -1; }

float Animator::GetLayerWeight(int layer) const {
    if (!ready("GetLayerWeight") || layer < 0 || layer >= int(layerWeights_.size())) return 0;
    return layerWeights_[size_t(layer)];
}

void Animator::SetLayerWeight(int layer, float w) {
    if (!ready("SetLayerWeight")) return;
    if (layer < 0 || layer >= int(layerWeights_.size())) {
        Log::Warn(context(), ": SetLayerWeight: no layer ", layer);
        return;
    }
    // Layer 0 ignores the call without a warning and keeps the full weight from resetRuntime.
    if (layer == 0) return;
    layerWeights_[size_t(layer)] = clamp01(w);
}

void Animator::SetLookAtWeight(float weight, float bodyWeight, float headWeight, float eyesWeight, float clampWeight) {
    // The weights stay in force until the next call; Advance does not reset them.
    look_.weight = clamp01(weight);
    look_.body = clamp01(bodyWeight);
    look_.head = clamp01(headWeight);
    look_.eyes = clamp01(eyesWeight);
    look_.clamp = clamp01(clampWeight);
}

void Animator::SetLookAtPosition(const glm::vec3& p) {
    // A bad point is refused and the last good one stays the target.
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
        Log::Warn(context(), ": SetLookAtPosition: not a point");
        return;
    }
    look_.position = p;
    // Stays set, so the head goes on following the last point for as long as the weights are above
    // 0.
    look_.hasPosition = true;
}

}  // namespace eng
