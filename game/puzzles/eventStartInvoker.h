// Start-up timers of the level: each runs once per start of its component and raises events.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

// Raises eventt in the step it starts, then waitEvent atimeWait seconds later.
class eventStartInvoker : public eng::Component {
public:
    eng::Event eventt, waitEvent;
    float atimeWait = 0;  // seconds

    eng::Routine aawa();

private:
    void Start() override;
};

// Raises eventI waitTime seconds after it starts.
class timerDisabler : public eng::Component {
public:
    eng::Event eventI;
    float waitTime = 0;  // seconds

    eng::Routine wait();

private:
    void Start() override;
};
