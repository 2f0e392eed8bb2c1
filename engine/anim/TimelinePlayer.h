// Plays a Timeline on the objects of a scene. Each frame of the animation stage the time
// advances (game time, or real time in UnscaledTime mode); activation tracks switch their
// object on inside their clips, animation tracks pose their object (holding the last pose
// after a clip until the next one starts), audio tracks go through the audio hook
// (TimelineAudio.h), and signal markers passed by the time call their methods on the track's
// object.
//
// Jumping the time (setTime) fires only the markers it passes that are marked fireOnJump, and
// never any when it goes backwards. At the end: None raises reachedEnd and stops (stopped is
// raised too); Hold raises reachedEnd once and keeps the last frame; Loop raises reachedEnd
// and starts over.
//
// A track's object: the binding with the track's name, else the track's path under this
// object, else this object. A path that does not resolve is logged and its track skipped.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/PoseMixer.h"
#include "engine/anim/Timeline.h"
#include "engine/anim/TimelineAudio.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace eng {

enum class TimelineState { Stopped, Playing, Paused };
enum class TimelineWrapMode { None, Hold, Loop };

struct TimelineBinding {
    std::string track;
    Ref<SceneObject> target;
};

class TimelinePlayer : public Component {
public:
    std::shared_ptr<Timeline> timeline;
    bool playOnAwake = true;
    TimelineWrapMode wrapMode = TimelineWrapMode::None;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    float initialTime = 0;  // seconds; where Play starts and Stop returns to
    std::vector<TimelineBinding> bindings;
    Event reachedEnd;
    Event stopped;

    // From the current time (initialTime after a stop). Resumes when paused.
    void Play();
    void Pause();
    void Resume();
    // Back to initialTime; activation tracks apply their post-playback; raises stopped.
    void Stop();
    TimelineState state() const { return state_; }
    double time() const { return time_; }
    // Seconds, clamped to [0, duration]. While playing or paused it is a jump (see above);
    // while stopped it only sets where Play starts.
    void setTime(double seconds);
    double duration() const { return timeline ? timeline->duration : 0; }
    // Applies activation and animation tracks at the current time; no markers, no audio.
    void Evaluate();
    void SetBinding(const std::string& track, SceneObject* target);

    // The animation stage calls this. dt: seconds.
    void Advance(float dt);

    // For scene events and scripts.
    void SetTimeSeconds(float seconds) { setTime(seconds); }

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    struct TrackRun {
        Ref<SceneObject> target;
        bool bound = false;
        int applied = -1;      // activation: last state written (-1 none yet)
        bool revertTo = true;  // activation: active flag before Play
        PoseMixer mixer;
        unsigned long long audioId = 0;  // audio: the track's one source, 0 before its first Play
        int audioClip = -1;              // audio: the clip playing, -1 none
        bool audioWarned = false;
    };
    struct DueMarker {
        const TimelineMarker* marker;
        size_t track;
    };
    void bind();
    void evaluateAt(double t, bool jumped, bool withAudio = true);
    void collectMarkers(double from, double to, bool inclusive, bool jumpOnly, std::vector<DueMarker>& out) const;
    void fire(const std::vector<DueMarker>& due);
    void audio(TrackRun& run, TimelineAudioAction a, unsigned long long id, const TimelineClip* clip, float offset);
    // Sends a to the audio of every track that is playing a clip.
    void playingAudio(TimelineAudioAction a);
    void stopAudio();
    // The tracks' sources are no longer needed (destroyed, or the timeline changed).
    void releaseAudio();
    void trace(const char* action) const;
    std::string context() const;

    std::shared_ptr<Timeline> bound_;
    std::vector<TrackRun> runs_;
    TimelineState state_ = TimelineState::Stopped;
    double time_ = 0;
    bool startInclusive_ = false;
    bool endRaised_ = false;
};

}  // namespace eng
