// The difficulty level (0 practice .. 5 impossible) chosen on the carousel: stored in the
// preferences with the carousel's position, read back when the menu opens, and announced every
// frame by one event per level.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Dropdown.h"
#include "game/ui/swipe.h"

class LevelSelector : public eng::Component {
public:
    static constexpr int kNiveles = 6;

    int Dificulty_level = 0;
    eng::Ref<swipe> Swipe;
    eng::Event practice, easy, normal, hard, extreme, impossible;
    eng::Ref<eng::Dropdown> dropdownn;  // index = level
    float ScrlPos = 0;
    eng::Event onEnableEvent, onDisableEvent;

    // A level outside 0..5 is refused with an error.
    void LevelAct(int level);
    void YoyoScrol();

private:
    void Start() override;
    void Update() override;
};
