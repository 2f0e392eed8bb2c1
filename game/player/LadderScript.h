// Ladders: while the climb control is held inside a ladder's trigger, the player's body stops
// colliding and is lifted straight up a fixed step every frame. LadderScript is the desktop-key
// and held-button ladder; LadderScriptNew the touch ladder whose button toggles the climb.
// Both sit on the player's root beside the capsule body.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/physics/CharacterController.h"
#include "engine/ui/Selectable.h"

// Whether a body that does not collide (so is seen by no trigger) lies in a zone.
bool CuerpoEnZona(const eng::CharacterController& cuerpo, const eng::Collider& zona);

class LadderScriptBase : public eng::Component {
public:
    bool insideLadder = false;
    bool buttonpressed = false;                      // the climb control is held (or, on the touch ladder, toggled on)
    float ladderHeight = 0.01f;                      // the body rises 1 / ladderHeight metres a frame
    eng::Ref<eng::CharacterController> playerInput;  // the body; its collision is off while climbing
    eng::Ref<eng::Transform> playerG;                // what is lifted: the own transform
    eng::Ref<eng::SceneObject> ButtonObject;         // the on-screen climb button, shown inside a ladder
    eng::Ref<eng::Transform> playerController;       // read by nothing
    eng::Ref<eng::Button> buttonLadder;              // read by nothing

    void ButtonDisObj() { buttonpressed = false; }

protected:
    void Start() override;
    void OnTriggerExit(eng::Collider* otro) override;
    // The tag the trigger compares the other collider with.
    virtual const std::string& etiqueta() const = 0;
    void entrar(eng::Collider* zona);
    // Leaving the ladder: button hidden, collision back on, both flags cleared.
    void salir();
    // Rising while inside and held.
    void trepar();

private:
    void cuerpo(bool colisiona);
    bool sigueDentro() const;
    void trazar(const char* accion) const;

    bool apagando_ = false;         // the body is being switched off by this ladder right now
    eng::Ref<eng::Collider> zona_;  // the ladder trigger last entered
    bool avisado_ = false;
};

class LadderScript : public LadderScriptBase {
public:
    eng::Ref<eng::Collider> capsCol;  // switched on when a ladder is entered

    void ButtonObj() { buttonpressed = true; }

private:
    void OnTriggerEnter(eng::Collider* otro) override;
    void Update() override;
    const std::string& etiqueta() const override;
};

class LadderScriptNew : public LadderScriptBase {
public:
    void ButtonObj() { buttonpressed = !buttonpressed; }

private:
    void OnTriggerEnter(eng::Collider* otro) override;
    void Update() override { trepar(); }
    const std::string& etiqueta() const override;
};
