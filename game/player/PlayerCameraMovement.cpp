/*
 * Collects drags and mouse motion into two wanted angles, desiredX and desiredY, and eases the
 * real camera toward them after the frame. Touch drags come from GameLookInputMobile through
 * OnStartOrbit, DoOrbit and OnFinishOrbit, while the desktop mouse calls DoOrbit straight from
 * Update. LateUpdate turns the player and the camera, and FixedUpdate places the camera in baby
 * mode. Clearing canLook halts all of this until StartCamera or OnFinishUsingDoll sets it again.
 */
#include "game/player/PlayerCameraMovement.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/services/Application.h"
#include "engine/services/Preferences.h"
#include "game/player/Player.h"
#include "game/player/PlayerAnimator.h"
#include "game/player/PlayerMovement.h"

eng::Ref<PlayerCameraMovement> PlayerCameraMovement::instance;

namespace {
// The shorter of the two blends from a to b, normalised.
glm::quat nlerp(const glm::quat& a, glm::quat b, float t) {
    // A quaternion and its negative are the same turn, but mixing across a negative dot product
    // would go the long way round.
    if (glm::dot(a, b) < 0) b = -b;
    // The plain mix is shorter than unit length (about 0.92 halfway between turns 90 degrees
    // apart), so it must be normalised to be a rotation.
    return glm::normalize(
        glm::quat(glm::mix(a.w, b.w, t), glm::mix(a.x, b.x, t), glm::mix(a.y, b.y, t), glm::mix(a.z, b.z, t)));
}

bool desktop() {
    // Without a movement instance the game counts as touch play.
    PlayerMovement* m = PlayerMovement::instance.get();
    return m && m->pc;
}
}  // namespace

void PlayerCameraMovement::Awake() { instance = this; }

void PlayerCameraMovement::Start() {
    canLook = true;
    // Begins from the player's own heading; otherwise LateUpdate would turn the view to the stored
    // desiredX.
    if (player) desiredX = player->eulerAngles().y;
    eng::Application::Get().setTargetFrameRate(kTargetFrameRate);
    if (desktop()) {
        world().input().cursorLocked = true;
        world().input().cursorVisible = false;
    }
}

void PlayerCameraMovement::OnStartOrbit(glm::vec2 pointer) {
    // Integer division: on a screen 1000 pixels wide a drag must begin right of 333 to turn the
    // camera. In baby mode it may begin anywhere.
    int third = eng::Application::Get().screenWidth() / 3;
    if (pointer.x > static_cast<float>(third) || PlayerMovementClimb::Baby()) orbiting = true;
}

void PlayerCameraMovement::DoOrbit(float dx, float dy, bool force) {
    if (!(orbiting || force) || !canLook) return;
    const float dt = eng::Time::deltaTime();
    // With sensitivity 10, a delta of 30 pixels in a 0.02 s frame adds 6 degrees. Yaw may grow
    // past 360, since LateUpdate builds a rotation from it and whole turns cancel.
    desiredX += sensivityValue * dx * dt;
    desiredY += (invertY ? 1.0f : -1.0f) * sensivityValue * dy * dt;
    // Baby mode allows level to 30 degrees down, otherwise straight up to straight down. The limit
    // acts on drags, so a pitch set by FaceAlong or left from the other mode stands until the next
    // one.
    desiredY = PlayerMovementClimb::Baby() ? std::clamp(desiredY, 0.0f, 30.0f) : std::clamp(desiredY, -90.0f, 90.0f);
}

void PlayerCameraMovement::OnFinishOrbit(float, float) { orbiting = false; }

void PlayerCameraMovement::ChangeCameraSensivity(float v) {
    // A NaN or infinity would spread into the wanted angles at the next drag and be stored in the
    // preferences, so the old value stays.
    if (!std::isfinite(v)) {
        eng::Log::Error("PlayerCameraMovement: camera sensitivity " + std::to_string(v) + " refused");
        return;
    }
    sensivityValue = v;
    auto& prefs = eng::Preferences::Get();
    prefs.SetFloat(kPrefSensitivity, v);
    prefs.Save();
}

void PlayerCameraMovement::FaceAlong(const glm::vec3& direction) {
    // A zero vector has no direction, and normalising it would give NaN angles.
    if (glm::length(direction) <= 0) return;
    glm::vec3 e = eng::QuatToEuler(eng::LookRotation(glm::normalize(direction)));
    desiredX = e.y;
    // Brings the pitch into the signed range that DoOrbit clamps: 350 becomes -10, slightly up.
    // Left at 350, the next drag would clamp it to 90, straight down.
    desiredY = e.x > 180 ? e.x - 360 : e.x;
}

// Must run before OnFinishUsingDoll: the saved values start as zero, and restoring them unsaved
// would put the player at the world origin.
void PlayerCameraMovement::OnUsedDoll() {
    IPlayer* p = PlayerMovementClimb::Current();
    if (p) {
        playerLastDir = p->transform()->eulerAngles();
        lastPos = p->transform()->position();
    }
    if (camTransform) lastDirection = camTransform->forward();
}

void PlayerCameraMovement::OnFinishUsingDoll() {
    IPlayer* p = PlayerMovementClimb::Current();
    if (p) {
        p->transform()->setPosition(lastPos);
        p->transform()->setEulerAngles(playerLastDir);
        // Read after the player is back in place, so eyes carried by the player have moved with
        // it.
        if (camTransform && p->eyesTrans) camTransform->setPosition(p->eyesTrans->position());
    }
    if (camTransform && glm::length(lastDirection) > 0) camTransform->setForward(lastDirection);
    // The after-frame turn would put back the angles of before the doll scene.
    FaceAlong(lastDirection);
    canLook = true;
}

void PlayerCameraMovement::OnFallInHole() {
    canLook = false;
    // This also closes the animator's gate, so step requests do nothing until it is opened again.
    if (auto* a = PlayerAnimator::instance.get()) a->StopAllAnimations();
}

// Desktop play: the mouse turns the camera the way a drag does.
void PlayerCameraMovement::Update() {
    if (!desktop()) return;
    glm::vec2 d = world().input().mouseDelta();
    // The force argument stands in for the orbiting flag, because mouse motion has no drag start;
    // canLook still applies.
    if (d != glm::vec2(0)) DoOrbit(d.x, d.y, true);
}

void PlayerCameraMovement::LateUpdate() {
    if (!canLook || !camTransform) return;
    // At 60 frames per second this is a third of the remaining turn. Frames of 0.05 s or longer
    // reach 1 and finish the turn instead of overshooting.
    float t = std::clamp(kTurnRate * eng::Time::deltaTime(), 0.0f, 1.0f);
    // Blended before the player turns: a camera carried by the player would otherwise be read with
    // the new yaw already in it, and the easing would be lost.
    glm::quat turned = nlerp(camTransform->rotation(), eng::EulerToQuat({desiredY, desiredX, 0}), t);
    // The player takes the full yaw at once and no pitch, so its body stays upright while the
    // camera eases.
    if (IPlayer* p = PlayerMovementClimb::Current()) p->transform()->setRotation(eng::EulerToQuat({0, desiredX, 0}));
    // Set after the player turns, so a camera carried by the player keeps this rotation too.
    camTransform->setRotation(turned);
}

void PlayerCameraMovement::FixedUpdate() {
    IPlayer* p = PlayerMovementClimb::Current();
    // Outside baby mode PlayerMovement puts its camera at the eyes instead.
    if (!canLook || !PlayerMovementClimb::Baby() || !p || !p->eyesTrans || !camTransform) return;
    eng::Transform* eyes = p->eyesTrans.get();
    glm::vec3 origin = eyes->TransformPoint(bumperRayOffset);
    glm::vec3 target = eyes->position();
    eng::RaycastHit hit;
    // The ray runs backward from the offset point. A hit on the eyes' own object is no obstacle,
    // and without a near point the target stays at the eyes.
    if (eng::Physics::Raycast(origin, -eyes->forward(), hit, bumperDistanceCheck) && hit.object() != eyes->object() &&
        minZoomPosition) {
        float k = hit.distance > 0 ? std::min(bumperDistanceCheck / hit.distance, 1.0f) : 1.0f;
        target = glm::mix(eyes->position(), minZoomPosition->position(), k);
    }
    // Exponential easing keeps the pace independent of the step length: with zoomSpeed 10 and a
    // 0.02 s step the share is 1 - e^-0.2, about 0.18.
    float share = std::clamp(1.0f - std::exp(-zoomSpeed * eng::Time::fixedDeltaTime()), 0.0f, 1.0f);
    camTransform->setPosition(glm::mix(camTransform->position(), target, share));
}

eng::PointerEventMask GameLookInputMobile::handledPointerEvents() const {
    return eng::MaskOf(eng::PointerEventType::BeginDrag) | eng::MaskOf(eng::PointerEventType::Drag) |
           eng::MaskOf(eng::PointerEventType::EndDrag);
}

// The finger that started a turning drag drives it alone: another finger's drag, which began
// where it may not turn the camera, would otherwise turn it too.
void GameLookInputMobile::OnBeginDrag(const eng::PointerEventData& e) {
    auto* c = PlayerCameraMovement::instance.get();
    if (!c || turning_) return;
    c->OnStartOrbit(e.position);
    // OnStartOrbit refuses a drag by leaving orbiting unset, and then no finger is recorded.
    if (c->orbiting) {
        turning_ = true;
        finger_ = e.pointerId;
    }
}

void GameLookInputMobile::OnDrag(const eng::PointerEventData& e) {
    auto* c = PlayerCameraMovement::instance.get();
    if (c && turning_ && e.pointerId == finger_) c->DoOrbit(e.delta.x, e.delta.y, false);
}

void GameLookInputMobile::OnEndDrag(const eng::PointerEventData& e) {
    // The end of another finger's drag must not stop the turning. The flag is cleared even when
    // the camera is gone, so a later drag can start.
    if (!turning_ || e.pointerId != finger_) return;
    turning_ = false;
    if (auto* c = PlayerCameraMovement::instance.get()) c->OnFinishOrbit(e.delta.x, e.delta.y);
}

ENG_REGISTER(PlayerCameraMovement) {
    r.field("sensivityValue", &PlayerCameraMovement::sensivityValue);
    r.field("desiredX", &PlayerCameraMovement::desiredX);
    r.field("desiredY", &PlayerCameraMovement::desiredY);
    r.field("invertY", &PlayerCameraMovement::invertY);
    r.field("canLook", &PlayerCameraMovement::canLook);
    r.field("orbiting", &PlayerCameraMovement::orbiting);
    r.field("camTransform", &PlayerCameraMovement::camTransform);
    r.field("player", &PlayerCameraMovement::player);
    r.field("itemPosition", &PlayerCameraMovement::itemPosition);
    r.field("bumperDistanceCheck", &PlayerCameraMovement::bumperDistanceCheck);
    r.field("bumperRayOffset", &PlayerCameraMovement::bumperRayOffset);
    r.field("minZoomPosition", &PlayerCameraMovement::minZoomPosition);
    r.field("zoomSpeed", &PlayerCameraMovement::zoomSpeed);
    r.method("ChangeCameraSensivity", &PlayerCameraMovement::ChangeCameraSensivity);
    r.method("OnUsedDoll", &PlayerCameraMovement::OnUsedDoll);
    r.method("OnFinishUsingDoll", &PlayerCameraMovement::OnFinishUsingDoll);
    r.method("OnFallInHole", &PlayerCameraMovement::OnFallInHole);
    r.method("StartCamera", &PlayerCameraMovement::StartCamera);
}

ENG_REGISTER(GameLookInputMobile) {}
