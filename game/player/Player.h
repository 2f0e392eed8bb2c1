// The second, self-contained first-person player: it walks or crawls, looks at touchable objects
// within reach and shows their name and action, takes a takeable object into the hand (thrown
// by TakeableObject), pushes loose bodies by walking into them, and is blocked, stopped and
// brought back by scene events. It shares nothing with the main player: its parts meet through
// the single instances of PlayerMovementClimb (the current player), PlayerCameraMovement,
// PlayerMovement, PlayerAnimator, GameUIController and MessagesManager.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/physics/CharacterController.h"
#include "game/player/PlayerMovementClimb.h"

namespace eng {
class Camera;
class Text;
}  // namespace eng
class PlayerMovement;
class TouchableElement;
class TakeableObject;

// The tag names of the second stack (content/project.json lists them).
struct StackTags {
    static inline const std::string Player = "Player";
    static inline const std::string Touchable = "Touchable";
    static inline const std::string Takeable = "Takeable";
    static inline const std::string LightPush = "LightPush";
    static inline const std::string HeavyPush = "HeavyPush";
};

// The texts of the second stack.
struct StackTexts {
    // A touchable whose labelName is this shows no name.
    static inline const std::string EmptyLabel = "-";
    static inline const std::string Start = "Find a way across the river.";
    static inline const std::string CannotRelease = "There is no room to let go of it here.";
};

class IPlayer : public eng::Component {
public:
    static constexpr float kActionPause = 0.5f;  // seconds without actions after one

    eng::Ref<PlayerMovement> movement;
    std::uint32_t touchableLayer = 0;  // layers of the interaction ray
    eng::Ref<TouchableElement> current;
    eng::Ref<TakeableObject> objectOnHand;
    bool hasTouchableInFront = false;
    eng::Ref<eng::Text> touchingItemNameTxt, actionNameTxt;
    bool hasObjectOnHand = false;
    bool canCheckAction = true;
    eng::Ref<eng::Transform> eyesTrans;
    bool standup = true;
    eng::Ref<eng::Transform> objectPosition;  // the hand anchor
    eng::Ref<eng::Transform> feetPosition;
    eng::Ref<eng::Transform> cam;
    eng::Ref<eng::CharacterController> controller;
    float lastVelocity = 0;  // metres per second at the previous update
    eng::Ref<eng::Transform> playerStartPosition;
    bool jumpActionEnabled = false;
    bool onPersecution = false;
    std::uint32_t techo = 0;  // ceiling layers
    bool blocked = false;

    // The virtual operations, in slot order; all empty here.
    virtual void BlockPlayer() {}
    virtual void DoUpdate() {}
    virtual void UpdateStandUp(bool standing) { (void)standing; }
    virtual void StartControlling() {}
    virtual void OnTouchFire() {}
    virtual void StopControlling() {}
    virtual void BackToControlling() {}
    virtual void OnLeaveFire() {}
    virtual void UpdateStandUp() {}
    virtual void StopRoutines() {}
    virtual void Initialize() {}

    // Empties the hand first when it holds something, then holds obj at the hand anchor.
    void TakeItem(TakeableObject* obj);
    // Nothing of the ceiling layers within 1 m above.
    bool CanStandup() const;
    void CanCheckAction() { canCheckAction = true; }
    void OnFinishPersecution() { onPersecution = false; }
    void OnStartWalking();
    void IsWalking();
    void OnStopWalking();
    void StartMessage();
    // Empties the hand without touching the object (its own release puts it back in the world).
    void EmptyHand();
    // Every 0.3 s, DoUpdate, for as long as the object lives.
    eng::Routine DoingUpdate();

protected:
    IPlayer() = default;
    void Awake() override;
    void Start() override;
    void Update() override;
};

class Player : public IPlayer, public eng::ControllerHitReceiver {
public:
    static constexpr int kHidesActionButton = 3000;
    static constexpr int kAnswersHand = 10000;

    std::uint32_t handLayer = 0;
    float handDetectionDistance = 6;  // metres
    eng::Ref<PlayerMovement> pMovement;
    eng::Ref<eng::Camera> mainCam;
    float lastHeight = 0;  // height of the body when it last touched something while grounded

    void BlockPlayer() override;
    void DoUpdate() override;
    void UpdateStandUp(bool standing) override;
    void StartControlling() override;
    void StopControlling() override;
    void UpdateStandUp() override;
    void StopRoutines() override;
    void Initialize() override {}

    // Brings a blocked or stopped player back: movement on, interaction ray running again, its
    // buttons shown.
    void ResumeControlling();
    void OnUseBoots();
    void OnBootsFinished();
    eng::Routine CheckHandsBehaviour();

    void OnControllerColliderHit(const eng::ControllerColliderHit& hit) override;

private:
    void hideControls(bool block);
    void shape(bool standing, float eyesY);
    void traceStance() const;
};
