// The lift: a car that travels between three floors (VS5_LiftBehaviour), the buttons that call it
// (ButtonLift) and the car's zone that tells whether the player rides (LiftCollider; the bear
// traps never catch a rider). The car moves itself every physics step; the scene opens the doors
// on the arrival events and carries the player with the car.
#pragma once

#include <glm/glm.hpp>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "game/interaction/IT_Interactivo.h"

class IT_DoorAnim;

class LiftCollider : public eng::Component {
public:
    bool inLift = false;
    eng::Event onTriggerenter, onTriggerexit;

private:
    void OnTriggerEnter(eng::Collider* otro) override;
    void OnTriggerExit(eng::Collider* otro) override;
};

class VS5_LiftBehaviour : public eng::Component {
public:
    static constexpr float kPaso = 0.01f;             // metres a physics step
    static constexpr float kLlegada = 1e-10f;         // squared metres: the car stands on the point
    static constexpr float kAntesDeCerrar = 0.5f;     // from a call to the floor doors closing
    static constexpr float kAntesDeMover = 1.0f;      // from those doors to the move
    static constexpr float kAvisoLlegada = 1.0f;      // from arrival to the floor's event
    static constexpr float kAntesDeAbrir = 0.3f;      // from that event to the doors' event
    static constexpr float kEspera = 15.0f;           // the idle routine's wait
    static constexpr float kCierreEscalonado = 0.6f;  // from the car door to the floor doors
    static constexpr float kApagarSonido = 1.0f;
    static constexpr float kBloqueo = 1.2f;

    eng::Ref<eng::Transform> stFloor, twoFloor, threeFloor;
    bool onstFllor = false, onTwoFllor = false, onThreeFllor = false;
    eng::Event onLiftMoving;  // declared for the scene; the lift never raises it
    eng::Event onFinalFirstMoving, onFinalTwoMoving, onFinalThreeMoving;
    eng::Event liftDoorsCo;  // declared for the scene; the lift never raises it
    eng::Event liftDoorsOpenCo;
    bool inLift = false;  // unused: the rider is LiftCollider::inLift
    eng::Ref<LiftCollider> liftColl;
    eng::Ref<IT_DoorAnim> LiftSoors;
    eng::Ref<IT_DoorAnim> DoorFirstFloor, DoorSecondFloor, DoorThirdFloor;
    eng::Event disableInteractableAllLiftButtons, enableInteractableAllLiftButtons;
    eng::Ref<eng::Animator> liftSoundAnimator;
    eng::Ref<eng::AudioSource> liftAudiosource;
    eng::Ref<eng::SceneObject> blockerxit;

    void OnFloor1() { Llamar(1); }
    void OnFloor2() { Llamar(2); }
    void OnFloor3() { Llamar(3); }
    // Not started.
    eng::Routine travelFirst() { return Viaje(1); }
    eng::Routine travelTwo() { return Viaje(2); }
    eng::Routine travelThree() { return Viaje(3); }
    eng::Routine stOpen() { return Llegada(1); }
    eng::Routine twoOpen() { return Llegada(2); }
    eng::Routine threeOpen() { return Llegada(3); }
    eng::Routine waiter();
    eng::Routine stopSoundLiftCorot();
    eng::Routine blockerevent();

    void PlaySoundLift();
    void StopSoundLift();
    void closeAllDoorsLift();
    void StartVlock() { StartRoutine(blockerevent()); }
    void disableButtons() { disableInteractableAllLiftButtons.Invoke(); }
    void enableButtons() { enableInteractableAllLiftButtons.Invoke(); }

    // The floor the car travels to (1 to 3), 0 when it is not travelling.
    int Destino() const;

private:
    void Start() override;
    void FixedUpdate() override;

    void Llamar(int piso);
    eng::Routine Viaje(int piso);
    eng::Routine Llegada(int piso);
    bool& Bandera(int piso);
    eng::Transform* Punto(int piso) const;
    bool EnElPunto(int piso) const;
    // Closes a door without its lock if it reports open.
    static void CerrarSiAbierta(IT_DoorAnim* puerta);
    void Trazar(const char* cambio, int piso) const;
};

class ButtonLift : public IT_Interactivo {
public:
    static constexpr float kVolumen = 0.2f;
    static constexpr float kAntesDelPitido = 0.5f;

    bool visibleHand = true;
    int buttonNumber = 0;
    eng::Event on1stFloor, on2ndFloor, on3rdFloor;

    void Interaccionar(Accion_Interaccion accion, bool seSolto) override;
    // The scene's switch of the button (the lift's enable and disable events).
    void SetVisibleHand(bool v) { visibleHand = v; }
    // Not started.
    eng::Routine waiteSound();

private:
    void Update() override { VisibleParaMano(visibleHand); }
};
