// Small zones and hooks around the first-person player: a trigger beside a ladder that raises a
// scene event while the player climbs through it, a crouch hook for scene events, a zone that
// marks the player as being in a no-crouch area, and an empty barrier marker.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

class LadderScript;
class FP_Controller;

class ColliderCrouscher : public eng::Component {
public:
    eng::Ref<LadderScript> laddeer;  // found on the first frame
    eng::Event eventI;
    bool inLadder = false;

private:
    void Start() override;
    void Update() override;
    void OnTriggerEnter(eng::Collider* otro) override;
    void OnTriggerExit(eng::Collider* otro) override;
    bool trepando() const;
    void entrada();  // something entered: once, while the desktop climb control is held
};

class crouchingiNVOKE : public eng::Component {
public:
    eng::Ref<FP_Controller> controlador;
    // The body's crouch flag is left as it is: scene events that should crouch the player call
    // the body's own crouccch.
    void OnCrouch() {}
};

class PlayerZoneDontCrouch : public eng::Component {
    void OnTriggerEnter(eng::Collider* otro) override;
    void OnTriggerExit(eng::Collider* otro) override;
    void marcar(eng::Collider* otro, bool dentro);
};

class BarrierBackPlayer : public eng::Component {
    void Start() override {}
    void Update() override {}
};
