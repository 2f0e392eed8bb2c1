// The second stack's camera animation: an idle clip and a walking step clip (the boots step while
// the boots are on and the player stands), cross-faded on the camera rig's legacy clip player.
// Nothing animates until ResetAnimation allows it.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace eng {
class Animation;
}
class PlayerMovement;
class Player;

class PlayerAnimator : public eng::Component {
public:
    static eng::Ref<PlayerAnimator> instance;
    static inline const std::string kIdleClip = "CameraIdle";
    static inline const std::string kStepClip = "CameraStep";
    static inline const std::string kBootsStepClip = "CameraBootsStep";
    static constexpr float kFade = 0.25f;  // seconds

    eng::Ref<eng::Animation> cameraAnimation;
    bool canAnimate = true;
    eng::Ref<eng::Transform> fallPosition;  // read by nothing
    eng::Ref<PlayerMovement> movement;
    eng::Ref<Player> pController;

    void CameraIdleAnimation();
    void CameraStepAnimation();
    void StopAllAnimations();
    void ResetAnimation();
    // The step clip for the stance and boots of this moment.
    const std::string& StepClip() const;

private:
    void Awake() override;
    void Start() override;
};
