// The lift's car zone: whether the player rides in the car (the bear traps never catch a rider).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

class LiftCollider : public eng::Component {
public:
    bool inLift = false;
    eng::Event onTriggerenter, onTriggerexit;

private:
    void OnTriggerEnter(eng::Collider* otro) override;
    void OnTriggerExit(eng::Collider* otro) override;
};
