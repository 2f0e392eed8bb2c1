// The second player stack's touch interface: the action, stand-up, release and pause buttons,
// the stick and the centre point; it answers the three button presses (and their desktop keys)
// and keeps the stand-up button's picture in step with the player's stance.
//
// Buttons come back as the player's state allows: the action button while a usable object is in
// view (the player's interaction update), the release button while the hand holds something,
// the rest when a stopped or blocked player is brought back (Player.ResumeControlling).
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace eng {
class Sprite;
}
class GameInputControllerMobile;

class GameUIController : public eng::Component {
public:
    static eng::Ref<GameUIController> instance;

    // Desktop keys, while the movement takes the desktop axes.
    static inline const std::string kActionKey = "e";
    static inline const std::string kReleaseKey = "g";
    static inline const std::string kStandUpKey = "c";

    enum class Control { Action, StandUp, Release, Pause, CenterPoint, Joystick };

    eng::Ref<GameInputControllerMobile> j;
    eng::Ref<eng::SceneObject> actionButton;
    eng::Ref<eng::SceneObject> centerPoint;
    std::shared_ptr<eng::Sprite> standupSprite, crawlSprite;
    eng::Ref<eng::SceneObject> releaseButton, standupButton, pauseButton;
    eng::Ref<eng::SceneObject> joystickUI;
    bool useJoystick = true;

    void UpdateStandupSprite();
    void OnClickAction();
    void OnClickStandUp();
    void OnClickRelease();

    // Shows or hides one of the controls (absent ones are skipped).
    void Show(Control c, bool on);
    bool Shown(Control c) const;

private:
    void Awake() override;
    void Update() override;
    eng::SceneObject* objectOf(Control c) const;
};
