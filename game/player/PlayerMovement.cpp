/*
 * Turns each frame's input into one step of the character controller, after the frame and outside
 * baby mode. PlayerMove reads the axes, then climbs with Move when onLadder or boosted is set, or
 * walks with SimpleMove. The trigger components steer it by writing its fields: LadderBehaviour
 * sets onLadder and RiverCurrent sets riverForce. Both reach it through movementOf, which prefers
 * the current player's movement to the static instance.
 */
#include "game/player/PlayerMovement.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "game/player/GameInputControllerMobile.h"
#include "game/player/Player.h"

eng::Ref<PlayerMovement> PlayerMovement::instance;

namespace {
// Keeps diagonals from being faster: input (1, 1) has length 1.41 and is cut to 1. Shorter input
// keeps its length, so a half-pushed stick walks slowly.
glm::vec3 cutToOne(glm::vec3 v) {
    float len = glm::length(v);
    return len > 1 ? v / len : v;
}
}  // namespace

void PlayerMovement::Awake() {
    instance = this;
    bodyController = GetComponent<eng::CharacterController>();
}

float PlayerMovement::StickInput(float units) {
    // Subtracting the dead zone lets input grow from zero at its edge: 16 gives 0.04 and 40 gives
    // 1. Beyond that it exceeds 1, which cutToOne limits later.
    if (units > kStickDeadZone) return (units - kStickDeadZone) / kStickSpan;
    if (units < -kStickDeadZone) return (units + kStickDeadZone) / kStickSpan;
    return 0;
}

bool PlayerMovement::standing() const {
    IPlayer* p = PlayerMovementClimb::Current();
    return !p || p->standup;
}

bool PlayerMovement::OnSlope() const {
    if (!bodyController) return false;
    eng::RaycastHit hit;
    // With height 2 and slopeForceRayLength 1.5 the ray is 1.5 m long, measured from the transform
    // rather than from the feet.
    float length = bodyController->height * 0.5f * slopeForceRayLength;
    if (!eng::Physics::Raycast(transform()->position(), glm::vec3(0, -1, 0), hit, length)) return false;
    return hit.normal != glm::vec3(0, 1, 0);
}

void PlayerMovement::LateUpdate() {
    if (PlayerMovementClimb::Baby()) return;
    if (m_Camera && eyesPosition) m_Camera->setPosition(eyesPosition->position());
    PlayerMove();
}

void PlayerMovement::PlayerMove() {
    const float dt = eng::Time::deltaTime();
    float speed = PlayerMovementClimb::Baby() ? kBabySpeed : standing() ? kStandingSpeed : kCrawlingSpeed;
    // Comes after the stance choice, so boots win while standing, and crawling keeps its own speed
    // even with boots on.
    if (usingBoots && standing()) speed = kBootsSpeed;

    if (pc) {
        auto& in = world().input();
        moveAxes = {in.GetAxis("Horizontal"), in.GetAxis("Vertical")};
    } else {
        glm::vec2 knob = joystick ? joystick->KnobPosition() : glm::vec2(0);
        moveAxes = {StickInput(knob.x), StickInput(knob.y)};
    }
    const float x = moveAxes.x, y = moveAxes.y;
    glm::vec3 current = riverForce != 0 ? glm::vec3(1, 0, 0) * riverForce : glm::vec3(0);
    // The axes are stored before this test, so moveAxes holds this frame's input even without a
    // controller.
    if (!bodyController) return;
    eng::Transform* t = transform();

    if (onLadder || boosted) {
        movementSpeed = kClimbSpeed;
        // The forward axis becomes world up. The river current and the slope push play no part
        // here, so without input the player hangs still.
        glm::vec3 dir = cutToOne(t->right() * x + glm::vec3(0, 1, 0) * y);
        bodyController->Move(dir * movementSpeed * kClimbSpeed * dt);
        return;
    }
    movementSpeed = speed;
    glm::vec3 dir = cutToOne(t->forward() * y + t->right() * x);
    // The current joins after the cut to length one, so it also carries an idle player and adds
    // its full speed.
    glm::vec3 velocity = current + dir * speed;
    // The push down keeps a walking player on falling ground. With height 2, slopeForce 5 and a
    // 0.02 s frame it is 0.1 m.
    if ((x != 0 || y != 0) && OnSlope())
        bodyController->Move(glm::vec3(0, -1, 0) * bodyController->height * 0.5f * slopeForce * dt);
    // SimpleMove takes a velocity, so the frame time is not multiplied in as it is for Move.
    bodyController->SimpleMove(velocity);
}

namespace {
// The movement of the current player, when other is that stack's player.
PlayerMovement* movementOf(eng::Collider* other) {
    if (!other || other->object()->tag() != StackTags::Player) return nullptr;
    IPlayer* p = PlayerMovementClimb::Current();
    if (p && p->movement) return p->movement.get();
    return PlayerMovement::instance.get();
}
}  // namespace

void LadderBehaviour::engage(eng::Collider* other, bool on) {
    PlayerMovement* m = movementOf(other);
    IPlayer* p = PlayerMovementClimb::Current();
    // The trigger's stay event repeats this call, so a blocked player starts climbing once freed
    // inside the ladder.
    if (m && !PlayerMovementClimb::Baby() && p && !p->blocked) m->onLadder = on;
}

void RiverCurrent::carry(eng::Collider* other, float force) {
    // Set, not added, so repeated stay events do not build up the current.
    if (PlayerMovement* m = movementOf(other)) m->riverForce = force;
}

ENG_REGISTER(PlayerMovement) {
    r.field("joystick", &PlayerMovement::joystick);
    r.field("m_Camera", &PlayerMovement::m_Camera);
    r.field("eyesPosition", &PlayerMovement::eyesPosition);
    r.field("riverForce", &PlayerMovement::riverForce);
    r.field("onLadder", &PlayerMovement::onLadder);
    r.field("usingBoots", &PlayerMovement::usingBoots);
    r.field("pc", &PlayerMovement::pc);
    r.field("boosted", &PlayerMovement::boosted);
    r.field("movementSpeed", &PlayerMovement::movementSpeed);
    r.field("slopeForce", &PlayerMovement::slopeForce);
    r.field("slopeForceRayLength", &PlayerMovement::slopeForceRayLength);
    r.field("moveAxes", &PlayerMovement::moveAxes);
}

ENG_REGISTER(LadderBehaviour) {}

ENG_REGISTER(RiverCurrent) { r.field("strength", &RiverCurrent::strength); }
