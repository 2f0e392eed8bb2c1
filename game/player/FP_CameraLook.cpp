/*
 * Turns the player's view and moves the camera with the walk. Update smooths mouse or touch input,
 * yaws the whole body, pitches only the head and keeps the head near the top of the capsule.
 * FixedUpdate measures the body's real movement and derives from it a walking bob, a landing
 * spring and the moments for footsteps. The head and the camera are posed separately, so look and
 * bob do not overwrite each other. The sensitivity passes between field, slider and stored
 * preference on every frame.
 */
#include "game/player/FP_CameraLook.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/core/World.h"
#include "engine/services/Preferences.h"
#include "game/core/ES_Utilidades.h"
#include "game/player/FP_Controller.h"
#include "game/player/FP_FootSteps.h"
#include "game/player/FP_Input.h"

eng::Ref<FP_CameraLook> FP_CameraLook::instance;

namespace {
constexpr const char* kEtiquetaCamaraPrincipal = "MainCamera";
// The share of a gap to close this frame, at most all of it, so a long frame cannot overshoot.
float fraccion(float rate) { return std::clamp(rate * eng::Time::deltaTime(), 0.0f, 1.0f); }
}  // namespace

void FP_CameraLook::Awake() {
    if (headBob.MainCamera) headBob.MainCamera->object()->setTag(kEtiquetaCamaraPrincipal);
    instance = this;
}

void FP_CameraLook::OnEnable() {
    smoothedLook = glm::vec2(0);
    rawLookX = rawLookY = 0;
    // Picks up the pitch the head has now, negated because Update writes -rotationY, so that
    // enabling the component does not jerk the view.
    if (PlayerHead) rotationY = -ES_Utilidades::Angulo(PlayerHead->localEulerAngles().x);
}

void FP_CameraLook::Start() {
    ownerController = GetComponent<FP_Controller>();
    footStepPlayer = GetComponent<FP_FootSteps>();
    inputSource = GetComponent<FP_Input>();
    if (headBob.MainCamera) cameraRestPosition = headBob.MainCamera->localPosition();
    // Without this the first physics step would take the distance from the field's initial value
    // as movement and kick the landing spring.
    lastBodyPosition = transform()->position();
    if (!GetComponent<eng::AudioSource>()) object()->AddComponent<eng::AudioSource>();
    stepSource = GetComponent<eng::AudioSource>();
    auto& prefs = eng::Preferences::Get();
    // A key of another type, or a value refused at read, leaves the sensitivity as it was.
    LookSensitivity = prefs.GetFloat(kPrefSensibilidad, LookSensitivity);
    // The slider is read back on every frame, so it must receive the loaded value or its own would
    // replace the preference.
    if (sliderSens) sliderSens->setValue(LookSensitivity);
}

void FP_CameraLook::resetSen() {
    LookSensitivity = kSensibilidadReinicio;
    // For the same reason the slider has to be reset together with the field.
    if (sliderSens) sliderSens->setValue(kSensibilidadReinicio);
}

void FP_CameraLook::sensibilidadDelDeslizador() {
    if (sliderSens) LookSensitivity = sliderSens->value();
    // Written and saved every frame; the store writes its file only when the value changed.
    auto& prefs = eng::Preferences::Get();
    static const std::string clave = kPrefSensibilidad;  // made once: this runs every frame
    prefs.SetFloat(clave, LookSensitivity);
    prefs.Save();
}

void FP_CameraLook::Update() {
    if (ownerController && !ownerController->canControl) {
        // The slider is still followed while the player has no control, so a change made then
        // takes effect and is stored.
        sensibilidadDelDeslizador();
        return;
    }
    bool movil = inputSource && inputSource->UseMobileInput;
    if (!movil) {
        auto& in = world().input();
        rawLookX = in.GetAxis("Mouse X") * 10;
        rawLookY = in.GetAxis("Mouse Y") * 10;
    } else if (inputSource) {
        glm::vec2 look = inputSource->LookInput() + inputSource->ShotInput();
        rawLookX = look.x;
        rawLookY = look.y;
    }
    activeSensitivity = inputSource && inputSource->Shoot() ? ShootSensitivity : LookSensitivity;

    if (PlayerHead && ownerController && ownerController->controller) {
        auto* cc = ownerController->controller.get();
        glm::vec3 p = PlayerHead->localPosition();
        // The target lies 0.25 below the top of the capsule: a height of 1.8 centred at 0.9 gives
        // 1.55. When the capsule changes height the head follows, closing 45% of the gap per
        // frame.
        float objetivo = cc->center.y + cc->height * 0.5f - 0.25f;
        p.y += (objetivo - p.y) * 0.45f;
        PlayerHead->setLocalPosition(p);
    }

    float k = fraccion(Smooth);
    smoothedLook.x += (rawLookX - smoothedLook.x) * k;
    smoothedLook.y += (rawLookY - smoothedLook.y) * k;

    // Yaw turns the body, so walking follows the view, while pitch below stays on the head. With a
    // mouse the division cancels the factor 10 above: a steady axis of 0.3 at sensitivity 2 turns
    // 0.6 degrees per frame.
    transform()->Rotate(glm::vec3(0, smoothedLook.x * activeSensitivity / 10.0f, 0));
    rotationY = std::clamp(rotationY + smoothedLook.y * activeSensitivity / 10.0f, minimumY, maximumY);
    if (PlayerHead) {
        float yaw = PlayerHead->localEulerAngles().y;
        PlayerHead->setLocalEulerAngles(glm::vec3(-rotationY, yaw, 0));
    }
    sensibilidadDelDeslizador();
}

void FP_CameraLook::FixedUpdate() {
    const float dt = eng::Time::fixedDeltaTime();
    glm::vec3 pos = transform()->position();
    // Taken from the change of place, not from the input, so a body pushing against a wall does
    // not bob.
    bodyVelocity = (pos - lastBodyPosition) / dt;
    bodyVelocityChange = bodyVelocity - lastBodyVelocity;
    lastBodyPosition = pos;
    lastBodyVelocity = bodyVelocity;

    // A landing is a sudden upward change of velocity: falling at 5 and stopping gives +5, which
    // drives the spring speed negative and dips the camera. The offset term then pulls it back.
    landSpringSpeed =
        landSpringDamping * (landSpringSpeed - bodyVelocityChange.y - landSpringOffset * landSpringStiffness);
    landSpringOffset = std::clamp(landSpringOffset + landSpringSpeed * dt, -0.3f, 0.3f);
    // Both must be small: at the lowest point of a dip the speed is near zero while the offset is
    // still large.
    if (std::abs(landSpringSpeed) < landSpringSpeedRest && std::abs(landSpringOffset) < landSpringOffsetRest)
        landSpringSpeed = landSpringOffset = 0;

    groundSpeed = glm::length(glm::vec2(bodyVelocity.x, bodyVelocity.z));
    // The stride grows with speed, so the pace rises more slowly: at a lengthening of 0.25, speeds
    // 2 and 4 give 2/1.5 = 1.33 and 4/2 = 2 before the frequency is applied.
    strideFactor = 1 + groundSpeed * headBob.strideSpeedLengthen;
    bobCycle += (groundSpeed / strideFactor) * (dt / headBob.BobFrequency);
    float a = bobCycle * glm::two_pi<float>();
    // This comes to -sin(a)/2, so its square runs from 0 to 0.25 and peaks twice per cycle, while
    // the sway swings left and right once.
    float s = 1 - (std::sin(a) * 0.5f + 1);
    bobVertical = s * s;
    bobSway = std::sin(a + glm::half_pi<float>());
    float objetivo = groundSpeed >= 0.1f ? 1.0f : 0.0f;
    // Fades in and out over about a second, so starting and stopping do not snap the camera.
    bobFade += (objetivo - bobFade) * std::clamp(dt, 0.0f, 1.0f);
    bobSpeedFactor = 1 + groundSpeed * headBob.heightSpeedMultiplier;
    // Faded like the other offsets: otherwise a body that stops keeps the sideways offset of
    // wherever its cycle froze and the camera never gets back to rest.
    bobOffsetX = -headBob.BobSideMovement * bobSway * bobFade;
    bobOffsetY = bobSpeedFactor * bobFade * bobVertical * headBob.BobHeight + landSpringOffset * headBob.jumpLandMove;
    // Not scaled by bobFade: a landing must tilt the camera even when the body has no sideways
    // speed.
    bobPitch = -landSpringOffset * headBob.jumpLandTilt;
    bobRoll = bobFade * bobSway * headBob.BobSwayAngle;
    if (headBob.MainCamera) {
        headBob.MainCamera->setLocalPosition(cameraRestPosition + glm::vec3(bobOffsetX, bobOffsetY, 0));
        headBob.MainCamera->setLocalEulerAngles(glm::vec3(bobPitch, 0, bobRoll));
    }

    bool grounded = ownerController && ownerController->IsGrounded();
    if (grounded) {
        // Steps are spaced by the cycle, not by time: after one at 2.0 the next needs more than
        // 2.4. A standing body does not advance the cycle and so makes no sound.
        if (wasGrounded && bobCycle > nextStepCycle) {
            nextStepCycle = bobCycle + 0.4f;
            if (footStepPlayer) footStepPlayer->PlayFootstepSounds(stepSource.get());
        } else if (!wasGrounded && bobCycle > nextStepCycle) {
            nextStepCycle = bobCycle + 0.5f;
            if (footStepPlayer) footStepPlayer->ResetFootstepSounds(stepSource.get());
        }
        wasGrounded = true;
    } else {
        wasGrounded = false;
    }
}

ENG_REGISTER(HeadBob) {
    r.field("MainCamera", &HeadBob::MainCamera);
    r.field("BobFrequency", &HeadBob::BobFrequency);
    r.field("BobHeight", &HeadBob::BobHeight);
    r.field("BobSwayAngle", &HeadBob::BobSwayAngle);
    r.field("BobSideMovement", &HeadBob::BobSideMovement);
    r.field("heightSpeedMultiplier", &HeadBob::heightSpeedMultiplier);
    r.field("strideSpeedLengthen", &HeadBob::strideSpeedLengthen);
    r.field("jumpLandMove", &HeadBob::jumpLandMove);
    r.field("jumpLandTilt", &HeadBob::jumpLandTilt);
}

// An assigned LookSensitivity serves only as the fallback when Start finds no usable stored
// preference.
ENG_REGISTER(FP_CameraLook) {
    r.field("PlayerHead", &FP_CameraLook::PlayerHead);
    r.field("sliderSens", &FP_CameraLook::sliderSens);
    r.field("LookSensitivity", &FP_CameraLook::LookSensitivity);
    r.field("ShootSensitivity", &FP_CameraLook::ShootSensitivity);
    r.field("minimumY", &FP_CameraLook::minimumY);
    r.field("maximumY", &FP_CameraLook::maximumY);
    r.field("Smooth", &FP_CameraLook::Smooth);
    r.field("headBob", &FP_CameraLook::headBob);
    r.method("resetSen", &FP_CameraLook::resetSen);
}
