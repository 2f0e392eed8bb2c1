// Moving platforms: a sticky platform carries the player by making it a child while it stands in
// the platform's trigger; a smooth follower moves part of the way toward a target every step.
#pragma once

#include "engine/core/Component.h"

class StickyPlatform : public eng::Component {
    void OnTriggerEnter(eng::Collider* otro) override;
    void OnTriggerExit(eng::Collider* otro) override;
};

class SmoothMovementOA : public eng::Component {
public:
    eng::Ref<eng::Transform> target;
    float t = 0.1f;  // share of the remaining way covered each physics step

private:
    void FixedUpdate() override;
};
