/*
 * Runs the player's interaction, stance, hand and control locks. DoingUpdate calls the virtual
 * DoUpdate at a fixed period; it casts a ray from the view, sets current and hasTouchableInFront,
 * switches the on-screen controls and picks the step animation from the body's speed. The
 * per-frame Update does no more than keep a held object in front of the camera. The blocked flag,
 * set by StopControlling and BlockPlayer and cleared by ResumeControlling, silences both the
 * interaction ray and the hand ray.
 */
#include "game/player/Player.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Trace.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "game/player/GameInputControllerMobile.h"
#include "game/player/PlayerAnimator.h"
#include "game/player/PlayerCameraMovement.h"
#include "game/player/PlayerMovement.h"
#include "game/player/TouchableElement.h"
#include "game/ui/GameUIController.h"
#include "game/ui/MessagesManager.h"

namespace {
constexpr float kUpdatePeriod = 0.3f;  // seconds between interaction updates
constexpr float kStandUpRay = 1.0f;    // metres of room needed above
constexpr float kWalking = 1.0f;       // metres per second: the step animation from here
constexpr float kTakeablePush = 3.0f;  // metres per second the player needs to push a takeable

// eyesY and feetY are local heights of the eye and feet transforms; height and stepOffset go to
// the character controller.
struct Stance {
    float height, stepOffset, eyesY, feetY;
};
constexpr Stance kStanding{1.35f, 0.45f, 0.6f, -0.6f};
constexpr Stance kCrawling{0.4f, 0.15f, 0.1f, -0.15f};
// The stand-up button path puts the crawling eyes here, slightly above the 0.1 that
// UpdateStandUp(bool) uses.
constexpr float kCrawlingEyesAfterButton = 0.13f;
constexpr float kStanceShift = 0.6f;  // metres the body rises or sinks at the stand-up button

GameUIController* ui() { return GameUIController::instance.get(); }

// Does nothing when there is no UI instance, so callers need no check of their own.
void show(GameUIController::Control c, bool on) {
    if (auto* u = ui()) u->Show(c, on);
}
}  // namespace

void IPlayer::Awake() {
    canCheckAction = true;
    jumpActionEnabled = false;
    controller = GetComponent<eng::CharacterController>();
}

// Started by its registered name, the same name StopRoutine later uses to end it.
void IPlayer::Start() { StartRoutine("DoingUpdate"); }

eng::Routine IPlayer::DoingUpdate() {
    for (;;) {
        // The wait comes first, so the first DoUpdate runs 0.3 s after the start, not at once.
        co_await eng::WaitSeconds(kUpdatePeriod);
        DoUpdate();
    }
}

void IPlayer::Update() {
    // The flag is kept apart from the reference on purpose: a destroyed object leaves the
    // reference empty while the flag is still set, and that mismatch is what the next check
    // detects.
    if (!hasObjectOnHand) return;
    // Destroyed without going through its own OnDestroyItem: the hand is empty all the same.
    if (!objectOnHand) {
        EmptyHand();
        return;
    }
    auto* camera = PlayerCameraMovement::instance.get();
    eng::Transform* held = objectOnHand->transform();
    // forwardAxis is turned by the view's rotation, so the object keeps the same face towards the
    // player. A zero axis has no direction and leaves the object's rotation alone.
    if (cam && glm::length(objectOnHand->forwardAxis) > 0)
        held->setForward(cam->rotation() * objectOnHand->forwardAxis);
    if (camera && camera->itemPosition)
        held->setPosition(camera->itemPosition->position() + glm::vec3(0, objectOnHand->takenHeightOffset, 0));
}

void IPlayer::TakeItem(TakeableObject* obj) {
    // Taking the object already held changes nothing, so it is not released and taken again.
    if (!obj || (hasObjectOnHand && objectOnHand.get() == obj)) return;
    // The old object is released before the new one is stored; a release that calls EmptyHand
    // would otherwise clear the object just taken.
    if (hasObjectOnHand && objectOnHand) objectOnHand->OnReleaseItem();
    objectOnHand = obj;
    hasObjectOnHand = true;
    eng::Transform* t = obj->transform();
    t->SetParent(objectPosition.get(), true);
    t->setLocalPosition(glm::vec3(0));
    t->setPosition(t->position() + glm::vec3(0, obj->takenHeightOffset, 0));
    // Set after the parent, because a local scale is relative to it.
    t->setLocalScale(glm::vec3(TakeableObject::kInHandScale));
    if (cam && glm::length(obj->forwardAxis) > 0) t->setForward(cam->rotation() * obj->forwardAxis);
    show(GameUIController::Control::Release, true);
    eng::Trace::Record("take", {{"object", obj->object()->path()}, {"id", obj->id}});
}

// Clears the reference and the flag together; Update relies on the two agreeing unless the object
// was destroyed.
void IPlayer::EmptyHand() {
    objectOnHand = nullptr;
    hasObjectOnHand = false;
    show(GameUIController::Control::Release, false);
}

// One ray from the body's position along its own up axis, so a ceiling edge beside that line is
// not noticed.
bool IPlayer::CanStandup() const {
    return !eng::Physics::Raycast(transform()->position(), transform()->up(), kStandUpRay, techo);
}

void IPlayer::OnStartWalking() {
    if (auto* a = PlayerAnimator::instance.get()) a->CameraStepAnimation();
}
void IPlayer::IsWalking() { OnStartWalking(); }
void IPlayer::OnStopWalking() {
    if (auto* a = PlayerAnimator::instance.get()) a->CameraIdleAnimation();
}

void IPlayer::StartMessage() {
    if (auto* m = MessagesManager::instance.get()) m->ShowMessage(StackTexts::Start);
}

void Player::DoUpdate() {
    // While blocked, current and lastVelocity keep their last values.
    if (blocked) return;
    eng::RaycastHit hit;
    TouchableElement* seen = nullptr;
    if (mainCam) {
        eng::Transform* c = mainCam->transform();
        // The nearest hit decides: an untagged object on these layers hides a touchable behind it.
        if (eng::Physics::Raycast(c->position(), glm::normalize(c->forward()), hit,
                                  InteractionSettings::distanceToInteract, touchableLayer)) {
            const std::string& tag = hit.tag();
            if (tag == StackTags::Touchable || tag == StackTags::Takeable) {
                auto* e = hit.object()->GetComponent<TouchableElement>();
                // An element with interactuable off is treated as if nothing were in view.
                if (e && e->interactuable) seen = e;
            }
        }
    }
    if (seen) {
        hasTouchableInFront = true;
        current = seen;
        bool named = true;
        if (auto* takeable = dynamic_cast<TakeableObject*>(seen)) {
            // Takeables can be used in either stance, unlike the plain touchables below.
            takeable->firstSeen = true;
        } else if (standup) {
            hasTouchableInFront = false;  // plain touchables are used only while crawling
            named = false;
        }
        // A takeable names itself too: the label would otherwise still name whatever came before.
        if (named && touchingItemNameTxt) {
            bool shown = seen->labelName != StackTexts::EmptyLabel;
            touchingItemNameTxt->setEnabled(shown);
            if (shown) touchingItemNameTxt->text = seen->labelName;
        }
        if (actionNameTxt) {
            actionNameTxt->text = seen->actionName;
            actionNameTxt->setEnabled(true);
        }
        // An element with id kHidesActionButton still counts as being in front; it just gets no
        // button.
        bool usable = hasTouchableInFront && seen->id != kHidesActionButton;
        // Hidden by a press, the button comes back once the pause after the action is over.
        if (!usable)
            show(GameUIController::Control::Action, false);
        else if (canCheckAction)
            show(GameUIController::Control::Action, true);
    } else {
        // current is not cleared here, so it can still name the last element seen. Check
        // hasTouchableInFront before relying on it.
        hasTouchableInFront = false;
        show(GameUIController::Control::Action, false);
    }

    float speed = controller ? glm::length(controller->velocity()) : 0;
    // The start is called again at every update while walking. From rest, readings of 0 then 1.4
    // start the animation at once; 0, 0.5, 1.4, 1.4 start it at the last one, because the reading
    // before must be 0 or at least 1.
    if ((speed >= kWalking && lastVelocity == 0) || (speed >= kWalking && lastVelocity >= kWalking))
        OnStartWalking();
    else if (lastVelocity >= kWalking && speed < kWalking)
        OnStopWalking();
    // OnControllerColliderHit reads this too, so its idea of the player's speed can be one update
    // old.
    lastVelocity = speed;
}

eng::Routine Player::CheckHandsBehaviour() {
    for (;;) {
        if (blocked) {
            // Without this wait the blocked loop would spin forever inside a single frame.
            co_await eng::NextFrame();
            continue;
        }
        eng::RaycastHit hit;
        if (mainCam) {
            eng::Transform* c = mainCam->transform();
            if (eng::Physics::Raycast(c->position(), glm::normalize(c->forward()), hit, handDetectionDistance,
                                      handLayer) &&
                hit.tag() == StackTags::Touchable) {
                auto* e = hit.object()->GetComponent<TouchableElement>();
                // Repeats every half second for as long as the element stays in view, so OnJustSee
                // can be called many times for one look.
                if (e && e->id == kAnswersHand) e->OnJustSee();
            }
        }
        co_await eng::WaitSeconds(0.5);
    }
}

// Applies the parts of a stance that both UpdateStandUp versions share. stepOffset, the
// controller's centre and the body's position are left to the callers.
void Player::shape(bool standing, float eyesY) {
    const Stance& s = standing ? kStanding : kCrawling;
    if (feetPosition) feetPosition->setLocalPosition({0, s.feetY, 0});
    if (controller) controller->height = s.height;
    if (eyesTrans) eyesTrans->setLocalPosition({0, eyesY, 0});
    // Copies the eyes' local position, so it must follow the line that moves them, and it matches
    // the eyes in the world when both transforms have the same parent.
    if (cam && eyesTrans) cam->setLocalPosition(eyesTrans->localPosition());
}

void Player::traceStance() const {
    eng::Trace::Record("stance", {{"standup", standup}, {"height", controller ? controller->height : 0.0f}});
}

// Forces a given stance and stores it in standup. The body is not moved and stepOffset is not
// changed, so a caller that needs the step must set it.
void Player::UpdateStandUp(bool standing) {
    if (standing && controller) controller->center = glm::vec3(0);
    shape(standing, standing ? kStanding.eyesY : kCrawling.eyesY);
    standup = standing;
    if (auto* u = ui()) u->UpdateStandupSprite();
    traceStance();
}

// Applies the stance already held in standup, so the caller changes that flag first. Each call
// also shifts the body: at y 1.0 with standup just set to true it ends at 1.6. A second call
// without a change of stance would shift it again.
void Player::UpdateStandUp() {
    const Stance& s = standup ? kStanding : kCrawling;
    if (controller) {
        controller->center = glm::vec3(0);
        controller->stepOffset = s.stepOffset;
    }
    shape(standup, standup ? kStanding.eyesY : kCrawlingEyesAfterButton);
    glm::vec3 p = transform()->position();
    transform()->setPosition(p + glm::vec3(0, standup ? kStanceShift : -kStanceShift, 0));
    traceStance();
}

// Places the player at the start point, when there is one, and stands it up. Neither blocked nor
// the update routine is touched; ResumeControlling handles those.
void Player::StartControlling() {
    if (playerStartPosition) {
        transform()->setPosition(playerStartPosition->position());
        transform()->setForward(playerStartPosition->forward());
        if (auto* c = PlayerCameraMovement::instance.get()) c->FaceAlong(playerStartPosition->forward());
    }
    UpdateStandUp(true);
    // UpdateStandUp(bool) leaves the step alone, and a crawl may have lowered it to 0.15.
    if (controller) controller->stepOffset = kStanding.stepOffset;
}

// Common part of stopping and blocking. With block set it also takes the player off the ladder and
// hides the pause button and the centre point. What is in the hand stays there.
void Player::hideControls(bool block) {
    if (movement) movement->setEnabled(false);
    // Cleared by hand, since DoUpdate returns early from now on and would leave it set.
    hasTouchableInFront = false;
    blocked = true;
    show(GameUIController::Control::Release, false);
    show(GameUIController::Control::StandUp, false);
    show(GameUIController::Control::Action, false);
    if (auto* u = ui()) {
        if (u->j) u->j->ResetKnob();
        if (u->useJoystick) u->Show(GameUIController::Control::Joystick, false);
    }
    if (block) {
        if (movement) movement->onLadder = false;
        show(GameUIController::Control::Pause, false);
        show(GameUIController::Control::CenterPoint, false);
    }
}

// Ends the update routine altogether, whereas BlockPlayer leaves it running and relies on DoUpdate
// returning early.
void Player::StopControlling() {
    StopRoutine("DoingUpdate");
    hideControls(false);
}

void Player::BlockPlayer() { hideControls(true); }

void Player::ResumeControlling() {
    blocked = false;
    if (movement) movement->setEnabled(true);
    // Stopping control ends the interaction updates; nothing else would start them again.
    StopRoutine("DoingUpdate");
    // After BlockPlayer the routine is still alive, so it is stopped before this start; otherwise
    // two would run side by side. The action button comes back with the first DoUpdate that sees
    // something usable.
    StartRoutine("DoingUpdate");
    show(GameUIController::Control::StandUp, true);
    show(GameUIController::Control::Pause, true);
    show(GameUIController::Control::CenterPoint, true);
    // The release button returns only if an object is still held.
    show(GameUIController::Control::Release, hasObjectOnHand);
    if (auto* u = ui(); u && u->useJoystick) u->Show(GameUIController::Control::Joystick, true);
}

// ResumeControlling restarts DoingUpdate but not CheckHandsBehaviour.
void Player::StopRoutines() {
    StopRoutine("DoingUpdate");
    StopRoutine("CheckHandsBehaviour");
}

void Player::OnUseBoots() {
    if (movement) movement->usingBoots = true;
}
void Player::OnBootsFinished() {
    if (movement) movement->usingBoots = false;
}

void Player::OnControllerColliderHit(const eng::ControllerColliderHit& hit) {
    // Recorded before the tag checks, so every grounded contact counts, even with things that are
    // never pushed.
    if (controller && controller->isGrounded()) lastHeight = transform()->position().y;
    const std::string& tag = hit.tag();
    if (tag == StackTags::Touchable) return;
    // Walking gently into a takeable leaves it in place; above 3 m/s it falls through to the
    // general push.
    if (tag == StackTags::Takeable && lastVelocity <= kTakeablePush) return;
    eng::Rigidbody* body = hit.rigidbody;
    if (!body || body->isKinematic) return;
    // The push follows the way the player faces, not the direction of the contact.
    glm::vec3 forward = glm::normalize(transform()->forward());
    // Read once, before any force. The limits on it stop a body that already moves from being
    // driven ever faster.
    float speed = glm::length(body->velocity());
    auto push = [&](float force) {
        // Applied at the contact point, so an off-centre contact also turns the body.
        body->AddForceAtPosition(forward * force, hit.point, eng::ForceMode::Force);
        eng::Trace::Record(
            "push", {{"object", body->object()->path()}, {"force", force}, {"point", eng::Trace::Point(hit.point)}});
    };
    if (tag == StackTags::LightPush && speed < 0.3f) push(15);
    if (tag == StackTags::HeavyPush) {
        // At 0.2 m/s a heavy body gets nothing more, while an untagged one still gets its 30.
        if (speed < 0.1f) push(800);
    } else if (speed < 0.3f) {
        push(30);
    }
}

ENG_REGISTER(IPlayer) {
    r.field("movement", &IPlayer::movement);
    r.field("touchableLayer", &IPlayer::touchableLayer);
    r.field("hasTouchableInFront", &IPlayer::hasTouchableInFront);
    r.field("touchingItemNameTxt", &IPlayer::touchingItemNameTxt);
    r.field("actionNameTxt", &IPlayer::actionNameTxt);
    r.field("hasObjectOnHand", &IPlayer::hasObjectOnHand);
    r.field("canCheckAction", &IPlayer::canCheckAction);
    r.field("eyesTrans", &IPlayer::eyesTrans);
    r.field("standup", &IPlayer::standup);
    r.field("objectPosition", &IPlayer::objectPosition);
    r.field("feetPosition", &IPlayer::feetPosition);
    r.field("cam", &IPlayer::cam);
    r.field("lastVelocity", &IPlayer::lastVelocity);
    r.field("playerStartPosition", &IPlayer::playerStartPosition);
    r.field("jumpActionEnabled", &IPlayer::jumpActionEnabled);
    r.field("onPersecution", &IPlayer::onPersecution);
    r.field("techo", &IPlayer::techo);
    r.field("blocked", &IPlayer::blocked);
    // These are pointers to virtual methods, so a call by name on a Player runs its override.
    r.method("BlockPlayer", &IPlayer::BlockPlayer);
    r.method("StartControlling", &IPlayer::StartControlling);
    r.method("StopControlling", &IPlayer::StopControlling);
    r.method("BackToControlling", &IPlayer::BackToControlling);
    // The cast picks the version without arguments; the bare name would be ambiguous between the
    // two.
    r.method("UpdateStandUp", static_cast<void (IPlayer::*)()>(&IPlayer::UpdateStandUp));
    r.method("StopRoutines", &IPlayer::StopRoutines);
    r.method("CanCheckAction", &IPlayer::CanCheckAction);
    r.method("OnFinishPersecution", &IPlayer::OnFinishPersecution);
    r.method("OnStartWalking", &IPlayer::OnStartWalking);
    r.method("IsWalking", &IPlayer::IsWalking);
    r.method("OnStopWalking", &IPlayer::OnStopWalking);
    r.method("StartMessage", &IPlayer::StartMessage);
    // Must keep the exact name given to StartRoutine and StopRoutine.
    r.method("DoingUpdate", &IPlayer::DoingUpdate);
}

ENG_REGISTER(Player) {
    r.base<IPlayer>();
    r.field("handLayer", &Player::handLayer);
    r.field("handDetectionDistance", &Player::handDetectionDistance);
    r.field("pMovement", &Player::pMovement);
    r.field("mainCam", &Player::mainCam);
    r.field("lastHeight", &Player::lastHeight);
    r.method("ResumeControlling", &Player::ResumeControlling);
    r.method("OnUseBoots", &Player::OnUseBoots);
    r.method("OnBootsFinished", &Player::OnBootsFinished);
    r.method("CheckHandsBehaviour", &Player::CheckHandsBehaviour);
}
