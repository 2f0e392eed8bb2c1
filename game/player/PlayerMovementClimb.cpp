/*
 * Answers which player is current and whether baby mode is on; the camera, movement and item code
 * ask through the static Current and Baby. Handing control to the child ends baby mode.
 */
#include "game/player/PlayerMovementClimb.h"

#include "game/player/Player.h"
#include "game/player/TouchableElement.h"

eng::Ref<PlayerMovementClimb> PlayerMovementClimb::instance;

void PlayerMovementClimb::StartChild() {
    // Cleared first, so code run by the child's takeover already sees baby mode off.
    isBaby = false;
    if (child) child->StartControlling();
}

void PlayerMovementClimb::BackToChild() {
    isBaby = false;
    if (child) child->BackToControlling();
}

bool PlayerMovementClimb::HasObject(int id) {
    return child && child->hasObjectOnHand && child->objectOnHand && child->objectOnHand->id == id;
}

// Null both without a switch and without a child, so callers must test it.
IPlayer* PlayerMovementClimb::Current() { return instance ? instance->child.get() : nullptr; }
bool PlayerMovementClimb::Baby() { return instance && instance->isBaby; }

ENG_REGISTER(PlayerMovementClimb) {
    r.field("child", &PlayerMovementClimb::child);
    r.field("isBaby", &PlayerMovementClimb::isBaby);
    r.method("StartChild", &PlayerMovementClimb::StartChild);
    // WaitAndBackToChild invokes this method by its string, so the two names must match.
    r.method("BackToChild", &PlayerMovementClimb::BackToChild);
    r.method("WaitAndBackToChild", &PlayerMovementClimb::WaitAndBackToChild);
    r.method("HasObject", &PlayerMovementClimb::HasObject);
}
