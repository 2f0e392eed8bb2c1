/*
 * Takes an object out of the physics world when it is touched and puts it back when it is let go.
 * The player, not the object, records what is in the hand, so OnReleaseItem, OnDestroyItem and
 * DeActivateItem check inHand and then call EmptyHand to keep the two in step. Initialize must
 * first have stored the scale, collider and body that the other methods use. After a release,
 * RestingWatch waits for the body to lie still and turns the shine back on.
 */
#include "game/player/TouchableElement.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/player/Player.h"
#include "game/player/PlayerCameraMovement.h"

void TouchableElement::Start() {
    // Set before Initialize, so a derived setup that changes it has the last word.
    interactuable = startInteractuable;
    Initialize();
}

// The base type only passes the touch on to its listeners; TakeableObject's own version does not
// fire onTouched itself.
void TouchableElement::Touched(bool, bool, EnemyBehaviour*) { onTouched.Invoke(); }

void TakeableObject::Initialize() {
    // backToWorld returns to this scale, so it has to be read before the first pick-up changes it.
    startScale = transform()->localScale();
    col = GetComponent<eng::Collider>();
    rb = GetComponent<eng::Rigidbody>();
}

bool TakeableObject::inHand() const {
    IPlayer* p = PlayerMovementClimb::Current();
    // Compares the object itself, not its id, so another item with the same id does not count.
    return p && p->hasObjectOnHand && p->objectOnHand.get() == this;
}

void TakeableObject::Touched(bool, bool, EnemyBehaviour*) {
    // A watch left over from an earlier release would show the shine in the hand.
    StopRoutine("RestingWatch");
    if (rb) {
        // Motion is cleared before the switch to kinematic, because a kinematic body is driven by
        // its transform and not by velocity.
        rb->setVelocity(glm::vec3(0));
        rb->collisionDetectionMode = eng::CollisionDetectionMode::Discrete;
        rb->isKinematic = true;
    }
    if (col) col->setEnabled(false);
    transform()->SetParent(nullptr, true);
    firstTaken = true;
    if (shineEffect) shineEffect->SetActive(false);
    // Comes last, so the player receives an object that is already detached, kinematic and without
    // an active collider.
    if (IPlayer* p = PlayerMovementClimb::Current()) p->TakeItem(this);
}

void TakeableObject::backToWorld() {
    transform()->SetParent(nullptr, true);
    // A local scale is relative to the parent, so it is set once the object has none.
    transform()->setLocalScale(startScale);
    if (col) col->setEnabled(true);
}

// Places the object in front of the camera and drops or throws it. The player's record of the hand
// is left alone, so a direct caller must see to that.
void TakeableObject::Release() {
    backToWorld();
    IPlayer* p = PlayerMovementClimb::Current();
    auto* camera = PlayerCameraMovement::instance.get();
    if (camera && camera->camTransform) {
        eng::Transform* c = camera->camTransform.get();
        transform()->setPosition(c->position() + c->forward() * kReleaseDistance);
    }
    // The object starts close to the player's body, and without this the two would push each other
    // apart.
    if (p && p->controller && col) eng::Physics::IgnoreCollision(col.get(), p->controller.get());
    glm::vec3 force(0);
    if (rb) {
        rb->isKinematic = false;
        eng::Camera* main = eng::Camera::main();
        // A body without gravity gets no push and stays where it was placed.
        if (rb->useGravity && main) {
            float speed = p && p->controller ? glm::length(p->controller->velocity()) : 0;
            // Twice the player's speed within the two limits, so a player standing still throws
            // with kMinThrow.
            float factor = std::clamp(2 * speed, kMinThrow, kMaxThrow);
            glm::vec3 forward = glm::normalize(main->transform()->forward());
            std::uint32_t ceiling = p ? p->techo : 0;
            // Right against a ceiling the object only drops.
            if (!eng::Physics::Raycast(main->transform()->position(), forward, kCeilingRay, ceiling)) {
                // The mass factor cancels the body's own mass, so light and heavy objects leave at
                // the same speed.
                force = forward * factor * rb->mass;
                rb->AddForce(force, eng::ForceMode::Force);
            }
        }
    }
    // The force is still zero here when the object was only dropped, which tells a drop from a
    // throw in the trace.
    eng::Trace::Record("throw", {{"object", object()->path()},
                                 {"position", eng::Trace::Point(transform()->position())},
                                 {"force", eng::Trace::Point(force)}});
    StartRoutine("RestingWatch");
}

eng::Routine TakeableObject::RestingWatch() {
    // The release's force acts in the next physics step: until then the body reads as still.
    co_await eng::NextFixedStep();
    co_await eng::NextFrame();
    while (rb && glm::length(rb->velocity()) > kAtRest) co_await eng::NextFrame();
    // Without a body the loop is skipped and the shine returns after the two waits; a body that
    // keeps moving keeps it off.
    if (shineEffect) shineEffect->SetActive(true);
}

// Only the object in the hand lets go: released from elsewhere while the hand holds another, it
// would strand that one (parented, kinematic, without collider, small) for good.
void TakeableObject::OnReleaseItem() {
    if (!inHand()) return;
    Release();
    PlayerMovementClimb::Current()->EmptyHand();
}

void TakeableObject::OnDestroyItem() {
    // The hand is emptied before the object goes, so the player does not keep pointing at it.
    // inHand is true only with a current player, so Current needs no null test.
    if (inHand()) PlayerMovementClimb::Current()->EmptyHand();
    world().Destroy(object());
}

void TakeableObject::DeActivateItem() {
    if (inHand()) {
        // Detached and rescaled before it is hidden, so it later reappears at its own size and off
        // the hand.
        backToWorld();
        PlayerMovementClimb::Current()->EmptyHand();
    }
    object()->SetActive(false);
}

// Hands the object back to physics where it is: unlike Release it neither moves nor throws it, and
// it leaves parent and scale alone.
void TakeableObject::ReleaseDelayed() {
    object()->SetActive(true);
    if (col) col->setEnabled(true);
    if (rb) {
        rb->isKinematic = false;
        StartRoutine("RestingWatch");
    }
}

// Beyond the scale, this also detaches the object and turns its collider on.
void TakeableObject::ResetScale() { backToWorld(); }

ENG_REGISTER(TouchableElement) {
    r.field("id", &TouchableElement::id);
    r.field("labelName", &TouchableElement::labelName);
    r.field("actionName", &TouchableElement::actionName);
    r.field("interactuable", &TouchableElement::interactuable);
    r.field("startInteractuable", &TouchableElement::startInteractuable);
    r.field("onTouched", &TouchableElement::onTouched);
    r.method("OnLook", &TouchableElement::OnLook);
    r.method("OnJustSee", &TouchableElement::OnJustSee);
    r.method("OnRestoreFromFire", &TouchableElement::OnRestoreFromFire);
    r.method("RestoreFromFire", &TouchableElement::RestoreFromFire);
    r.method("OnStartFire", &TouchableElement::OnStartFire);
}

ENG_REGISTER(TakeableObject) {
    r.base<TouchableElement>();
    r.field("size", &TakeableObject::size);
    r.field("shineEffect", &TakeableObject::shineEffect);
    r.field("forwardAxis", &TakeableObject::forwardAxis);
    r.field("takenHeightOffset", &TakeableObject::takenHeightOffset);
    r.field("firstTaken", &TakeableObject::firstTaken);
    r.field("firstSeen", &TakeableObject::firstSeen);
    r.method("ReleaseOnDied", &TakeableObject::ReleaseOnDied);
    r.method("Release", &TakeableObject::Release);
    r.method("OnReleaseItem", &TakeableObject::OnReleaseItem);
    r.method("OnDestroyItem", &TakeableObject::OnDestroyItem);
    r.method("DeActivateItem", &TakeableObject::DeActivateItem);
    r.method("ReleaseDelayed", &TakeableObject::ReleaseDelayed);
    r.method("ResetScale", &TakeableObject::ResetScale);
    // The routine is started and stopped by this string, so the names must stay the same.
    r.method("RestingWatch", &TakeableObject::RestingWatch);
}
