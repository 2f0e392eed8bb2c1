/*
 * Advances a timeline's time and turns it into object activation, poses, audio cues and marker
 * calls. bind resolves the tracks into runs_, which runs parallel to bound_->tracks; it does its
 * work again once timeline changes or SetBinding clears bound_. Advance and setTime then follow
 * one order: collect the markers passed, store the new time, evaluate the tracks, and last call
 * the markers and events. Those calls run outside code that may stop, jump, rebind or destroy the
 * player, so what follows them checks first.
 */
#include "engine/anim/TimelinePlayer.h"

#include <cmath>

#include "engine/anim/AnimSystem.h"
#include "engine/anim/TimelineAudio.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Trace.h"

namespace eng {

ENG_ENUM(TimelineState, "Stopped", "Playing", "Paused");
ENG_ENUM(TimelineWrapMode, "None", "Hold", "Loop");

ENG_REGISTER(TimelineBinding) {
    r.field("track", &TimelineBinding::track);
    r.field("target", &TimelineBinding::target);
}

ENG_REGISTER(TimelinePlayer) {
    r.base<Component>();
    r.field("timeline", &TimelinePlayer::timeline);
    r.field("playOnAwake", &TimelinePlayer::playOnAwake);
    r.field("wrapMode", &TimelinePlayer::wrapMode);
    r.field("updateMode", &TimelinePlayer::updateMode);
    r.field("initialTime", &TimelinePlayer::initialTime);
    r.field("bindings", &TimelinePlayer::bindings);
    r.field("reachedEnd", &TimelinePlayer::reachedEnd);
    r.field("stopped", &TimelinePlayer::stopped);
    r.method("Play", &TimelinePlayer::Play);
    r.method("Pause", &TimelinePlayer::Pause);
    r.method("Resume", &TimelinePlayer::Resume);
    r.method("Stop", &TimelinePlayer::Stop);
    r.method("SetTime", &TimelinePlayer::SetTimeSeconds);
}

namespace {
// Starts at 1 because an audioId of 0 means the track has no source yet; the counter is shared by
// all players, so their ids don't collide.
unsigned long long nextCueId = 1;
}

std::string TimelinePlayer::context() const {
    std::string s = (object() ? object()->path() : std::string("?")) + "/TimelinePlayer";
    if (timeline && !timeline->path.empty()) s += " (" + timeline->path + ")";
    return s;
}

void TimelinePlayer::Awake() {
    // Must come before Play, which starts from time_ and does not read initialTime itself.
    time_ = initialTime;
    if (playOnAwake && timeline) Play();
}

void TimelinePlayer::OnEnable() {
    world().system<AnimSystem>().Add(this);
    if (state_ == TimelineState::Playing) playingAudio(TimelineAudioAction::Resume);
}

void TimelinePlayer::OnDisable() {
    if (auto* s = world().findSystem<AnimSystem>()) s->Remove(this);
    if (state_ == TimelineState::Playing) playingAudio(TimelineAudioAction::Pause);
}

void TimelinePlayer::OnDestroy() {
    if (auto* s = world().findSystem<AnimSystem>()) s->Remove(this);
    releaseAudio();
}

void TimelinePlayer::SetBinding(const std::string& track, SceneObject* target) {
    for (auto& b : bindings)
        if (b.track == track) {
            b.target = target;
            // Clearing bound_ makes the next bind resolve the tracks again, even though timeline
            // is the same.
            bound_.reset();
            return;
        }
    bindings.push_back({track, Ref<SceneObject>(target)});
    bound_.reset();
}

void TimelinePlayer::bind() {
    if (bound_ == timeline) return;
    // Must run before runs_ is cleared: the source ids to release are stored there.
    releaseAudio();
    bound_ = timeline;
    runs_.clear();
    if (!timeline) return;
    runs_.resize(timeline->tracks.size());
    for (const auto& b : bindings)
        if (timeline->FindTrack(b.track) < 0) Log::Warn(context(), ": a binding names no track '", b.track, "'");
    for (size_t i = 0; i < timeline->tracks.size(); ++i) {
        const TimelineTrack& t = timeline->tracks[i];
        TrackRun& r = runs_[i];
        SceneObject* target = nullptr;
        bool explicitBinding = false;
        for (const auto& b : bindings)
            if (b.track == t.name) {
                target = b.target.get();
                explicitBinding = true;
            }
        // A binding beats the path even when its object is gone: the track is then skipped rather
        // than falling back to the path or the player's object.
        if (explicitBinding && !target) {
            Log::Error(context(), ": track '", t.name, "' is bound to an object that is gone");
        } else if (!explicitBinding) {
            target = object();
            if (!t.path.empty()) {
                Transform* tr = object()->transform()->Find(t.path);
                target = tr ? tr->object() : nullptr;
                if (!target)
                    Log::Error(context(), ": track '", t.name, "': no object '", t.path, "' under '", object()->path(),
                               "'");
            }
        }
        r.target = target;
        r.bound = target != nullptr;
        if (r.bound && t.kind == TimelineTrackKind::Animation) {
            r.mixer.Bind(target, context() + " track '" + t.name + "'");
            for (const auto& c : t.clips) r.mixer.Prepare(*c.animation);
        }
    }
}

void TimelinePlayer::Play() {
    if (!timeline) {
        Log::Warn(context(), ": Play: no timeline");
        return;
    }
    if (state_ == TimelineState::Playing) return;
    if (state_ == TimelineState::Paused) {
        Resume();
        return;
    }
    bind();
    for (size_t i = 0; i < runs_.size(); ++i) {
        TrackRun& r = runs_[i];
        // Forgets the last write so that the first evaluation sets the object whatever it was;
        // revertTo has to be taken now, before that evaluation changes the flag.
        r.applied = -1;
        if (SceneObject* o = r.target.get()) r.revertTo = o->activeSelf();
    }
    state_ = TimelineState::Playing;
    // Ranges of later frames leave out their start, so without this a marker exactly at the
    // starting time would not fire: with time_ 0 and a marker at 0, the first frame collects [0,
    // to], the next one starts just after to.
    startInclusive_ = true;
    endRaised_ = false;
    trace("play");
}

void TimelinePlayer::Pause() {
    if (state_ != TimelineState::Playing) return;
    state_ = TimelineState::Paused;
    playingAudio(TimelineAudioAction::Pause);
    trace("pause");
}

void TimelinePlayer::Resume() {
    if (state_ != TimelineState::Paused) return;
    state_ = TimelineState::Playing;
    playingAudio(TimelineAudioAction::Resume);
    trace("resume");
}

void TimelinePlayer::Stop() {
    if (state_ == TimelineState::Stopped) return;
    state_ = TimelineState::Stopped;
    stopAudio();
    if (bound_)
        for (size_t i = 0; i < runs_.size(); ++i) {
            const TimelineTrack& t = bound_->tracks[i];
            SceneObject* o = runs_[i].target.get();
            if (t.kind != TimelineTrackKind::Activation || !o || t.muted) continue;
            switch (t.postPlayback) {
                case TimelinePostPlayback::LeaveAsIs:
                    break;
                case TimelinePostPlayback::Active:
                    o->SetActive(true);
                    break;
                case TimelinePostPlayback::Inactive:
                    o->SetActive(false);
                    break;
                case TimelinePostPlayback::Revert:
                    o->SetActive(runs_[i].revertTo);
                    break;
            }
        }
    // The player is reset before stopped is raised, so a listener may call Play and start again
    // from initialTime.
    time_ = initialTime;
    endRaised_ = false;
    startInclusive_ = false;
    trace("stop");
    stopped.Invoke();
}

void TimelinePlayer::setTime(double seconds) {
    if (!std::isfinite(seconds)) {
        Log::Warn(context(), ": setTime: ", seconds, " is not a time");
        return;
    }
    double t = std::clamp(seconds, 0.0, duration());
    if (state_ == TimelineState::Stopped || !timeline) {
        time_ = t;
        return;
    }
    bind();
    double from = time_;
    time_ = t;
    // Moving off the end lets Hold raise reachedEnd again when the time gets back there.
    if (t < duration()) endRaised_ = false;
    std::vector<DueMarker> due;
    // Backward jumps collect nothing. A jump made before the first Advance still includes a
    // fireOnJump marker at the starting time, then uses up startInclusive_.
    if (t > from) collectMarkers(from, t, startInclusive_, true, due);
    startInclusive_ = false;
    trace("jump");
    // Tracks first, markers last: the called methods find the objects in the state of the new
    // time, and may destroy this player.
    evaluateAt(t, true);
    fire(due);
}

void TimelinePlayer::Evaluate() {
    if (!timeline) return;
    bind();
    evaluateAt(time_, false, false);
}

// Collects markers in (from, to], or [from, to] when inclusive, so adjoining frames neither repeat
// nor drop one on their border: a marker at 2.0 belongs to the frame 1.9 to 2.0, not to 2.0 to
// 2.1. The results point into bound_'s markers and are valid while that timeline lives.
void TimelinePlayer::collectMarkers(double from, double to, bool inclusive, bool jumpOnly,
                                    std::vector<DueMarker>& out) const {
    if (!bound_) return;
    for (size_t i = 0; i < bound_->tracks.size(); ++i) {
        const TimelineTrack& t = bound_->tracks[i];
        if (t.kind != TimelineTrackKind::Signal || t.muted || !runs_[i].bound) continue;
        for (const auto& m : t.markers) {
            if (jumpOnly && !m.fireOnJump) continue;
            bool after = inclusive ? m.time >= from : m.time > from;
            if (after && m.time <= to) out.push_back({&m, i});
        }
    }
}

void TimelinePlayer::fire(const std::vector<DueMarker>& due) {
    if (due.empty()) return;
    std::shared_ptr<Timeline> keep = bound_;  // a marker may replace the timeline
    Ref<TimelinePlayer> self(this);
    for (const auto& d : due) {
        if (!self) return;
        // The size check covers a marker that bound a timeline with fewer tracks in the meantime.
        SceneObject* target = d.track < runs_.size() ? runs_[d.track].target.get() : nullptr;
        if (!target) continue;
        SendToComponents(target, d.marker->component, d.marker->method, d.marker->arg, [this] { return context(); });
    }
}

void TimelinePlayer::audio(TrackRun& run, TimelineAudioAction a, unsigned long long id, const TimelineClip* clip,
                           float offset) {
    if (!HasTimelineAudioHandler()) {
        if (!run.audioWarned) Log::Warn(context(), ": no audio handler is installed; audio clips are skipped");
        run.audioWarned = true;
        return;
    }
    TimelineAudioCue cue;
    cue.action = a;
    cue.id = id;
    cue.target = run.target;
    if (clip) {
        cue.clip = clip->audio;
        cue.volume = clip->volume;
        cue.loop = clip->loop;
    }
    cue.offset = offset;
    SendTimelineAudio(cue);
}

void TimelinePlayer::playingAudio(TimelineAudioAction a) {
    for (auto& r : runs_)
        if (r.audioClip >= 0) audio(r, a, r.audioId, nullptr, 0);
}

void TimelinePlayer::stopAudio() {
    playingAudio(TimelineAudioAction::Stop);
    for (auto& r : runs_) r.audioClip = -1;
}

// Zeroing audioId makes a second call send nothing, and gives the track a new id if it plays
// again.
void TimelinePlayer::releaseAudio() {
    for (auto& r : runs_)
        if (r.audioId) {
            audio(r, TimelineAudioAction::Release, r.audioId, nullptr, 0);
            r.audioId = 0;
            r.audioClip = -1;
        }
}

void TimelinePlayer::evaluateAt(double t, bool jumped, bool withAudio) {
    if (!bound_) return;
    const double dur = bound_->duration;
    for (size_t i = 0; i < bound_->tracks.size(); ++i) {
        const TimelineTrack& track = bound_->tracks[i];
        TrackRun& r = runs_[i];
        SceneObject* o = r.target.get();
        if (!o || track.muted) continue;
        switch (track.kind) {
            case TimelineTrackKind::Activation: {
                bool on = false;
                for (const auto& c : track.clips)
                    // A clip reaching the very end keeps its object on when the end holds.
                    if (c.start <= t && (t < c.end || (t >= dur && c.end >= dur))) on = true;
                // Writes when the wanted state changes, not on every frame, so another script's
                // SetActive lasts until that change. A clip from 2 to 4 is on at 2 and off at 4.
                if (r.applied != int(on)) {
                    r.applied = int(on);
                    if (o->activeSelf() != on) o->SetActive(on);
                }
                break;
            }
            case TimelineTrackKind::Animation: {
                // Relies on ascending start: the last clip begun wins, and before the first one
                // the object is not posed.
                const TimelineClip* c = nullptr;
                for (const auto& x : track.clips)
                    if (x.start <= t) c = &x;
                if (!c) break;
                // Capping at the end holds the last pose in gaps. For start 2, end 5, clipIn 0.5
                // and speed 2, t = 4 gives 0.5 + 2 * 2 = 4.5, and t = 9 gives 0.5 + 3 * 2 = 6.5,
                // before wrapping.
                double local = std::min(t, c->end) - c->start;
                float ct = c->clipIn + float(local) * c->speed;
                float u = c->animation->WrapTime(ct, c->loop ? ClipWrapMode::Loop : ClipWrapMode::ClampForever);
                r.mixer.Begin(1);
                r.mixer.Add(0, *c->animation, u, 1);
                r.mixer.Apply(false, {});
                break;
            }
            case TimelineTrackKind::Audio: {
                if (!withAudio) break;
                // One source per track: a later clip takes over from an earlier one it overlaps.
                int inside = -1;
                for (size_t ci = 0; ci < track.clips.size(); ++ci)
                    if (track.clips[ci].start <= t && t < track.clips[ci].end) inside = int(ci);
                // A paused (or switched-off) timeline that jumps goes silent; the clip starts at
                // its new offset on the first frame after it resumes.
                bool live = state_ == TimelineState::Playing && isActiveAndEnabled();
                // Entering another clip sends Play alone, without a Stop, because both use the
                // same id. With clips 0 to 3 and 2 to 5, a frame at 2.1 starts the second at
                // offset 0.1.
                if (inside >= 0 && live && (inside != r.audioClip || jumped)) {
                    if (!r.audioId) r.audioId = nextCueId++;
                    r.audioClip = inside;
                    const TimelineClip& c = track.clips[size_t(inside)];
                    audio(r, TimelineAudioAction::Play, r.audioId, &c, float(t - c.start));
                } else if (r.audioClip >= 0 && (inside < 0 || !live)) {
                    audio(r, TimelineAudioAction::Stop, r.audioId, nullptr, 0);
                    r.audioClip = -1;
                }
                break;
            }
            case TimelineTrackKind::Signal:
                break;
        }
    }
}

void TimelinePlayer::Advance(float dt) {
    if (state_ != TimelineState::Playing || !timeline) return;
    bind();
    const double dur = bound_->duration;
    double from = time_;
    double to = time_ + double(dt);
    bool inclusive = startInclusive_;
    startInclusive_ = false;
    std::vector<DueMarker> due;
    Ref<TimelinePlayer> self(this);

    if (to < dur) {
        collectMarkers(from, to, inclusive, false, due);
        time_ = to;
        evaluateAt(to, false);
        fire(due);
        return;
    }
    // The time has reached the end, so the rest of the range is collected once for all modes.
    // Under Hold, later frames ask for (dur, dur], which is empty.
    collectMarkers(from, dur, inclusive, false, due);
    switch (wrapMode) {
        case TimelineWrapMode::None:
            time_ = dur;
            evaluateAt(dur, false);
            fire(due);
            if (!self) return;
            trace("end");
            reachedEnd.Invoke();
            // A listener may have restarted or jumped it; only a timeline still at its end stops.
            if (self && state_ == TimelineState::Playing && time_ >= dur) Stop();
            return;
        case TimelineWrapMode::Hold:
            time_ = dur;
            evaluateAt(dur, false);
            fire(due);
            if (self && !endRaised_) {
                // Set before the event: a listener that jumps back clears it, and setting it
                // afterwards would swallow the next end.
                endRaised_ = true;
                trace("end");
                reachedEnd.Invoke();
            }
            return;
        case TimelineWrapMode::Loop: {
            // With a duration of 10, from 9.9 and dt 0.3, to is 10.2 and wrapped 0.2: markers in
            // (9.9, 10] come first, then those in [0, 0.2]. A step over several passes is folded
            // into one: to = 25 gives 5, and reachedEnd is raised once.
            double wrapped = std::fmod(to - dur, dur);
            collectMarkers(0, wrapped, true, false, due);
            time_ = wrapped;
            // The wrap is a jump for audio: clips restart at their new offsets.
            evaluateAt(wrapped, true);
            fire(due);
            if (!self) return;
            trace("end");
            reachedEnd.Invoke();
            return;
        }
    }
}

void TimelinePlayer::trace(const char* action) const {
    if (!Trace::Enabled()) return;
    Trace::Record("timeline",
                  {{"object", object() ? object()->path() : std::string("?")}, {"action", action}, {"time", time_}});
}

}  // namespace eng
