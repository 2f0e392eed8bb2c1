/*
 * Turns button presses and desktop keys into actions on the current player. Each press handler
 * fetches that player and gives up if there is none or it is blocked, then works on the player,
 * the object in view or the object in hand. Update sends the keys into the same handlers as the
 * buttons, so both obey the same checks. Awake publishes the component through a shared static
 * reference, and showing or hiding a control goes through one lookup from control to scene object.
 */
#include "game/ui/GameUIController.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Texture.h"
#include "game/player/GameInputControllerMobile.h"
#include "game/player/Player.h"
#include "game/player/PlayerCameraMovement.h"
#include "game/player/PlayerMovement.h"
#include "game/player/TouchableElement.h"
#include "game/ui/MessagesManager.h"

eng::Ref<GameUIController> GameUIController::instance;

void GameUIController::Awake() {
    instance = this;
    // Replaces whatever value the scene stored in this registered field.
    useJoystick = true;
}

eng::SceneObject* GameUIController::objectOf(Control c) const {
    switch (c) {
        case Control::Action:
            return actionButton.get();
        case Control::StandUp:
            return standupButton.get();
        case Control::Release:
            return releaseButton.get();
        case Control::Pause:
            return pauseButton.get();
        case Control::CenterPoint:
            return centerPoint.get();
        case Control::Joystick:
            return joystickUI.get();
    }
    // Reached only by a value outside the enumeration; Show and Shown treat it like a control that
    // is not bound.
    return nullptr;
}

void GameUIController::Show(Control c, bool on) {
    if (auto* o = objectOf(c)) o->SetActive(on);
}

bool GameUIController::Shown(Control c) const {
    auto* o = objectOf(c);
    return o && o->activeSelf();
}

void GameUIController::UpdateStandupSprite() {
    IPlayer* p = PlayerMovementClimb::Current();
    if (!p || !standupButton) return;
    auto* image = standupButton->GetComponent<eng::Image>();
    // The picture follows the stance the player has now, not the one a press would lead to. If it
    // is missing, the button keeps its old picture.
    const auto& sprite = p->standup ? standupSprite : crawlSprite;
    if (image && sprite) image->sprite = sprite;
}

void GameUIController::OnClickAction() {
    IPlayer* p = PlayerMovementClimb::Current();
    if (!p || p->blocked) return;
    Show(Control::Action, false);
    // The object in view may be gone since the last look (destroyed, or never seen at all).
    if (TouchableElement* t = p->current.get()) {
        // Recorded before the call, so the path and id are read before Touched can change or
        // remove the object.
        eng::Trace::Record("touch", {{"object", t->object()->path()}, {"id", t->id}});
        t->Touched(true, false, nullptr);
    }
    // This also runs when there was nothing to touch: each accepted press turns the check off and
    // schedules the player's CanCheckAction after kActionPause.
    p->canCheckAction = false;
    p->Invoke("CanCheckAction", IPlayer::kActionPause);
}

void GameUIController::OnClickStandUp() {
    IPlayer* p = PlayerMovementClimb::Current();
    if (!p || p->blocked || p->jumpActionEnabled) return;
    // Only rising is tested for: a standing player may go down at once, while a crouched one stays
    // down if CanStandup refuses.
    if (!p->standup && !p->CanStandup()) return;
    // The flag must flip before the two calls below, since the sprite is chosen from it.
    p->standup = !p->standup;
    UpdateStandupSprite();
    p->UpdateStandUp();
}

void GameUIController::OnClickRelease() {
    IPlayer* p = PlayerMovementClimb::Current();
    // The flag and the reference are tested separately, so a flag still set for an object that is
    // gone never leads to a null dereference below.
    if (!p || p->blocked || PlayerMovementClimb::Baby() || !p->hasObjectOnHand || !p->objectOnHand) return;
    TakeableObject* held = p->objectOnHand.get();
    auto* camera = PlayerCameraMovement::instance.get();
    if (camera && camera->camTransform) {
        eng::Transform* c = camera->camTransform.get();
        // The centre lies one size ahead of the camera and the radius is the same size, so the
        // sphere reaches from the camera to twice the size: for 0.3, from 0 to 0.6 ahead. Anything
        // of the techo mask inside it keeps the item in the hand and shows the message. Without a
        // camera the test is skipped and the item is released.
        if (eng::Physics::CheckSphere(c->position() + c->forward() * held->size, held->size, p->techo)) {
            if (auto* m = MessagesManager::instance.get()) m->ShowMessage(StackTexts::CannotRelease);
            return;
        }
    }
    held->OnReleaseItem();
}

// Desktop play: the keys press the buttons. The action key works only while its button shows,
// so it never acts on an object that is no longer in view.
void GameUIController::Update() {
    PlayerMovement* m = PlayerMovement::instance.get();
    if (!m || !m->pc) return;
    auto& in = world().input();
    if (in.GetKeyDown(kActionKey) && Shown(Control::Action)) OnClickAction();
    // These two keys do not depend on a visible button; the handlers test the player's state
    // themselves.
    if (in.GetKeyDown(kStandUpKey)) OnClickStandUp();
    if (in.GetKeyDown(kReleaseKey)) OnClickRelease();
}

ENG_REGISTER(GameUIController) {
    r.field("j", &GameUIController::j);
    r.field("actionButton", &GameUIController::actionButton);
    r.field("centerPoint", &GameUIController::centerPoint);
    r.field("standupSprite", &GameUIController::standupSprite);
    r.field("crawlSprite", &GameUIController::crawlSprite);
    r.field("releaseButton", &GameUIController::releaseButton);
    r.field("standupButton", &GameUIController::standupButton);
    r.field("pauseButton", &GameUIController::pauseButton);
    r.field("joystickUI", &GameUIController::joystickUI);
    r.field("useJoystick", &GameUIController::useJoystick);
    r.method("UpdateStandupSprite", &GameUIController::UpdateStandupSprite);
    r.method("OnClickAction", &GameUIController::OnClickAction);
    r.method("OnClickStandUp", &GameUIController::OnClickStandUp);
    r.method("OnClickRelease", &GameUIController::OnClickRelease);
}
