/*
 * Plays named clips by keeping one State per name, each with its own time, speed and weight. Play,
 * CrossFade and Stop only change those states; Advance moves weights and times, gathers the clip
 * events passed, mixes the pose and only then sends the events. The states are first filled by
 * sync from the clip fields. Event calls may come back into this component, so they run last, from
 * a list of their own.
 */
#include "engine/anim/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimSystem.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace eng {

ENG_REGISTER(Animation) {
    r.base<Component>();
    r.field("clip", &Animation::clip);
    r.field("clips", &Animation::clips);
    r.field("playAutomatically", &Animation::playAutomatically);
    r.field("wrapMode", &Animation::wrapMode);
    // Play, CrossFade and Stop take several forms or a default argument, so the table gets one
    // plain form of each.
    r.method("Play", &Animation::PlayByName);
    r.method("CrossFade", &Animation::CrossFadeByName);
    r.method("Stop", static_cast<void (Animation::*)()>(&Animation::Stop));
}

namespace {
constexpr int kMaxEventRepeatsPerFrame = 16;
}

std::string Animation::context() const { return (object() ? object()->path() : std::string("?")) + "/Animation"; }

void Animation::sync() {
    // The clip fields are read once: a clip put in them later gets a state only from AddClip, or
    // from Play() when it is the default.
    if (synced_) return;
    synced_ = true;
    mixer_.Bind(object(), context());
    auto add = [&](const std::shared_ptr<AnimationClip>& c) {
        if (!c) return;
        if (find(c->name)) {
            if (find(c->name)->clip != c) Log::Warn(context(), ": two clips named '", c->name, "'; the first is kept");
            return;
        }
        State s;
        s.name = c->name;
        s.clip = c;
        states_.push_back(std::move(s));
        mixer_.Prepare(*c);
    };
    // The default clip goes first, so it wins over a clip of the same name in the list.
    add(clip);
    for (const auto& c : clips) add(c);
}

// The result points into states_ and is good only until a state is added.
Animation::State* Animation::find(const std::string& name) {
    for (auto& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}
const Animation::State* Animation::find(const std::string& name) const {
    return const_cast<Animation*>(this)->find(name);
}

void Animation::Awake() { sync(); }

void Animation::OnEnable() {
    world().system<AnimSystem>().Add(this);
    // autoPlayed_ lets this happen once. Disabling leaves the states as they are, so a player
    // switched on again goes on from where it was.
    if (playAutomatically && clip && !autoPlayed_) {
        autoPlayed_ = true;
        Play(clip->name);
    }
}

void Animation::OnDisable() {
    if (auto* s = world().findSystem<AnimSystem>()) s->Remove(this);
}

void Animation::OnDestroy() {
    if (auto* s = world().findSystem<AnimSystem>()) s->Remove(this);
}

void Animation::AddClip(std::shared_ptr<AnimationClip> c, const std::string& name) {
    if (!c) {
        Log::Warn(context(), ": AddClip: no clip given for '", name, "'");
        return;
    }
    sync();
    if (State* s = find(name)) {
        // Enabled flag, weight and speed are kept: a clip that is playing is swapped in place and
        // goes on from time 0.
        s->clip = c;
        s->time = 0;
    } else {
        State st;
        st.name = name;
        st.clip = c;
        states_.push_back(std::move(st));
    }
    mixer_.Prepare(*c);
}

size_t Animation::clipCount() const {
    const_cast<Animation*>(this)->sync();
    return states_.size();
}

bool Animation::Play() {
    if (!clip) {
        Log::Warn(context(), ": Play: no default clip");
        return false;
    }
    sync();
    // The default clip may have been set in code after the object woke.
    if (!find(clip->name)) AddClip(clip, clip->name);
    return Play(clip->name);
}

bool Animation::Play(const std::string& name) {
    sync();
    State* t = find(name);
    if (!t) {
        Log::Warn(context(), ": Play: no clip '", name, "'");
        return false;
    }
    for (auto& s : states_) {
        if (&s == t) continue;
        s.enabled = false;
        s.weight = s.target = 0;
        s.time = 0;
        s.stopWhenFaded = false;
    }
    // A clip already playing, even one fading out, keeps its time and jumps to full weight.
    if (!t->enabled) {
        t->time = 0;
        t->started = true;
    }
    t->enabled = true;
    t->weight = t->target = 1;
    t->fadeRate = 0;
    t->stopWhenFaded = false;
    return true;
}

void Animation::CrossFade(const std::string& name, float fadeLength) {
    // Written as a negation so that NaN takes this path too; zero would divide by zero below.
    if (!(fadeLength > 0)) {
        Play(name);
        return;
    }
    sync();
    State* t = find(name);
    if (!t) {
        Log::Warn(context(), ": CrossFade: no clip '", name, "'");
        return;
    }
    // Weight per second: a fade of 0.25 s gives 4, so a frame of 0.05 s moves a weight by 0.2.
    float rate = 1.0f / fadeLength;
    for (auto& s : states_) {
        if (&s == t || !s.enabled) continue;
        s.target = 0;
        s.fadeRate = rate;
        s.stopWhenFaded = true;
    }
    // A target that is still fading out turns round from its present weight and time; only a
    // stopped one starts at 0.
    if (!t->enabled) {
        t->enabled = true;
        t->time = 0;
        t->started = true;
        t->weight = 0;
    }
    t->target = 1;
    t->fadeRate = rate;
    t->stopWhenFaded = false;
}

bool Animation::IsPlaying(const std::string& name) const {
    const State* s = find(name);
    return s && s->enabled;
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const State& s) { return s.enabled; });
}

// Does not touch the mixer, so no transform is written. Events that Advance has already gathered
// are still sent.
void Animation::Stop() {
    for (auto& s : states_) {
        s.enabled = false;
        s.weight = s.target = 0;
        s.time = 0;
    }
}

void Animation::Stop(const std::string& name) {
    if (State* s = find(name)) {
        s->enabled = false;
        s->weight = s->target = 0;
        s->time = 0;
    }
}

float Animation::GetTime(const std::string& name) const {
    const State* s = find(name);
    return s ? s->time : 0.0f;
}

void Animation::SetTime(const std::string& name, float seconds) {
    if (!std::isfinite(seconds)) {
        Log::Warn(context(), ": SetTime: ", seconds, " is not a time");
        return;
    }
    // Events between the old and the new time do not fire, since Advance measures from the time it
    // finds.
    if (State* s = find(name))
        s->time = seconds;
    else
        Log::Warn(context(), ": SetTime: no clip '", name, "'");
}

void Animation::SetSpeed(const std::string& name, float speed) {
    if (!std::isfinite(speed)) {
        Log::Warn(context(), ": SetSpeed: ", speed, " is not a speed");
        return;
    }
    if (State* s = find(name))
        s->speed = speed;
    else
        Log::Warn(context(), ": SetSpeed: no clip '", name, "'");
}

ClipWrapMode Animation::wrapOf(const State& s) const {
    // The component's mode beats the clip's, and Default on both ends as Once.
    ClipWrapMode m = wrapMode != ClipWrapMode::Default ? wrapMode : s.clip->wrapMode;
    return m == ClipWrapMode::Default ? ClipWrapMode::Once : m;
}

void Animation::Advance(float dt) {
    sync();
    pending_.clear();
    std::vector<size_t> finished;
    for (size_t i = 0; i < states_.size(); ++i) {
        State& s = states_[i];
        if (!s.enabled) continue;
        if (s.fadeRate > 0 && s.weight != s.target) {
            // Fades run on dt alone; the clip's speed does not stretch them. min and max land
            // exactly on the target, which ends the fade.
            float step = s.fadeRate * dt;
            s.weight = s.weight < s.target ? std::min(s.target, s.weight + step) : std::max(s.target, s.weight - step);
            // A clip that has faded out leaves before its time moves, so it fires no events and
            // adds no pose this frame.
            if (s.weight <= 0 && s.stopWhenFaded) {
                s.enabled = false;
                s.time = 0;
                continue;
            }
        }
        const AnimationClip& c = *s.clip;
        ClipWrapMode mode = wrapOf(s);
        float before = s.time;
        s.time += dt * s.speed;
        bool repeats = mode == ClipWrapMode::Loop || mode == ClipWrapMode::PingPong;
        // A clip that starts playing has not passed its start time yet: an event there fires now.
        bool fromStart = s.started && s.time > before;
        if (s.time != before) s.started = false;
        if (!c.events.empty() && s.time != before && c.length > 0) {
            // Open below and closed above, so an event on a frame border fires once: going from
            // 0.4 to 0.5 and then to 0.6, an event at 0.5 belongs to the first step.
            float lo = std::min(before, s.time), hi = std::max(before, s.time);
            for (const auto& e : c.events) {
                if (!repeats) {
                    if ((e.time > lo || (fromStart && e.time == lo)) && e.time <= hi) pending_.push_back({&e, s.clip});
                    continue;
                }
                // Loop: at e + k * length. Ping-pong: at e going out and 2 * length - e coming back;
                // at either end the two meet, and the event fires once.
                double period = mode == ClipWrapMode::Loop ? c.length : 2.0 * c.length;
                // With a length of 2, an event at 0.5 is passed at 0.5 and at 3.5, and both recur
                // every 4 s.
                double at[2] = {e.time, 2.0 * c.length - e.time};
                int passes = mode == ClipWrapMode::Loop || e.time == c.length || e.time == 0 ? 1 : 2;
                for (int p = 0; p < passes; ++p) {
                    // The first k past lo. For a loop of length 2, an event at 0.5 and time going
                    // from 2.4 to 4.6, first = floor(0.95) + 1 = 1 and kmax = floor(2.05) = 2: two
                    // calls, for 2.5 and 4.5. From a start, ceil lets k fall on lo itself.
                    double first = fromStart ? std::ceil((double(lo) - at[p]) / period)
                                             : std::floor((double(lo) - at[p]) / period) + 1;
                    double kmin = std::max(0.0, first);
                    double kmax = std::floor((double(hi) - at[p]) / period);
                    // Comes out as 0 or less when no pass lies inside, and the loop then adds
                    // nothing.
                    double n = std::min(kmax - kmin + 1, double(kMaxEventRepeatsPerFrame));
                    for (int k = 0; k < int(n); ++k) pending_.push_back({&e, s.clip});
                }
            }
        }
        // Only noted here, because the state must still be enabled for the mix below.
        if (mode == ClipWrapMode::Once && (s.time >= c.length || s.time < 0)) finished.push_back(i);
    }

    mixer_.Begin(1);
    for (const auto& s : states_)
        if (s.enabled && s.weight > 0) mixer_.Add(0, *s.clip, s.clip->WrapTime(s.time, wrapOf(s)), s.weight);
    mixer_.Apply(false, {});

    // A clip that ran out under "once" has drawn its last pose and stops.
    for (size_t i : finished) {
        states_[i].enabled = false;
        states_[i].time = 0;
        states_[i].weight = states_[i].target = 0;
    }

    // The two buffers trade places, as the animator's do.
    std::vector<Fired> fire = std::move(firing_);
    fire.clear();
    // Leaves pending_ empty, so a call that reaches Advance again cannot disturb this walk. Each
    // entry's keep holds its clip, as a call may replace it through AddClip while f.event still
    // points into it.
    fire.swap(pending_);
    Ref<SceneObject> self(object());
    for (const auto& f : fire) {
        // A call may destroy the object; the events left are then dropped.
        if (!self) break;
        SendToComponents(self.get(), f.event->component, f.event->method, f.event->arg, [this] { return context(); });
    }
    if (self) firing_ = std::move(fire);
}

}  // namespace eng
