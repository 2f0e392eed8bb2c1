/*
 * The chest and the door both answer a press by looking for an item in the inventory, and give an
 * observation and a traced refusal when it is missing. The chest starts a timed routine that turns
 * its own transform, while the door opens in a single call that plays an animation and reports the
 * chapter solved.
 */
#include "game/puzzles/PZ_2_Baul.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/MathCodecs.h"
#include "engine/core/Time.h"
#include "game/core/ES_Preferencias.h"
#include "game/interaction/IT_Cartera.h"
#include "game/interaction/IT_Recogible.h"
#include "game/puzzles/PZ_2_Cruz.h"
#include "game/puzzles/PZ_Capitulo.h"
#include "game/ui/UI_Canvas.h"

void PZ_2_Baul::Interaccionar(Accion_Interaccion accion, bool seSolto) {
    IT_Interactivo::Interaccionar(accion, seSolto);
    // The release of the button arrives here as well, with seSolto true, and must not count as a
    // second press.
    if (accion != Accion_Interaccion::Recoger || seSolto || abierto) return;
    IT_Cartera* c = IT_Cartera::cartera.get();
    if (c && c->Contiene<PZ_2_Llave>()) {
        StartRoutine(Abrir());
    } else {
        UI_Canvas::Observar(observacion);
        PZ_Capitulo::Paso(2, "chest_refused", *object());
    }
}

eng::Routine PZ_2_Baul::Abrir() {
    abierto = true;
    PZ_Capitulo::Sonar(&Sonidos::baulAbriendose, transform()->position(), 0.7f);
    if (cabra) cabra->SetActive(true);
    PZ_Capitulo::Paso(2, "chest_open", *object());
    double t0 = eng::Time::time();
    // The target is an absolute local rotation about x, not an offset from the lid's present pose.
    glm::quat abierta = eng::EulerToQuat({_grados, 0, 0});
    while (eng::Time::time() - t0 < kApertura) {
        float peso = std::clamp(velocidadApertura * eng::Time::deltaTime(), 0.0f, 1.0f);
        // Blending two quaternions part by part shortens the result, so it is normalized back to a
        // rotation. The weight is a share of the remaining turn: at speed 1 and 0.02 s a frame it
        // is 2%.
        transform()->setLocalRotation(glm::normalize(glm::lerp(transform()->localRotation(), abierta, peso)));
        co_await eng::NextFrame();
    }
}

void PZ_2_Puerta::Interaccionar(Accion_Interaccion accion, bool seSolto) {
    IT_Interactivo::Interaccionar(accion, seSolto);
    if (accion != Accion_Interaccion::Recoger || seSolto) return;
    IT_Cartera* c = IT_Cartera::cartera.get();
    if (c && c->Contiene<PZ_2_Cabra>()) {
        if (auto* cabraLlevada = c->Obtener_ElementoEnCartera<PZ_2_Cabra>()) cabraLlevada->Suprimir();
        Abrir();
    } else if (!abierto) {
        UI_Canvas::Observar(observacion);
        PZ_Capitulo::Paso(2, "door_refused", *object());
    }
}

void PZ_2_Puerta::Abrir() {
    // Keeps a repeated call from reporting the chapter solved twice.
    if (abierto) return;
    if (cabra) cabra->SetActive(true);
    if (animator) animator->Play(ES_Roles::EstadoAbierto);
    PZ_Capitulo::Sonar(&Sonidos::colocarObjeto, transform()->position(), 0.3f);
    abierto = true;
    PZ_Capitulo::Resuelto(2, *object());
}

ENG_REGISTER(PZ_2_Baul) {
    r.base<IT_Interactivo>();
    r.field("cabra", &PZ_2_Baul::cabra);
    r.field("abierto", &PZ_2_Baul::abierto);
    r.field("velocidadApertura", &PZ_2_Baul::velocidadApertura);
    r.field("_grados", &PZ_2_Baul::_grados);
    r.field("observacion", &PZ_2_Baul::observacion);
    r.method("Abrir", &PZ_2_Baul::Abrir);
}

ENG_REGISTER(PZ_2_Puerta) {
    r.base<IT_Interactivo>();
    r.field("cabra", &PZ_2_Puerta::cabra);
    r.field("animator", &PZ_2_Puerta::animator);
    r.field("abierto", &PZ_2_Puerta::abierto);
    r.field("observacion", &PZ_2_Puerta::observacion);
    r.method("Abrir", &PZ_2_Puerta::Abrir);
}
