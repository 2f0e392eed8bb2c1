// The intro scene: it hands over to the menu at a fixed time, and a desktop key jumps the
// intro's timeline once (the hand-over time stays the same).
#pragma once

#include <memory>
#include <string>

#include "engine/anim/TimelinePlayer.h"
#include "engine/core/Component.h"

class IntroToMenu : public eng::Component {
public:
    static constexpr double kSegundosIntro = 11.8;

    // A new, unstarted routine like the one started on the first frame.
    eng::Routine menuCo();

private:
    void Start() override;
};

class SkipCutscene : public eng::Component {
public:
    eng::Ref<eng::TimelinePlayer> _introCutscene;
    float _introSkipTime = 62;  // seconds on the timeline
    float delay = 0;            // seconds waited after the jump
    eng::Ref<eng::SceneObject> CutsceneEmpty;
    bool dontActive = true;  // the skip is still available
    std::string skipKey = "tab";

    void StartCoroSkipping();
    eng::Routine StartSkipping();

private:
    void Update() override;
};
