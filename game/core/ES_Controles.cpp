/*
 * Turns key presses and action numbers into Interaccionar calls on the object in use or the
 * carried item, or into a call of the handler in interaccionar_Click. Click picks the receiver
 * from the action, while Update polls the keys and either goes through Click or calls the receiver
 * itself. Both read the current objects from IT_Cartera::cartera, and an action whose receiver is
 * absent is dropped silently.
 */
#include "game/core/ES_Controles.h"

#include "engine/core/World.h"
#include "game/enemies/EN_Vision.h"
#include "game/interaction/IT_Cartera.h"
#include "game/player/FP_Input.h"

// Assigned in Awake, so with several of these components the last one to wake is the one found
// here.
eng::Ref<ES_Controles> ES_Controles::controles;

namespace {
// Gives 0 to 2 for "mouse 0" to "mouse 2" and -1 for other names, which the callers then look up
// as keys. The length test comes before tecla[6] is read, so a bare "mouse " is turned away, as is
// "mouse 10" with its eight characters.
int botonDeRaton(const std::string& tecla) {
    if (tecla.rfind("mouse ", 0) != 0 || tecla.size() != 7) return -1;
    char c = tecla[6];
    return c >= '0' && c <= '2' ? c - '0' : -1;
}
}  // namespace

bool TeclaPulsada(const std::string& tecla) {
    auto& in = eng::World::current().input();
    int b = botonDeRaton(tecla);
    return b >= 0 ? in.GetMouseButtonDown(b) : in.GetKeyDown(tecla);
}
bool TeclaSoltada(const std::string& tecla) {
    auto& in = eng::World::current().input();
    int b = botonDeRaton(tecla);
    return b >= 0 ? in.GetMouseButtonUp(b) : in.GetKeyUp(tecla);
}
bool TeclaMantenida(const std::string& tecla) {
    auto& in = eng::World::current().input();
    int b = botonDeRaton(tecla);
    return b >= 0 ? in.GetMouseButton(b) : in.GetKey(tecla);
}

void ES_Controles::Click(Accion_Interaccion accion, bool seSolto) {
    // ClickAccion and SoltarAccion cast whatever number the scene holds, so a value that is no
    // action has to stop here.
    if (!IT_Interactivo::EsAccion(static_cast<int>(accion))) return;
    // A scene without an inventory (the menu) has empty slots rather than a missing one.
    IT_Cartera* cartera = IT_Cartera::cartera.get();
    IT_Interactivo* enUso = cartera ? cartera->ElementoEnUso.get() : nullptr;
    IT_Interactivo* enCartera = cartera ? cartera->ElementoEnCartera.get() : nullptr;
    using A = Accion_Interaccion;
    // Driving and movement go to the object in use, item actions to the carried one, and picking
    // up or entering to the handler. DejarDeUsar and Usar_ObjetoRecodigo have no case and do
    // nothing here; Update sends those two directly.
    switch (accion) {
        case A::Acelerar: case A::Frenar: case A::Salir: case A::MoverArriba: case A::MoverAbajo:
        case A::MoverIzquierda: case A::MoverDerecha: case A::BajarGancho:
            if (enUso) enUso->Interaccionar(accion, seSolto);
            break;
        case A::Soltar: case A::Llamar: case A::Disparar: case A::DejarEnSuelo: case A::Casete:
            if (enCartera) enCartera->Interaccionar(accion, seSolto);
            break;
        case A::Recoger: case A::Manejar: case A::Entrar: case A::Conducto:
            if (interaccionar_Click) interaccionar_Click(accion, seSolto);
            break;
        default: break;
    }
}

void ES_Controles::Update() {
    using A = Accion_Interaccion;
    // The lookup is repeated at every use instead of being kept for the frame, because an earlier
    // key in the same Update may have changed what is in use or carried.
    auto enUso = [] {
        IT_Cartera* c = IT_Cartera::cartera.get();
        return c ? c->ElementoEnUso.get() : nullptr;
    };
    auto enCartera = [] {
        IT_Cartera* c = IT_Cartera::cartera.get();
        return c ? c->ElementoEnCartera.get() : nullptr;
    };
    // Pressed and released forms of the movement keys reach the object in use directly.
    auto alObjetoEnUso = [&](const std::string& tecla, A accion) {
        if (TeclaPulsada(tecla))
            if (auto* u = enUso()) u->Interaccionar(accion, false);
        if (TeclaSoltada(tecla))
            if (auto* u = enUso()) u->Interaccionar(accion, true);
    };

    // One key serves both picking up and entering, so the handler gets two calls per press,
    // Recoger first.
    if (TeclaPulsada(teclaInteractuar)) {
        Click(A::Recoger, false);
        Click(A::Entrar, false);
    }
    // The same key drops the carried item and leaves the object in use; with both present, both
    // happen in one press, the drop first.
    if (TeclaPulsada(teclaSoltar)) {
        if (enCartera()) Click(A::Soltar, false);
        Click(A::Salir, false);
    }
    if (TeclaPulsada(teclaManejar) && interaccionar_Click) interaccionar_Click(A::Manejar, false);
    alObjetoEnUso(teclaAcelerar, A::Acelerar);
    alObjetoEnUso(teclaFrenar, A::Frenar);
    alObjetoEnUso(teclaIzquierda, A::MoverIzquierda);
    alObjetoEnUso(teclaDerecha, A::MoverDerecha);
    if (TeclaPulsada(teclaDejarDeUsar))
        if (auto* u = enUso()) u->Interaccionar(A::DejarDeUsar, false);
    // While onQinvis is off the key is not even read. Each press flips the flag on the one
    // EN_Vision found, so a second press restores it.
    if (onQinvis && TeclaPulsada(teclaDebug))
        if (auto* vision = world().FindObjectOfType<EN_Vision>()) vision->_ignorarJugador = !vision->_ignorarJugador;
    if (TeclaPulsada(teclaUsarObjeto))
        if (auto* c = enCartera()) c->Interaccionar(A::Usar_ObjetoRecodigo, false);
    if (TeclaPulsada(teclaEntrar) && interaccionar_Click) interaccionar_Click(A::Entrar, false);
    if (TeclaPulsada(teclaSalir))
        if (auto* u = enUso()) u->Interaccionar(A::Salir, false);
    // Without an FP_Input in the scene the desktop rule applies and keyShoot works. With mobile
    // input on the key is ignored, and a shot has to come through Click instead.
    FP_Input* input = world().FindObjectOfType<FP_Input>();
    bool movil = input && input->UseMobileInput;
    if (!movil && TeclaPulsada(keyShoot)) {
        if (auto* u = enUso()) u->Interaccionar(A::BajarGancho, false);
        if (auto* c = enCartera()) c->Interaccionar(A::Disparar, false);
    }
}

ENG_REGISTER(ES_Controles) {
    r.field("onQinvis", &ES_Controles::onQinvis);
    r.field("keyShoot", &ES_Controles::keyShoot);
    r.field("teclaInteractuar", &ES_Controles::teclaInteractuar);
    r.field("teclaSoltar", &ES_Controles::teclaSoltar);
    r.field("teclaManejar", &ES_Controles::teclaManejar);
    r.field("teclaAcelerar", &ES_Controles::teclaAcelerar);
    r.field("teclaFrenar", &ES_Controles::teclaFrenar);
    r.field("teclaIzquierda", &ES_Controles::teclaIzquierda);
    r.field("teclaDerecha", &ES_Controles::teclaDerecha);
    r.field("teclaDejarDeUsar", &ES_Controles::teclaDejarDeUsar);
    r.field("teclaDebug", &ES_Controles::teclaDebug);
    r.field("teclaUsarObjeto", &ES_Controles::teclaUsarObjeto);
    r.field("teclaEntrar", &ES_Controles::teclaEntrar);
    r.field("teclaSalir", &ES_Controles::teclaSalir);
    r.method("ClickAccion", &ES_Controles::ClickAccion);
    r.method("SoltarAccion", &ES_Controles::SoltarAccion);
}
