/*
 * Two presses carry the chapter from the safe to the door. The safe looks for the code in the
 * inventory and starts a routine that eases its door round; the chapter door looks for the diamond
 * button, uses it up and reports to the final door. Each object keeps its own abierto flag, set as
 * soon as opening begins, and that flag is what stops a second opening.
 */
#include "game/puzzles/PZ_1_CajaFuerte.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "game/core/ES_Preferencias.h"
#include "game/core/ST_Audio.h"
#include "game/core/Sonidos.h"
#include "game/interaction/IT_Cartera.h"
#include "game/puzzles/PZ_Puerta_Final.h"
#include "game/ui/UI_Canvas.h"

namespace {
// The clip is named by a pointer to member, so it is read after the Sonidos instance is known to
// exist; without one the call is silent.
void Sonar(Clip Sonidos::*clip, glm::vec3 donde, float volumen) {
    if (Sonidos* s = Sonidos::sonidos.get()) ST_Audio::EnPosicionGlobal(s->*clip, donde, volumen);
}
}  // namespace

void PZ_1_Codigo::Start() {
    IT_Recogible::Start();
    VisibleParaMano(true);
}

void PZ_1_CajaFuerte::Interaccionar(Accion_Interaccion accion, bool seSolto) {
    IT_Interactivo::Interaccionar(accion, seSolto);
    if (accion != Accion_Interaccion::Recoger) return;
    IT_Cartera* c = IT_Cartera::cartera.get();
    if (!c || !c->Contiene<PZ_1_Codigo>()) {
        UI_Canvas::Observar(observacion);
        eng::Trace::Record("chapter", {{"chapter", 1}, {"step", "safe_refused"}, {"object", object()->path()}});
        return;
    }
    // Rotar makes no test of its own, so this one keeps a repeated press from starting a second
    // swing.
    if (!abierto) Rotar();
}

eng::Routine PZ_1_CajaFuerte::Abrir() {
    abierto = true;
    Sonar(&Sonidos::abrirCajaFuerte, transform()->position(), kVolumen);
    if (botonDeDiamante) botonDeDiamante->SetActive(true);
    eng::Trace::Record("chapter", {{"chapter", 1}, {"step", "safe_open"}, {"object", object()->path()}});
    double t0 = eng::Time::time();
    float angulo = 0;
    while (eng::Time::time() - t0 < kDuracionApertura) {
        // Each frame closes a share of the gap that is left. With speed 2 and a frame of 0.02 s
        // the share is 4%: toward 90 degrees the yaw goes 0, 3.6, 7.06. The clamp keeps a long
        // frame from swinging past the target.
        angulo += (_grados - angulo) * std::clamp(velocidadApertura * eng::Time::deltaTime(), 0.0f, 1.0f);
        if (caja) {
            glm::vec3 e = caja->localEulerAngles();
            caja->setLocalEulerAngles({e.x, angulo, e.z});
        }
        co_await eng::NextFrame();
    }
}

void PZ_1_Puerta::Interaccionar(Accion_Interaccion accion, bool seSolto) {
    IT_Interactivo::Interaccionar(accion, seSolto);
    if (accion != Accion_Interaccion::Recoger) return;
    IT_Cartera* c = IT_Cartera::cartera.get();
    if (c && c->Contiene<PZ_1_BotonDiamante>()) {
        // A door already open has no use for a second button: it stays in the hand.
        if (abierto) return;
        if (auto* boton = dynamic_cast<IT_Recogible*>(c->ElementoEnCartera.get())) boton->Suprimir();
        Abrir();
    } else if (!abierto) {
        UI_Canvas::Observar(observacion);
    }
}

void PZ_1_Puerta::Abrir() {
    // Abrir is also registered by name, so the guard sits here too: a second call must not count
    // the chapter twice.
    if (abierto) return;
    if (animator) animator->Play(ES_Roles::EstadoAbierto);
    Sonar(&Sonidos::colocarObjeto, transform()->position(), kVolumen);
    abierto = true;
    VisibleParaMano(false);
    // In the trace, -1 means that there is no final door; otherwise the count is read after this
    // door has been added.
    int resueltos = -1;
    if (PZ_Puerta_Final* f = PZ_Puerta_Final::puerta_Final.get()) {
        f->Nuevo_Puzle_Desbloqueado();
        resueltos = f->puzles_Desbloqueados;
    }
    eng::Trace::Record("chapter",
                       {{"chapter", 1}, {"step", "door_open"}, {"object", object()->path()}, {"solved", resueltos}});
}

ENG_REGISTER(PZ_1_Codigo) { r.base<IT_Recogible>(); }
ENG_REGISTER(PZ_1_BotonDiamante) { r.base<IT_Recogible>(); }

ENG_REGISTER(PZ_1_CajaFuerte) {
    r.base<IT_Interactivo>();
    r.field("caja", &PZ_1_CajaFuerte::caja);
    r.field("botonDeDiamante", &PZ_1_CajaFuerte::botonDeDiamante);
    r.field("_grados", &PZ_1_CajaFuerte::_grados);
    r.field("velocidadApertura", &PZ_1_CajaFuerte::velocidadApertura);
    r.field("abierto", &PZ_1_CajaFuerte::abierto);
    r.field("observacion", &PZ_1_CajaFuerte::observacion);
    r.method("Rotar", &PZ_1_CajaFuerte::Rotar);
}

ENG_REGISTER(PZ_1_Puerta) {
    r.base<IT_Interactivo>();
    r.field("animator", &PZ_1_Puerta::animator);
    r.field("abierto", &PZ_1_Puerta::abierto);
    r.field("observacion", &PZ_1_Puerta::observacion);
    r.method("Abrir", &PZ_1_Puerta::Abrir);
}
