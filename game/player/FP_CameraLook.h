// Turns the first-person view: body yaw and head pitch from the mouse or the look pad, smoothed;
// keeps the head at the top of the capsule; runs the head bob and footstep timing each step.
#pragma once

#include <glm/glm.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/ui/Slider.h"

// These classes appear here only as eng::Ref targets, so a forward declaration is enough; a source
// file that uses their members must include their headers itself.
class FP_Controller;
class FP_FootSteps;
class FP_Input;

// Held by value in FP_CameraLook, so each look component has its own copy of these settings.
struct HeadBob {
    eng::Ref<eng::Transform> MainCamera;
    float BobFrequency = 1.5f;
    float BobHeight = 0.3f;
    float BobSwayAngle = 0.5f;
    float BobSideMovement = 0.05f;
    float heightSpeedMultiplier = 0.35f;
    float strideSpeedLengthen = 0.35f;
    float jumpLandMove = 1;
    float jumpLandTilt = 10;
};

class FP_CameraLook : public eng::Component {
public:
    static constexpr const char* kPrefSensibilidad = "controls.lookSensitivity";
    // Not the same number as the LookSensitivity default: that field starts at 2, this constant is
    // 1.75.
    static constexpr float kSensibilidadReinicio = 1.75f;

    // Static, so there is one reference for the whole program, not one per component.
    static eng::Ref<FP_CameraLook> instance;

    eng::Ref<eng::Transform> PlayerHead;
    eng::Ref<eng::Slider> sliderSens;
    float LookSensitivity = 2;
    float ShootSensitivity = 1;
    float minimumY = -60, maximumY = 60;
    float Smooth = 25;
    glm::vec2 smoothedLook{0};
    float activeSensitivity = 0;
    float rotationY = 0;
    HeadBob headBob;
    float rawLookX = 0, rawLookY = 0;

    // Head-bob state.
    glm::vec3 cameraRestPosition{0};
    float nextStepCycle = 0.5f;
    float bobCycle = 0;
    float bobFade = 0;
    float landSpringOffset = 0, landSpringSpeed = 0;
    float landSpringStiffness = 1.1f;
    float landSpringDamping = 0.8f;
    float landSpringSpeedRest = 0.05f, landSpringOffsetRest = 0.05f;
    // These start at the origin, not at the body. A velocity taken before lastBodyPosition holds a
    // real position would count the whole distance from the origin as one step of motion.
    glm::vec3 lastBodyPosition{0}, lastBodyVelocity{0}, bodyVelocity{0}, bodyVelocityChange{0};
    // Starts true so that a body which begins on the ground does not look like one that has just
    // landed.
    bool wasGrounded = true;
    float groundSpeed = 0, strideFactor = 0, bobVertical = 0, bobSway = 0, bobSpeedFactor = 0;
    float bobOffsetX = 0, bobOffsetY = 0, bobPitch = 0, bobRoll = 0;

    eng::Ref<eng::AudioSource> stepSource;
    eng::Ref<FP_Input> inputSource;
    eng::Ref<FP_Controller> ownerController;
    eng::Ref<FP_FootSteps> footStepPlayer;

    void resetSen();

private:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void sensibilidadDelDeslizador();
};
