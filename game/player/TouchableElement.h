// What the second stack's player looks at and acts on. TouchableElement is the base: the
// interaction ray finds it and the action button calls its Touched. TakeableObject is taken into
// the hand (small, kinematic, following the camera's item point) and released in front of the
// camera at full size, ignoring the player's body, with a forward force that grows with the
// player's speed and its mass; once at rest it shows its shine again.
#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace eng {
class Collider;
class Rigidbody;
}  // namespace eng
class EnemyBehaviour;

class TouchableElement : public eng::Component {
public:
    int id = 0;  // 3000 hides the action button, 10000 answers the hand ray
    std::string labelName;
    std::string actionName;
    bool interactuable = true;
    bool startInteractuable = true;
    // Raised when the base Touched runs: what a plain touchable does is the scene's.
    eng::Event onTouched;

    // The virtual operations, in slot order.
    virtual void OnLook() {}
    virtual void Touched(bool byPlayer, bool trapPlayer, EnemyBehaviour* eb);
    virtual void Initialize() {}
    virtual void OnJustSee() {}
    virtual void OnRestoreFromFire() {}
    virtual void RestoreFromFire() {}
    virtual void OnStartFire() {}

protected:
    void Start() override;
};

class TakeableObject : public TouchableElement {
public:
    static constexpr float kInHandScale = 0.15f;
    static constexpr float kReleaseDistance = 0.3f;  // metres in front of the camera
    static constexpr float kCeilingRay = 0.5f;       // metres
    static constexpr float kMinThrow = 0.5f, kMaxThrow = 8.0f;
    static constexpr float kAtRest = 0.1f;  // metres per second

    eng::Ref<eng::Rigidbody> rb;
    eng::Ref<eng::Collider> col;
    float size = 0.2f;  // metres: radius of the release check
    glm::vec3 startScale{1};
    eng::Ref<eng::SceneObject> shineEffect;
    glm::vec3 forwardAxis{0, 0, 1};  // local direction that faces forward in the hand
    float takenHeightOffset = 0;     // metres above the item point in the hand
    bool firstTaken = false, firstSeen = false;

    void Touched(bool byPlayer, bool trapPlayer, EnemyBehaviour* eb) override;
    void Initialize() override;

    // The virtual operations this adds, in slot order.
    virtual void ReleaseOnDied() {}
    virtual void Release();
    virtual void OnReleaseItem();
    virtual void OnDestroyItem();
    virtual void DeActivateItem();

    void ReleaseDelayed();
    void ResetScale();
    // Every frame while the body moves faster than 0.1 m/s, then the shine shows.
    eng::Routine RestingWatch();

private:
    bool inHand() const;
    void backToWorld();
};
