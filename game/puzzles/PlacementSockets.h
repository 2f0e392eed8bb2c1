// Placement sockets: spots that want one item class. A hand-button press while carrying exactly
// that class takes the item (unless the socket keeps it in the hand), solves the socket once
// (its IEn, an animation, one solved puzzle at the second map's exit door for those that count)
// and runs the socket's after-press routine. The wires socket solves at its fourth wire; two
// sockets want no item and wait until the scene makes them ready.
//
// A socket already solved leaves a second wanted item in the hand: the crank is wanted by two
// sockets, and destroying it at the solved one would lock the other.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <typeinfo>

#include "engine/anim/Animator.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "game/interaction/IT_Cartera.h"
#include "game/interaction/IT_Recogible.h"

namespace eng {
class SceneObject;
}

namespace PZ_Salida {
// The two missing-item texts the sockets share.
inline const std::string kTextoA = "Something is missing here.";
inline const std::string kTextoB = "It needs something to work it.";
// The animator states: the book's own, the one the crank and vent share, and the second state
// every socket's WaitAnim plays.
inline const std::string kEstadoLibro = "Placed";
inline const std::string kEstadoGiro = "Turn";
inline const std::string kEstadoSegundo = "Settled";
constexpr float kVolumen = 0.3f;

// The carried item (hand or in use) whose class is exactly T, or none.
template <class T>
IT_Recogible* LlevadoDeClase(const IT_Cartera* c) {
    if (!c) return nullptr;
    for (IT_Interactivo* i : {c->ElementoEnCartera.get(), c->ElementoEnUso.get()})
        if (i && typeid(*i) == typeid(T)) return dynamic_cast<IT_Recogible*>(i);
    return nullptr;
}
// Counts one solved puzzle at the second map's exit door and returns its count after it (-1
// when the scene has none, and nothing is counted).
int Contar();
// A `socket` trace record: the socket's path, the step and its extra fields.
void Trazar(const eng::SceneObject& socket, const char* paso, nlohmann::json extra = nlohmann::json::object());
}  // namespace PZ_Salida

// The shared design: a socket is unsolved (the hand button shows, a bare press shows its text)
// until its solving step, after which the hand button stays hidden.
class PZ_Zocalo : public IT_Interactivo {
public:
    // What tells one socket from another.
    struct Regla {
        bool consume;        // the item is removed for good
        const char* estado;  // the state Abrir plays, none when null
        bool esperaAnim;     // Abrir runs WaitAnim
        bool cuenta;         // counts at the exit door
        bool despues;        // the after-press routine runs on every accepted press
    };

    eng::Ref<eng::Animator> animator;
    bool abierto = false;
    std::string observacion = PZ_Salida::kTextoA;
    eng::Event IEn;
    eng::Event IEnBef;
    float delay = 0, delay2 = 0;

    void Interaccionar(Accion_Interaccion accion, bool seSolto) override;
    // The solving step, once; also callable from the scene.
    void Abrir();
    eng::Routine WaitBeforeShow();
    eng::Routine WaitAnim();

protected:
    virtual const Regla& regla() const = 0;
    virtual IT_Recogible* buscar(const IT_Cartera* c) const = 0;
    // What a socket adds to its solving step, before IEn and after the state.
    virtual void antesDeAbrir() {}
    virtual void alAbrir() {}
    virtual eng::Routine despuesDePulsar() { return WaitBeforeShow(); }
    // An accepted press with the wanted item in hand, before the solving step.
    virtual void alAceptar(IT_Recogible&) {}
    virtual bool resuelveAlAceptar() const { return true; }

    void Update() override { VisibleParaMano(!abierto); }
};

class PUZZLE_BookPlacement : public PZ_Zocalo {
protected:
    const Regla& regla() const override;
    IT_Recogible* buscar(const IT_Cartera* c) const override;
};

class PUZZLE_CranlkPlacement : public PZ_Zocalo {
protected:
    const Regla& regla() const override;
    IT_Recogible* buscar(const IT_Cartera* c) const override;
};

class PUZZLE_LeverControlPlacement : public PZ_Zocalo {
protected:
    const Regla& regla() const override;
    IT_Recogible* buscar(const IT_Cartera* c) const override;
};

class Puzzle_Crank : public PZ_Zocalo {
public:
    Puzzle_Crank() { observacion = PZ_Salida::kTextoB; }

protected:
    const Regla& regla() const override;
    IT_Recogible* buscar(const IT_Cartera* c) const override;
};

class Puzzle_Vent : public PZ_Zocalo {
public:
    Puzzle_Vent() { observacion = PZ_Salida::kTextoB; }

protected:
    const Regla& regla() const override;
    IT_Recogible* buscar(const IT_Cartera* c) const override;
    void alAbrir() override;
    eng::Routine despuesDePulsar() override;
};

// Four wires, one per press; the frame step shows each and solves at the fourth.
class WiresPuzzle : public PZ_Zocalo {
public:
    std::string observacion2 = PZ_Salida::kTextoA;  // shown when solved
    int wiresAmount = 0;
    eng::Ref<eng::SceneObject> wire1, wire2, wire3, wire4;

protected:
    const Regla& regla() const override;
    IT_Recogible* buscar(const IT_Cartera* c) const override;
    void alAceptar(IT_Recogible& cable) override;
    bool resuelveAlAceptar() const override { return false; }
    void Update() override;
};

// Wants no item: once the scene has made it ready, every press raises IEn.
class ClibbPuzzle : public IT_Interactivo {
public:
    eng::Event IEn;
    bool ReadyTOOpen = false;
    std::string observacion;

    void Interaccionar(Accion_Interaccion accion, bool seSolto) override;
    void OpenClimb() { ReadyTOOpen = true; }

private:
    bool bloqueado_ = false;  // never set: the hand button always shows
    void Update() override { VisibleParaMano(!bloqueado_); }
};

// Wants no item: the first press after the scene made it ready solves it.
class PUZZLE_FinalLockOutsifeCutsceneJoiner : public PZ_Zocalo {
public:
    bool ReadyTOOpen = false;

    void Interaccionar(Accion_Interaccion accion, bool seSolto) override;
    void ReadyEnabled() { ReadyTOOpen = true; }

protected:
    const Regla& regla() const override;
    IT_Recogible* buscar(const IT_Cartera*) const override { return nullptr; }
    void antesDeAbrir() override { ReadyTOOpen = false; }
};
