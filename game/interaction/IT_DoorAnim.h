// Doors that share the hinged door's settings and rules of use. IT_DoorAnim is a door, gate,
// hatch, drawer front or lift door whose movement its animator plays: the door only sets the
// animator's open-state integer, makes its collider a trigger while open and solid again once it
// is back at its closed angle with the player out of it. It raises an event at every use and a
// second one a set delay later, and the lift opens and closes it without a key. IT_PueAnim is an
// older hinged door turned by code like IT_Puerta, answering every tap, with no events and no
// enemy contact.
#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Event.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "game/interaction/IT_Puerta.h"

class JG_Vision;

// The settings and first-frame rules both share with the hinged door.
class IT_PuertaComun : public IT_Interactivo {
public:
    IT_Puerta::Eje eje = IT_Puerta::Eje::Y;
    float grados = 0;
    bool positivo = true;
    bool abiertaPorDefecto = false;
    bool abrirSoloUnaVez = false;
    bool visibleParaMano = true;
    eng::Ref<IT_Recogible> llave;
    eng::Ref<eng::NavMeshObstacle> navMeshObstacle;
    bool cerradaConLlave = false;
    std::string observacion;
    bool interaccionaConEnemigo = false;
    bool bloqueada = false;
    float tiempoInicio = 0;
    glm::vec3 rotacionActual{0};
    float progreso = 0;
    float gradosConSigno = 0;
    eng::Ref<EN_Enemigo> enemigo;
    glm::vec3 rotacionCerrada{0};
    bool _abierta = false;
    bool _cerrojoAbierto = false;
    eng::Ref<OJ_Posicion> posicion;
    eng::Ref<eng::Animator> animador;

protected:
    void Awake() override;
    void OnEnable() override { VisibleParaMano(visibleParaMano); }
    void Start() override;
    // The refusal of a locked door: its text, and the rattle of a wooden one.
    void PuertaCerrada(bool deMadera);
    // The carried item opens the lock (no key set: nothing does).
    bool LlaveEnMano() const;
    // A blocked door (its text) and a once-only door already open refuse the hand; traced.
    bool Rehusa();
};

class IT_DoorAnim : public IT_PuertaComun {
public:
    enum class TipoDeSonido { Madera, Tejido, Metal, Gates, Crankk, lever, shkafchik, Elevator, Drawer };
    static constexpr float kToleranciaCerrada = 1.0f;  // degrees from the closed yaw

    TipoDeSonido tipoDeSonido = TipoDeSonido::Madera;
    eng::Ref<eng::Collider> collider;
    eng::Ref<JG_Vision> Vision;
    eng::Event IneractionEvent, OpenEvent, CloseEvent, waitEvent;
    float delay2 = 0;  // seconds from a use to waitEvent
    float handTimeot = 1;
    bool jugadorDentro = false;  // the player stands in the open door's trigger

    void Interaccionar(Accion_Interaccion accion, bool seSolto) override;
    void Abrir_PuertaConCerrojo();
    void Abrir_PuertaBezZamka();
    void Cerrar_PuertaBezZamka();
    void CheckIfOpen() { (_abierta ? OpenEvent : CloseEvent).Invoke(); }
    void BlockOpening() { bloqueada = true; }
    void disblockOpening() { cerradaConLlave = bloqueada = false; }
    void Disbloq() { bloqueada = false; }
    // Not started.
    eng::Routine WaitEvent();
    eng::Routine handTimeout();

private:
    void Awake() override;
    void FixedUpdate() override;
    void Update() override;
    void OnCollisionEnter(const eng::Collision& c) override;
    void OnTriggerEnter(eng::Collider* otro) override;
    void OnTriggerExit(eng::Collider* otro) override;

    void Abrir_PuertaSinCerrojo(bool reproducirSonido);
    void alUsar();
    void contactoEnemigo(eng::SceneObject* otro);

    float velocidad = 3.5f;  // kept for the scene's sake: the animator times the movement
    // The player's body that entered: a still body sends no exit, so the door watches it leave.
    eng::Ref<eng::CharacterController> cuerpoJugador_;
};

class IT_PueAnim : public IT_PuertaComun {
public:
    enum class TipoDeSonido { Madera, Tejido, Metal };

    TipoDeSonido tipoDeSonido = TipoDeSonido::Madera;
    eng::Ref<eng::Collider> colisionador;

    void Interaccionar(Accion_Interaccion accion, bool seSolto) override;
    void Abrir_PuertaSinCerrojo(bool reproducirSonido);
    void Abrir_PuertaBezZamka();
    void Abrir_PuertaConCerrojo();

private:
    void Awake() override;
    void FixedUpdate() override;

    float velocidad = 3.5f;  // seconds a swing lasts
};
