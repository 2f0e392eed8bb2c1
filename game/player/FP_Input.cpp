/*
 * Turns the on-screen controls held in mobileInputs into plain values, so that callers need
 * neither the controls themselves nor null checks. The queries do not look at UseMobileInput: a
 * caller that must ignore touch controls in desktop play has to ask JuegoDeEscritorio as well.
 * Nothing is kept between calls, so an answer is the control's state at the moment of asking.
 */
#include "game/player/FP_Input.h"

#include "engine/core/World.h"

glm::vec3 FP_Input::MoveInput() const {
    return mobileInputs.moveJoystick ? mobileInputs.moveJoystick->MoveInput() : glm::vec3(0);
}
glm::vec2 FP_Input::LookInput() const {
    return mobileInputs.lookPad ? mobileInputs.lookPad->LookInput() : glm::vec2(0);
}
// The shot button is read in two ways: its vector here, its pressed state in Shoot.
glm::vec2 FP_Input::ShotInput() const {
    return mobileInputs.shotButton ? mobileInputs.shotButton->MoveInput() : glm::vec2(0);
}
bool FP_Input::Run() const { return mobileInputs.runButton && mobileInputs.runButton->IsPressed(); }
bool FP_Input::Jump() const { return mobileInputs.jumpButton && mobileInputs.jumpButton->IsPressed(); }
bool FP_Input::Shoot() const { return mobileInputs.shotButton && mobileInputs.shotButton->IsPressed(); }
bool FP_Input::Crouch() const { return mobileInputs.crouchButton && mobileInputs.crouchButton->Toggle(); }
bool FP_Input::Reload() const { return mobileInputs.reloadButton && mobileInputs.reloadButton->OnRelease(); }

// Searches the world on each call, so a switch changed through mobileInputsA counts from the next
// call.
bool JuegoDeEscritorio() {
    FP_Input* in = eng::World::current().FindObjectOfType<FP_Input>();
    return !in || !in->UseMobileInput;
}

ENG_REGISTER(Inputs) {
    r.field("moveJoystick", &Inputs::moveJoystick);
    r.field("lookPad", &Inputs::lookPad);
    r.field("runButton", &Inputs::runButton);
    r.field("jumpButton", &Inputs::jumpButton);
    r.field("crouchButton", &Inputs::crouchButton);
    r.field("shotButton", &Inputs::shotButton);
    r.field("reloadButton", &Inputs::reloadButton);
}

ENG_REGISTER(FP_Input) {
    r.field("UseMobileInput", &FP_Input::UseMobileInput);
    r.field("mobileInputs", &FP_Input::mobileInputs);
    r.field("pcModeKey", &FP_Input::pcModeKey);
    r.field("firstOn", &FP_Input::firstOn);
    r.field("yesno", &FP_Input::yesno);
    r.method("mobileInputsA", &FP_Input::mobileInputsA);
}
