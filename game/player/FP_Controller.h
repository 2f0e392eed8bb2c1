// Moves the first-person player: walking, crouched walking, sliding down steep ground, jumping,
// falling and steering in the air, on a capsule character body.
#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"

class FP_Input;
class FP_FootSteps;

class FP_Controller : public eng::Component, public eng::ControllerHitReceiver {
public:
    static constexpr const char* kPrefTeclaAgacharse = "controls.crouchKey";
    static inline const std::string kTeclaC = "c";
    static inline const std::string kTeclaCtrl = "left ctrl";
    static constexpr float kCaidaParaAterrizar = 2.0f;  // metres from the last contact
    static constexpr float kElevacionEscalera = 0.05f;  // metres per frame on a ladder

    bool canControl = true;
    float gravity = 20;
    float walkSpeed = 6;
    float runSpeed = 11;
    float jumpForce = 8;
    float crouchSpeed = 2;
    float crouchHeight = 1;
    std::string crouchKey = kTeclaCtrl;
    bool airControl = true;
    bool canCrouch = true;
    bool canJump = true;
    bool canRun = true;
    int conrolCrouchInt = 0;  // 0: C, 1: left Control
    int antiBunnyHopFactor = 1;
    float antiBumpFactor = 0.75f;
    float slideSpeed = 2;
    float croucjPotolokDetectHeight = 2;   // body height over this: the per-frame ceiling ray
    float croucjPotolokDetectHeight2 = 1;  // length of the CanStand ray
    float speedAnimCrouch = 8;             // shape change rate, per second

    // Requests from the input, the touch buttons, ladders and crouch zones.
    bool playerInCrouchZone = false;
    bool crouch = false;
    bool jump = false, run = false;
    bool onLadder = false;

    eng::Ref<eng::CharacterController> controller;
    eng::Ref<eng::AudioSource> soundSource;
    eng::Ref<FP_FootSteps> footStepPlayer;
    eng::Ref<FP_Input> inputSource;
    eng::Ref<eng::SceneObject> outlineC, outlineCtrl;
    eng::Ref<eng::SceneObject> crouchButton;
    eng::Transform* bodyTransform() const { return transform(); }

    // The shape and speed the body moves with, chosen on the ground each step.
    enum class Posture { Standing, Running, Crouched };

    bool CanStand() const;
    bool CanSlide() const;
    void Cancel_Crouch();
    // The movement input at rest (the camera under the bed hands the body back still).
    void AnularEntrada() { estado_.inputX = estado_.inputZ = 0; }
    void crouccch() { crouch = true; }
    void Uncrouccch() { crouch = false; }
    void SetC();
    void SetCtrl();
    void selectKey(std::string key) { crouchKey = std::move(key); }
    void PlaySound(std::shared_ptr<eng::AudioClip> clip, eng::AudioSource* source);
    bool IsCrouching() const { return crouch; }
    bool IsRunning() const { return run; }
    bool IsGrounded() const { return estado_.grounded; }
    const std::string& SurfaceTag() const { return estado_.surfaceTag; }

    // What the body is doing now.
    Posture posture() const { return estado_.posture; }
    float speed() const { return estado_.speed; }
    bool sliding() const { return estado_.sliding; }
    bool canStand() const { return estado_.canStand; }
    // The smoothed move input: x sideways, z forward (2 while running on a touch screen).
    float inputX() const { return estado_.inputX; }
    float inputZ() const { return estado_.inputZ; }
    const glm::vec3& moveVelocity() const { return estado_.moveVelocity; }
    // Grounded steps since the last take-off.
    int jumpTimer() const { return estado_.jumpTimer; }

    void OnControllerColliderHit(const eng::ControllerColliderHit& hit) override;

private:
    // What the body is doing now, as opposed to its tuning, requests and references above.
    struct Estado {
        float inputX = 0, inputZ = 0;
        glm::vec3 moveVelocity{0};
        glm::vec3 lastContactPoint{0};
        glm::vec3 slopeNormal{0};
        eng::RaycastHit groundHit;
        bool steeringAllowed = false;
        bool isCrouching = false;
        bool grounded = false;
        bool sliding = false;
        int jumpTimer = 0;
        int landTimer = 0;
        int jumpState = 0;
        int runState = 0;
        float inputModifyFactor = 1;
        float speed = 6;
        Posture posture = Posture::Standing;
        std::string surfaceTag;
        float JoyXValue = 0;
        bool canStand = true;
    };
    Estado estado_;
    // Measures of the capsule, taken at Start.
    float defaultHeight = 2;
    float rayDistance = 0;
    float slideLimit = 0;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void forma(bool agachado);
    // The crouch key choice (0: C, 1: left Control): key, outlines and the stored preference.
    void elegirTecla(int eleccion);
    bool techoEncima() const;
    glm::vec3 centroDelCuerpo() const;
    bool movil() const;
    std::uint32_t capaEstatica() const;
};
