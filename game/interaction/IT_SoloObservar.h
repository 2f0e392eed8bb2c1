// The level designer's small hooks: objects that only show a caption when used or a while after
// they are switched on, objects whose use raises a scene-bound event (also a second one later), a
// dummy that never offers the hand, a name-only object, an event raised on the first frame and
// one that can be raised only once.
#pragma once

#include <string>

#include "engine/core/Event.h"
#include "game/interaction/IT_Interactivo.h"

class JG_Vision;
class SphereCast;

// Used: shows its caption and hides the hand for a while.
class IT_SoloObservar : public IT_Interactivo {
public:
    std::string observacion;
    float handTimeot = 1;  // seconds the hand stays hidden after each use

    void Interaccionar(Accion_Interaccion accion, bool seSolto) override;
    eng::Routine handTimeout();  // not started

private:
    void OnEnable() override { VisibleParaMano(true); }
};

// Shows its caption a while after each switch-on, then switches itself off.
class IT_ObserMomentum : public IT_Interactivo {
public:
    std::string observacion;
    float delay = 0;
    eng::Ref<IT_ObserMomentum> componentePropio;

    eng::Routine WaitBeforeShow();  // not started
    eng::Routine WaitDis();         // not started

private:
    void OnEnable() override { StartRoutine(WaitBeforeShow()); }
    void Start() override { componentePropio = this; }
};

// Used: raises its event.
class IE_IntEvent : public IT_Interactivo {
public:
    eng::Event IEn;

    void Interaccionar(Accion_Interaccion accion, bool seSolto) override;

private:
    void Update() override { VisibleParaMano(true); }
};

// Used: raises one event at once and another timeDelay seconds later (each use its own wait).
class IE_IntEventWithDelay : public IT_Interactivo {
public:
    eng::Event IEn, IEnDelay;
    float timeDelay = 0;

    void Interaccionar(Accion_Interaccion accion, bool seSolto) override;
    eng::Routine waitDelay();  // not started

private:
    void Update() override { VisibleParaMano(true); }
};

// Never offers the hand; its hint icon is kept from showing while the probe sees nothing.
class IT_Pustishka : public IT_Interactivo {
public:
    eng::Ref<JG_Vision> Vision;
    eng::Ref<SphereCast> vision2;

private:
    void Awake() override;
    void OnEnable() override { VisibleParaMano(false); }
    void Update() override;
};

// Only its name, which the player's sight shows.
class IT_SoloNombreroHAHA : public IT_Interactivo {};

// Raises its event once, on its first frame.
class InteractableEvent : public eng::Component {
public:
    eng::Event eventForInteraction;

private:
    void Start() override { eventForInteraction.Invoke(); }
};

// Fields only.
class interChem : public eng::Component {
public:
    bool isInRange = false;
    eng::Event InteractAction;
};

class OneTimesActivatedEvent : public eng::Component {
public:
    eng::Event activate;
    bool activated = false;

    // Raises activate the first time only.
    void activateNow();
};
