/*
 * Keeps the arm on the camera and chooses how it is posed. LateUpdate copies the camera's position
 * and lets the turning lag behind it. Activar mirrors the arm, searches the pose tables, plays the
 * pose it finds and starts the routine that eases brazoAnimacion towards the rest pose recorded in
 * Start; with no match the arm is switched off. Desactivar hides the arm and its fixed objects,
 * while Escondido switches only renderers, so the arm's objects stay active.
 */
#include "game/player/JG_Brazo.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "game/interaction/IT_Cartera.h"
#include "game/interaction/IT_Recogible.h"

// Has to run before the first Activar: AnimacionRotar moves this same transform, and a pose read
// after that would be recorded as the rest pose.
void JG_Brazo::Start() {
    if (!brazoAnimacion) return;
    posicionReposo = brazoAnimacion->localPosition();
    rotacionReposo = brazoAnimacion->localRotation();
}

void JG_Brazo::LateUpdate() {
    if (!camara) return;
    eng::Transform* t = transform();
    // The share of the remaining turn made this frame: with suavidad 10 a 0.02 s frame gives 0.2,
    // and from 0.1 s upwards the clamp gives 1, so a slow frame lands on the camera's rotation and
    // never overshoots it.
    float k = std::clamp(suavidad * eng::Time::deltaTime(), 0.0f, 1.0f);
    t->SetPositionAndRotation(camara->position(), glm::slerp(t->rotation(), camara->rotation(), k));
}

void JG_Brazo::mostrarEstaticos(bool on) {
    for (auto& fila : brazoObjetosEstaticos)
        if (fila.objeto) fila.objeto->SetActive(on);
}

// Tries the item itself first, then its type, so a row for one particular item wins over the row
// for its kind. With no item, objetoBrazo is looked up among the fixed objects. Within a table the
// first matching row is taken.
void JG_Brazo::Activar(IT_Recogible* elemento, Lado lado, const std::string& objetoBrazo) {
    eng::Transform* t = transform();
    float x = t->lossyScale().x;
    // The sign of the x scale tells which hand the arm now shows. It is written only when the sign
    // is wrong, so repeated calls for the same hand change nothing.
    if (lado == Lado::Izquierdo && x > 0) t->setLocalScale({-1, 1, 1});
    if (lado == Lado::Derecho && x < 0) t->setLocalScale({1, 1, 1});
    if (brazoAnimado) brazoAnimado->SetActive(true);

    const std::string* pose = nullptr;
    if (elemento) {
        for (auto& fila : brazoElementos)
            if (fila.elemento.get() == elemento) {
                pose = &fila.nombrePosicionAnimacion;
                break;
            }
        // Exactly the item's type: a subtype has rows of its own.
        if (!pose)
            for (auto& fila : brazoElementosRepetidos)
                if (const IT_Recogible* suyo = fila.elemento.get(); suyo && typeid(*suyo) == typeid(*elemento)) {
                    pose = &fila.nombrePosicionAnimacion;
                    break;
                }
    } else if (objetoBrazo != IT_Recogible::TextoVacio) {
        for (auto& fila : brazoObjetosEstaticos)
            if (fila.objeto && fila.objeto->name() == objetoBrazo) {
                // Nothing in this method turns a fixed object off again; that is left to
                // Desactivar.
                fila.objeto->SetActive(true);
                pose = &fila.nombrePosicionAnimacion;
                break;
            }
    }
    // Reached for an item without a row, an unknown name, or no item with the blank text. The arm
    // was switched on above, so it is switched off again, and a rotation routine already running
    // is left alone.
    if (!pose) {
        if (brazoAnimado) brazoAnimado->SetActive(false);
        eng::Trace::Record("arm", {{"pose", nullptr}});
        return;
    }
    if (animator) animator->Play(*pose);
    eng::Trace::Record("arm", {{"pose", *pose}, {"hand", lado == Lado::Izquierdo ? "left" : "right"}});
    // The routine has no end of its own, so the old one is stopped first; otherwise two would
    // write the same transform every frame.
    StopRoutine(corrutinaRotar);
    corrutinaRotar = StartRoutine(AnimacionRotar());
}

void JG_Brazo::Desactivar() {
    if (brazoAnimado) brazoAnimado->SetActive(false);
    mostrarEstaticos(false);
}

// Shows the arm and every fixed object at once, without choosing a pose, a hand or an easing.
void JG_Brazo::ActivateNow() {
    if (brazoAnimado) brazoAnimado->SetActive(true);
    mostrarEstaticos(true);
}

// estado true means hidden, hence the negation. The item in the bag is drawn by its own renderer,
// so it has to be switched along with the arm's.
void JG_Brazo::Escondido(bool estado) {
    if (skinnedMeshRenderer) skinnedMeshRenderer->setEnabled(!estado);
    IT_Cartera* c = IT_Cartera::cartera.get();
    IT_Interactivo* item = c ? c->ElementoEnCartera.get() : nullptr;
    if (!item) return;
    // Its own mesh, else the first among its children; an item without one hides nothing more.
    if (auto* r = item->object()->GetComponentInChildren<eng::MeshRenderer>(true)) r->setEnabled(!estado);
}

void JG_Brazo::ReproducirAnimacion(std::string animacion) {
    if (animatorBrazoMovimiento) animatorBrazoMovimiento->Play(animacion);
}

eng::Routine JG_Brazo::AnimacionRotar() {
    if (!brazoAnimacion) co_return;
    glm::quat inicio = eng::EulerToQuat(rotacionInicial);
    brazoAnimacion->setLocalPosition(posicionInicial);
    brazoAnimacion->setLocalRotation(inicio);
    float p = 0;
    for (;;) {
        // Each frame covers a fraction of what is left, so the motion slows as it nears rest. With
        // velocidad 5 and frames of 0.02 s, p goes 0.1, 0.19, 0.271; a frame of 0.2 s or longer
        // finishes it at once.
        p += (1 - p) * std::clamp(velocidad * eng::Time::deltaTime(), 0.0f, 1.0f);
        float k = std::clamp(p, 0.0f, 1.0f);
        // Tested again on every pass because the transform can be destroyed while the routine
        // waits.
        if (brazoAnimacion) {
            brazoAnimacion->setLocalPosition(glm::mix(posicionInicial, posicionReposo, k));
            brazoAnimacion->setLocalRotation(glm::slerp(inicio, rotacionReposo, k));
        }
        co_await eng::NextFrame();
    }
}

// The names stand in the order of the enumerators: Derecho is 0, Izquierdo 1.
ENG_ENUM(JG_Brazo::Lado, "Derecho", "Izquierdo");

ENG_REGISTER(JG_Brazo_Contenedor) {
    r.field("nombrePosicionAnimacion", &JG_Brazo_Contenedor::nombrePosicionAnimacion);
    r.field("elemento", &JG_Brazo_Contenedor::elemento);
}
ENG_REGISTER(JG_Brazo_Contenedor_Repetidos) {
    r.field("nombrePosicionAnimacion", &JG_Brazo_Contenedor_Repetidos::nombrePosicionAnimacion);
    r.field("elemento", &JG_Brazo_Contenedor_Repetidos::elemento);
}
ENG_REGISTER(JG_Brazo_Contenedor_Estaticos) {
    r.field("nombrePosicionAnimacion", &JG_Brazo_Contenedor_Estaticos::nombrePosicionAnimacion);
    r.field("objeto", &JG_Brazo_Contenedor_Estaticos::objeto);
}

// The rest pose and the routine handle are left out: both are set at run time.
ENG_REGISTER(JG_Brazo) {
    r.field("animator", &JG_Brazo::animator);
    r.field("brazoAnimacion", &JG_Brazo::brazoAnimacion);
    r.field("brazoAnimado", &JG_Brazo::brazoAnimado);
    r.field("skinnedMeshRenderer", &JG_Brazo::skinnedMeshRenderer);
    r.field("camara", &JG_Brazo::camara);
    r.field("suavidad", &JG_Brazo::suavidad);
    r.field("animatorBrazoMovimiento", &JG_Brazo::animatorBrazoMovimiento);
    r.field("posicionInicial", &JG_Brazo::posicionInicial);
    r.field("rotacionInicial", &JG_Brazo::rotacionInicial);
    r.field("velocidad", &JG_Brazo::velocidad);
    r.field("brazoElementos", &JG_Brazo::brazoElementos);
    r.field("brazoElementosRepetidos", &JG_Brazo::brazoElementosRepetidos);
    r.field("brazoObjetosEstaticos", &JG_Brazo::brazoObjetosEstaticos);
    r.method("Desactivar", &JG_Brazo::Desactivar);
    r.method("ActivateNow", &JG_Brazo::ActivateNow);
    r.method("Escondido", &JG_Brazo::Escondido);
    r.method("ReproducirAnimacion", &JG_Brazo::ReproducirAnimacion);
    r.method("AnimacionRotar", &JG_Brazo::AnimacionRotar);
}
