/*
 * Records the calls it receives in counters and lists that a test can read afterwards; registering
 * the methods lets them be called by name.
 */
#include "AnimTestKit.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"

void AnimProbe::Ping() {
    ++pings;
    pingTimes.push_back(world().time().time);
}

void AnimProbe::Vanish() { world().Destroy(object()); }

void AnimProbe::OnAnimatorIK(int layer) {
    ikLayers.push_back(layer);
    // The layer is recorded before this check, so calls are logged even when no look-at is asked
    // for.
    if (!lookAtInIK) return;
    if (auto* a = GetComponent<eng::Animator>()) {
        a->SetLookAtWeight(1);
        a->SetLookAtPosition(lookTarget);
    }
}

ENG_REGISTER(AnimProbe) {
    r.base<eng::Component>();
    r.method("Ping", &AnimProbe::Ping);
    r.method("Value", &AnimProbe::Value);
    r.method("Text", &AnimProbe::Text);
    r.method("Vanish", &AnimProbe::Vanish);
}
