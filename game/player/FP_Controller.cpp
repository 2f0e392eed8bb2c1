/*
 * Splits the player's movement between two callbacks that share estado_. Update reads input and
 * requests once per frame, decides isCrouching and eases the capsule's shape; FixedUpdate turns
 * them into a posture, a speed and a velocity, and moves the body. The grounded flag from one Move
 * decides whether the next step walks or steers in the air. Contact callbacks feed back the last
 * contact point and surface tag, which serve the slope test, the landing sound and the footsteps.
 * Start must measure the standing capsule before forma changes it, since the later shapes are
 * worked out from that height.
 */
#include "game/player/FP_Controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/services/Preferences.h"
#include "game/core/ES_Tags.h"
#include "game/core/ES_Utilidades.h"
#include "game/player/FP_FootSteps.h"
#include "game/player/FP_Input.h"

namespace {
// Degrees between a surface normal and straight up: 0 for a flat floor, 45 for a normal along (0,
// 1, 1). Rounding can push the dot product slightly past 1, where acos gives NaN, hence the clamp.
// The normal must not be zero, because it is normalized.
float anguloConLaVertical(const glm::vec3& n) {
    float c = std::clamp(glm::dot(glm::normalize(n), glm::vec3(0, 1, 0)), -1.0f, 1.0f);
    return glm::degrees(std::acos(c));
}
float snap(float v) { return ES_Utilidades::Adaptar(v, 0.1f, -1, 1); }
}  // namespace

void FP_Controller::Awake() {
    controller = GetComponent<eng::CharacterController>();
    inputSource = GetComponent<FP_Input>();
    footStepPlayer = GetComponent<FP_FootSteps>();
}

void FP_Controller::OnEnable() {
    estado_.moveVelocity = glm::vec3(0);
    estado_.inputX = estado_.inputZ = 0;
}

bool FP_Controller::movil() const { return inputSource && inputSource->UseMobileInput; }

std::uint32_t FP_Controller::capaEstatica() const { return eng::Physics::LayerMask({ES_Tags::Estatico}); }

glm::vec3 FP_Controller::centroDelCuerpo() const {
    return controller ? controller->bounds().center() : transform()->position();
}

// Measured from the capsule's middle, which sinks as the body crouches. The mask lets colliders
// outside the static layer pass, so they do not keep the body down.
bool FP_Controller::CanStand() const {
    return !eng::Physics::Raycast(centroDelCuerpo(), glm::vec3(0, 1, 0), croucjPotolokDetectHeight2, capaEstatica());
}

bool FP_Controller::techoEncima() const {
    float h = controller ? controller->height : defaultHeight;
    // The ray follows the current height: with the default factor of 2 it is 1 long for a 2-unit
    // body and 0.5 once crouched to 1. A factor of 0 uses the whole height instead of dividing by
    // zero.
    float len = croucjPotolokDetectHeight != 0 ? h / croucjPotolokDetectHeight : h;
    return eng::Physics::Raycast(centroDelCuerpo(), glm::vec3(0, 1, 0), len, capaEstatica());
}

// Vertical speed is ignored. With walkSpeed 6 the limit is 3, so a body crossing a steep patch
// faster than that keeps its steering, while a slide at slideSpeed 2 stays under the limit and can
// continue from step to step.
bool FP_Controller::CanSlide() const {
    glm::vec3 v = controller ? controller->velocity() : glm::vec3(0);
    return glm::length(glm::vec2(v.x, v.z)) < walkSpeed * 0.5f;
}

// Restores the standing shape at once, with neither forma's easing nor the CanStand test, so the
// caller must know there is room overhead. The request is cleared even without a controller.
void FP_Controller::Cancel_Crouch() {
    crouch = false;
    if (!controller) return;
    controller->center = glm::vec3(0);
    controller->height = defaultHeight;
}

// A value other than 0 selects left Control. Every call saves the preference, including the one
// Start makes to apply the stored choice.
void FP_Controller::elegirTecla(int eleccion) {
    conrolCrouchInt = eleccion;
    crouchKey = eleccion == 0 ? kTeclaC : kTeclaCtrl;
    // The chosen outline on first, then the other off.
    eng::Ref<eng::SceneObject>& elegido = eleccion == 0 ? outlineC : outlineCtrl;
    eng::Ref<eng::SceneObject>& otro = eleccion == 0 ? outlineCtrl : outlineC;
    if (elegido) elegido->SetActive(true);
    if (otro) otro->SetActive(false);
    auto& prefs = eng::Preferences::Get();
    prefs.SetInt(kPrefTeclaAgacharse, conrolCrouchInt);
    prefs.Save();
}

void FP_Controller::SetC() { elegirTecla(0); }
void FP_Controller::SetCtrl() { elegirTecla(1); }

void FP_Controller::PlaySound(std::shared_ptr<eng::AudioClip> clip, eng::AudioSource* source) {
    if (!clip || !source) return;
    source->clip = std::move(clip);
    source->Play();
}

void FP_Controller::Start() {
    // Both outlines go off first because SetC or SetCtrl runs below only for a choice of 0 or 1;
    // another stored number leaves them off and crouchKey unchanged.
    if (outlineC) outlineC->SetActive(false);
    if (outlineCtrl) outlineCtrl->SetActive(false);
    if (controller) {
        defaultHeight = controller->height;
        // Reaches one radius past the feet: height 2 and radius 0.5 give 1.5 from the body's
        // middle.
        rayDistance = controller->height * 0.5f + controller->radius;
        slideLimit = controller->slopeLimit - 0.1f;
    }
    estado_.speed = walkSpeed;
    // Starting at the threshold allows the first jump without waiting on the ground.
    estado_.jumpTimer = antiBunnyHopFactor;
    soundSource = object()->AddComponent<eng::AudioSource>();
    auto& prefs = eng::Preferences::Get();
    conrolCrouchInt = prefs.GetInt(kPrefTeclaAgacharse, conrolCrouchInt);
    if (conrolCrouchInt == 0) SetC();
    if (conrolCrouchInt == 1) SetCtrl();
    auto& in = world().input();
    in.cursorLocked = !movil();
    in.cursorVisible = movil();
}

// Moves centre and height by the same fraction t so the feet stay put. With heights 2 and 1 the
// crouched centre is -0.5, and the bottom is at -1 in both shapes. The clamp stops a long frame
// from overshooting the target.
void FP_Controller::forma(bool agachado) {
    if (!controller) return;
    float t = std::clamp(speedAnimCrouch * eng::Time::deltaTime(), 0.0f, 1.0f);
    glm::vec3 c = controller->center;
    glm::vec3 centro = agachado ? glm::vec3(c.x, (crouchHeight - defaultHeight) * 0.5f, c.z) : glm::vec3(0);
    float altura = agachado ? crouchHeight : defaultHeight;
    controller->center = glm::mix(c, centro, t);
    controller->height = glm::mix(controller->height, altura, t);
}

void FP_Controller::FixedUpdate() {
    const float dt = eng::Time::fixedDeltaTime();
    estado_.inputModifyFactor = 1;
    float x = snap(estado_.inputX), z = snap(estado_.inputZ);
    glm::quat rot = transform()->rotation();
    if (estado_.grounded) {
        estado_.sliding = false;
        float angulo = 0;
        // The ray from the body's position can miss when the capsule rests on a ledge by its rim,
        // so the second one starts a unit above the last contact point. If both miss, the angle
        // stays 0 and there is no slide.
        if (eng::Physics::Raycast(transform()->position(), glm::vec3(0, -1, 0), estado_.groundHit, rayDistance)) {
            angulo = anguloConLaVertical(estado_.groundHit.normal);
        } else if (eng::Physics::Raycast(estado_.lastContactPoint + glm::vec3(0, 1, 0), glm::vec3(0, -1, 0),
                                         estado_.groundHit)) {
            angulo = anguloConLaVertical(estado_.groundHit.normal);
        }
        if (angulo > slideLimit && CanSlide()) estado_.sliding = true;
        if (estado_.isCrouching)
            estado_.posture = Posture::Crouched;
        else if (run && canRun)
            estado_.posture = Posture::Running;
        else
            estado_.posture = Posture::Standing;
        // Chosen only on the ground, so a jump keeps its take-off speed: a runner steers in the
        // air at 11 even after run is released.
        estado_.speed = estado_.posture == Posture::Crouched  ? crouchSpeed
                        : estado_.posture == Posture::Running ? runSpeed
                                                              : walkSpeed;
        if (estado_.sliding) {
            // Subtracting the part along the normal leaves only motion along the slope, which then
            // takes the fixed length slideSpeed.
            estado_.slopeNormal = estado_.groundHit.normal;
            glm::vec3 v =
                estado_.moveVelocity - glm::dot(estado_.moveVelocity, estado_.slopeNormal) * estado_.slopeNormal;
            // Straight down the slope when there is no previous motion to start from.
            if (glm::length(v) < 1e-5f)
                v = glm::vec3(0, -1, 0) - glm::dot(glm::vec3(0, -1, 0), estado_.slopeNormal) * estado_.slopeNormal;
            // Normalizing a vector of almost no length could give NaN, so that case stops the
            // body.
            estado_.moveVelocity = glm::length(v) > 1e-6f ? glm::normalize(v) * slideSpeed : glm::vec3(0);
            // Carries over into a fall that starts from a slide: air steering returns only after a
            // grounded step without sliding.
            estado_.steeringAllowed = false;
        } else {
            // The downward part is scaled by speed too: walking presses the body down at 0.75 * 6
            // = 4.5 units per second. This keeps it touching the ground on the way down a slope,
            // where it would otherwise leave the surface and lose grounded.
            estado_.moveVelocity =
                rot * glm::vec3(x * estado_.inputModifyFactor, -antiBumpFactor, z * estado_.inputModifyFactor) *
                estado_.speed;
            estado_.steeringAllowed = true;
        }
        // The timer grows only on grounded steps with jump released, so with the default factor of
        // 1 holding jump does not bounce the body again on landing. Only the vertical speed is
        // replaced; 8 up against a gravity of 20 rises about 1.6 units.
        if (jump) {
            if (canJump && estado_.jumpTimer >= antiBunnyHopFactor) {
                estado_.moveVelocity.y = jumpForce;
                estado_.jumpTimer = 0;
            }
        } else {
            ++estado_.jumpTimer;
        }
    } else if (airControl && estado_.steeringAllowed) {
        glm::vec3 local = glm::inverse(rot) * estado_.moveVelocity;
        // Input replaces the horizontal speed outright, so with no input the body drops straight
        // down instead of coasting.
        local.x = x * estado_.speed * estado_.inputModifyFactor;
        local.z = z * estado_.speed * estado_.inputModifyFactor;
        // Only the horizontal input is turned by the body; the vertical speed stays as it is.
        glm::vec3 h = rot * glm::vec3(local.x, 0, local.z);
        estado_.moveVelocity = glm::vec3(h.x, estado_.moveVelocity.y, h.z);
    }
    if (controller && !controller->enabled()) {
        // A body that does not collide (climbing a ladder) hangs where it is: no fall speed
        // builds up to be let loose when it collides again.
        estado_.moveVelocity = glm::vec3(0);
        estado_.grounded = false;
    } else if (canControl && controller) {
        // Velocity is per second, so dt enters twice: once for gravity's change and once for the
        // distance moved. Without canControl neither line runs and grounded keeps its last value.
        estado_.moveVelocity.y -= gravity * dt;
        eng::CollisionFlags flags = controller->Move(estado_.moveVelocity * dt);
        estado_.grounded = eng::HasFlag(flags, eng::CollisionFlags::Below);
    }
}

void FP_Controller::Update() {
    // The standing shape only where there is room: growing into a low ceiling would wedge the body.
    if (estado_.posture == Posture::Crouched)
        forma(true);
    else if (estado_.posture == Posture::Standing && CanStand())
        forma(false);

    // Tested before the canControl exit below, so the ceiling state and the crouch button stay
    // current while control is off.
    bool techo = techoEncima();
    if (movil()) {
        bool bloqueado = techo && crouch;
        if (crouchButton) crouchButton->SetActive(!bloqueado);
        estado_.canStand = !bloqueado;
    } else {
        if (techo && crouch) {
            if (crouchButton) crouchButton->SetActive(false);
            estado_.canStand = false;
        } else if (CanStand()) {
            estado_.canStand = true;
            // The key toggles, and is read only when CanStand holds, so under a low ceiling a
            // press is dropped rather than remembered.
            if (world().input().GetKeyDown(crouchKey)) crouch = !crouch;
        }
    }
    // From here on, lost control leaves inputX and inputZ at their last values; AnularEntrada is
    // what clears them.
    if (!canControl) return;

    if (movil()) {
        // isCrouching is still the previous frame's value here, as it is updated further down.
        estado_.runState = inputSource && inputSource->Run() && canRun && !estado_.isCrouching ? 1 : 0;
        glm::vec3 m = inputSource ? inputSource->MoveInput() : glm::vec3(0);
        estado_.inputX = m.x;
        estado_.inputZ = m.z + static_cast<float>(estado_.runState);
    } else {
        auto& in = world().input();
        // Closes a fraction of the gap each frame, a sixth at 60 frames per second. Frames of 0.1
        // s or longer land exactly on the axis value.
        float k = std::clamp(10.0f * eng::Time::deltaTime(), 0.0f, 1.0f);
        estado_.inputX += (in.GetAxisRaw("Horizontal") - estado_.inputX) * k;
        estado_.inputZ += (in.GetAxisRaw("Vertical") - estado_.inputZ) * k;
    }
    // jumpState lets the clip play once per jump: it goes to 1 here and returns to 0 at the next
    // contact. The velocity itself changes in FixedUpdate.
    if (estado_.jumpState == 0 && CanStand() && jump && estado_.jumpTimer >= antiBunnyHopFactor) {
        if (footStepPlayer) PlaySound(footStepPlayer->jumpSound, soundSource.get());
        ++estado_.jumpState;
    }
    // Arms the landing sound. A 2-unit body stands about 1 above its contact point, so a jump on
    // the spot has to rise about 1 more; small hops stay silent.
    if (glm::distance(transform()->position(), estado_.lastContactPoint) > kCaidaParaAterrizar) estado_.landTimer = 1;
    estado_.isCrouching = crouch && canCrouch;
    if (estado_.grounded) {
        if (estado_.isCrouching)
            forma(true);
        else if (CanStand())
            forma(false);
    }
    // Writes the position directly instead of going through Move, so climbing works while the
    // controller is disabled and FixedUpdate holds the velocity at zero. Only a held touch stick
    // climbs here.
    if (onLadder) {
        estado_.JoyXValue = estado_.inputZ;
        bool stickHeld = inputSource && inputSource->mobileInputs.moveJoystick &&
                         inputSource->mobileInputs.moveJoystick->IsPressed();
        if (stickHeld)
            transform()->setPosition(transform()->position() + glm::vec3(0, estado_.JoyXValue * kElevacionEscalera, 0));
    }
}

// The landing clip needs grounded to be still false, so it must be tested before the flags of the
// landing Move are stored. Hits are taken alike whatever their direction, and surfaceTag is that
// of the last collider touched.
void FP_Controller::OnControllerColliderHit(const eng::ControllerColliderHit& hit) {
    if (!estado_.grounded && estado_.landTimer == 1 && footStepPlayer)
        PlaySound(footStepPlayer->landSound, soundSource.get());
    estado_.landTimer = 0;
    estado_.jumpState = 0;
    estado_.lastContactPoint = hit.point;
    estado_.surfaceTag = hit.tag();
}

// conrolCrouchInt is not in the list because Start reads it from the preferences; a choice of 0 or
// 1 there also overwrites the crouchKey registered here.
ENG_REGISTER(FP_Controller) {
    r.field("playerInCrouchZone", &FP_Controller::playerInCrouchZone);
    r.field("canControl", &FP_Controller::canControl);
    r.field("gravity", &FP_Controller::gravity);
    r.field("walkSpeed", &FP_Controller::walkSpeed);
    r.field("runSpeed", &FP_Controller::runSpeed);
    r.field("jumpForce", &FP_Controller::jumpForce);
    r.field("crouchSpeed", &FP_Controller::crouchSpeed);
    r.field("crouchHeight", &FP_Controller::crouchHeight);
    r.field("crouchKey", &FP_Controller::crouchKey);
    r.field("airControl", &FP_Controller::airControl);
    r.field("canCrouch", &FP_Controller::canCrouch);
    r.field("canJump", &FP_Controller::canJump);
    r.field("canRun", &FP_Controller::canRun);
    r.field("crouch", &FP_Controller::crouch);
    r.field("jump", &FP_Controller::jump);
    r.field("run", &FP_Controller::run);
    r.field("onLadder", &FP_Controller::onLadder);
    r.field("antiBunnyHopFactor", &FP_Controller::antiBunnyHopFactor);
    r.field("antiBumpFactor", &FP_Controller::antiBumpFactor);
    r.field("slideSpeed", &FP_Controller::slideSpeed);
    r.field("outlineC", &FP_Controller::outlineC);
    r.field("outlineCtrl", &FP_Controller::outlineCtrl);
    r.field("crouchButton", &FP_Controller::crouchButton);
    r.field("croucjPotolokDetectHeight", &FP_Controller::croucjPotolokDetectHeight);
    r.field("croucjPotolokDetectHeight2", &FP_Controller::croucjPotolokDetectHeight2);
    r.field("speedAnimCrouch", &FP_Controller::speedAnimCrouch);
    r.method("Cancel_Crouch", &FP_Controller::Cancel_Crouch);
    r.method("crouccch", &FP_Controller::crouccch);
    r.method("Uncrouccch", &FP_Controller::Uncrouccch);
    r.method("SetC", &FP_Controller::SetC);
    r.method("SetCtrl", &FP_Controller::SetCtrl);
    r.method("selectKey", &FP_Controller::selectKey);
}
