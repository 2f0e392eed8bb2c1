/*
 * Plays the camera rig's clips behind one gate, canAnimate, which both clip starters check. Awake
 * closes the gate, ResetAnimation opens it and starts the idle clip, and StopAllAnimations closes
 * it again. The step clip is picked anew at each request from the movement and player that Start
 * looked up once.
 */
#include "game/player/PlayerAnimator.h"

#include "engine/anim/Animation.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/player/Player.h"
#include "game/player/PlayerMovement.h"

eng::Ref<PlayerAnimator> PlayerAnimator::instance;

void PlayerAnimator::Awake() {
    cameraAnimation = GetComponent<eng::Animation>();
    instance = this;
    canAnimate = false;
}

void PlayerAnimator::Start() {
    IPlayer* p = PlayerMovementClimb::Current();
    if (!p) return;
    movement = p->movement;
    pController = dynamic_cast<Player*>(p);
    if (!pController) eng::Log::Error("PlayerAnimator: the current player " + p->object()->path() + " is not a Player");
}

const std::string& PlayerAnimator::StepClip() const {
    // With no Player found the stance counts as standing, so the boots alone decide.
    bool standing = !pController || pController->standup;
    return movement && movement->usingBoots && standing ? kBootsStepClip : kStepClip;
}

void PlayerAnimator::CameraIdleAnimation() {
    // The identity turn (w comes first) levels the rig even when no clip may play.
    transform()->setLocalRotation(glm::quat(1, 0, 0, 0));
    if (canAnimate && cameraAnimation) cameraAnimation->CrossFade(kIdleClip, kFade);
}

void PlayerAnimator::CameraStepAnimation() {
    if (!canAnimate || !cameraAnimation) return;
    const std::string& step = StepClip();
    // A switch between plain and boots steps also fades, because the newly wanted clip is not
    // playing yet. Once it plays without the idle clip, repeated calls leave it running.
    if (cameraAnimation->IsPlaying(kIdleClip) || !cameraAnimation->IsPlaying(step))
        cameraAnimation->CrossFade(step, kFade);
}

void PlayerAnimator::StopAllAnimations() {
    transform()->setLocalRotation(glm::quat(1, 0, 0, 0));
    if (cameraAnimation) cameraAnimation->Stop();
    canAnimate = false;
}

void PlayerAnimator::ResetAnimation() {
    // The gate opens first, or the idle call would only level the rig.
    canAnimate = true;
    CameraIdleAnimation();
}

ENG_REGISTER(PlayerAnimator) {
    r.field("fallPosition", &PlayerAnimator::fallPosition);
    r.field("canAnimate", &PlayerAnimator::canAnimate);
    r.method("CameraIdleAnimation", &PlayerAnimator::CameraIdleAnimation);
    r.method("CameraStepAnimation", &PlayerAnimator::CameraStepAnimation);
    r.method("StopAllAnimations", &PlayerAnimator::StopAllAnimations);
    r.method("ResetAnimation", &PlayerAnimator::ResetAnimation);
}
