/*
 * Holds two independent ways of carrying things along: a trigger that makes the tagged player a
 * child of the platform until it leaves, and a follower that closes a share of the gap to its
 * target every physics step.
 */
#include "game/player/StickyPlatform.h"

#include <algorithm>

#include "engine/core/Trace.h"
#include "engine/physics/Collider.h"
#include "game/core/ES_Tags.h"

void StickyPlatform::OnTriggerEnter(eng::Collider* otro) {
    if (!otro->object()->CompareTag(ES_Tags::Jugador)) return;
    otro->transform()->SetParent(transform(), true);
    eng::Trace::Record("platform", {{"action", "board"}, {"object", otro->object()->name()}});
}

void StickyPlatform::OnTriggerExit(eng::Collider* otro) {
    if (!otro->object()->CompareTag(ES_Tags::Jugador)) return;
    // The player goes to the scene root, not to a parent it may have had before boarding.
    otro->transform()->SetParent(nullptr, true);
    eng::Trace::Record("platform", {{"action", "leave"}, {"object", otro->object()->name()}});
}

void SmoothMovementOA::FixedUpdate() {
    if (!target) return;
    // 0 stands still and 1 snaps to the target; values outside would run away from it or
    // overshoot.
    float k = std::clamp(t, 0.0f, 1.0f);
    eng::Transform* self = transform();
    glm::quat a = self->rotation(), b = target->rotation();
    // The shorter way round: q and -q are the same turn.
    if (glm::dot(a, b) < 0) b = -b;
    // With t at 0.1 a gap of 10 m becomes 9, then 8.1, so the follower slows as it closes in.
    self->SetPositionAndRotation(glm::mix(self->position(), target->position(), k),
                                 glm::normalize(a * (1 - k) + b * k));
}

ENG_REGISTER(StickyPlatform) {}
ENG_REGISTER(SmoothMovementOA) {
    r.field("target", &SmoothMovementOA::target);
    r.field("t", &SmoothMovementOA::t);
}
