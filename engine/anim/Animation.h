// The legacy clip player: named clips on an object, played, cross-faded and stopped by name.
// Clips blend by their weights (a cross-fade moves them linearly); transforms no playing clip
// animates are left alone. A clip that ends under "once" keeps its last pose and stops.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/PoseMixer.h"
#include "engine/core/Component.h"

namespace eng {

class Animation : public Component {
public:
    std::shared_ptr<AnimationClip> clip;                // the default clip, played by Play() and playAutomatically
    std::vector<std::shared_ptr<AnimationClip>> clips;  // named by each clip's name
    bool playAutomatically = true;
    ClipWrapMode wrapMode = ClipWrapMode::Default;  // Default: each clip's own wrap mode

    // Adds (or replaces) a clip under a name.
    void AddClip(std::shared_ptr<AnimationClip> c, const std::string& name);
    // Plays the clip from its start (a clip already playing keeps its time) and stops the
    // others. false, with a warning, for an unknown name.
    bool Play();
    bool Play(const std::string& name);
    // Fades the clip in and every other playing clip out over fadeLength seconds.
    void CrossFade(const std::string& name, float fadeLength = 0.3f);
    bool IsPlaying(const std::string& name) const;
    bool isPlaying() const;
    // Stops every clip (times back to 0); the pose stays where it is.
    void Stop();
    void Stop(const std::string& name);
    float GetTime(const std::string& name) const;  // seconds
    void SetTime(const std::string& name, float seconds);
    void SetSpeed(const std::string& name, float speed);
    size_t clipCount() const;

    // The animation stage calls this. dt: seconds of game time.
    void Advance(float dt);

    // One-argument forms for scene events and scripts.
    void PlayByName(const std::string& name) { Play(name); }
    void CrossFadeByName(const std::string& name) { CrossFade(name); }

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    struct State {
        std::string name;
        std::shared_ptr<AnimationClip> clip;
        float time = 0;
        float speed = 1;
        float weight = 0;
        float target = 0;
        float fadeRate = 0;  // weight per second
        bool enabled = false;
        bool stopWhenFaded = false;
        bool started = false;  // the next advance also fires the events at the time it starts from
    };
    void sync();
    State* find(const std::string& name);
    const State* find(const std::string& name) const;
    ClipWrapMode wrapOf(const State& s) const;
    std::string context() const;

    std::vector<State> states_;
    PoseMixer mixer_;
    bool synced_ = false;
    bool autoPlayed_ = false;
    struct Fired {
        const ClipEvent* event;
        std::shared_ptr<AnimationClip> keep;
    };
    std::vector<Fired> pending_;
    std::vector<Fired> firing_;  // storage of the events being fired, kept for the next frame
};

}  // namespace eng
