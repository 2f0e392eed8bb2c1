// The switch between touch play and desktop play, and the state of the on-screen controls.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "game/player/FP_Button.h"
#include "game/player/FP_Joystick.h"
#include "game/player/FP_Lookpad.h"

struct Inputs {
    eng::Ref<FP_Joystick> moveJoystick;
    eng::Ref<FP_Lookpad> lookPad;
    eng::Ref<FP_Button> runButton, jumpButton, crouchButton, shotButton, reloadButton;
};

class FP_Input : public eng::Component {
public:
    bool UseMobileInput = true;  // true: touch play; false: desktop play
    Inputs mobileInputs;
    int pcModeKey = 0;  // read by nothing
    bool firstOn = true;
    int yesno = 0;

    // Each answers zero or false when its control is absent.
    glm::vec3 MoveInput() const;
    glm::vec2 LookInput() const;
    glm::vec2 ShotInput() const;
    bool Run() const;
    bool Jump() const;
    bool Shoot() const;
    bool Crouch() const;
    bool Reload() const;
    void mobileInputsA(bool on) { UseMobileInput = on; }
};

// Whether desktop keys count: the switch found by type, desktop play when there is none.
bool JuegoDeEscritorio();
