// The end screens' jump to the after-ending scene, through the loading screen, now or later.
#pragma once

#include "engine/core/Component.h"

class EndToMenu : public eng::Component {
public:
    float OmgDelay = 0;  // seconds before the delayed jump

    void GoToMenushka();
    void GoToMenushkaBefore();
    eng::Routine DelayGoToMenushka();
};
