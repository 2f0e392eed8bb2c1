/*
 * Slides a drawer between its closed place and an open one worked out from the axis and travel.
 * Interaccionar only flips abierto, with a sound and a trace, and Update moves the drawer toward
 * whichever place the flag asks for. Start takes the current position as the closed one, so the
 * object has to be placed closed even if abierto is set.
 */
#include "game/interaction/IT_Cajon.h"

#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/VectorMath.h"
#include "game/core/ST_Audio.h"
#include "game/core/Sonidos.h"
#include "game/interaction/OJ_Contenido.h"

glm::vec3 IT_Cajon::ObtenerPosicion() const {
    int i = static_cast<int>(eje);
    if (i < 0 || i > 2) return glm::vec3(0);
    glm::vec3 p = posicionInicial;
    // Closed at (0, 0.2, 0), with axis Z, travel 0.4 and positivo false, the open place is (0,
    // 0.2, -0.4).
    p[i] += positivo ? recorrido : -recorrido;
    return p;
}

void IT_Cajon::Update() {
    glm::vec3 objetivo = abierto ? ObtenerPosicion() : posicionInicial;
    glm::vec3 actual = transform()->localPosition();
    // The exact comparison works because the last step below sets the target itself.
    if (actual == objetivo) return;
    glm::vec3 p = eng::Slerp(actual, objetivo, eng::Time::deltaTime() * kRapidez);
    // The easing never quite arrives: a tenth of a millimetre off is there, and a drawer at rest
    // no longer moves its collider every frame.
    if (glm::distance(p, objetivo) < kQuieto) p = objetivo;
    transform()->setLocalPosition(p);
}

void IT_Cajon::Interaccionar(Accion_Interaccion accion, bool seSolto) {
    // Told before the filter, so also of releases and actions that do not move the drawer.
    if (posicion) posicion->Interaccionar();
    if (accion != Accion_Interaccion::Recoger || seSolto) return;
    abierto = !abierto;
    if (Sonidos* s = Sonidos::sonidos.get())
        ST_Audio::EnPosicionGlobal(s->cajon_abriendose, transform()->position(), kVolumen);
    eng::Trace::Record("drawer", {{"object", object()->path()}, {"action", abierto ? "open" : "close"}});
}

ENG_ENUM(IT_Cajon::Eje, "X", "Y", "Z");

ENG_REGISTER(IT_Cajon) {
    r.base<IT_Interactivo>();
    r.field("eje", &IT_Cajon::eje);
    r.field("recorrido", &IT_Cajon::recorrido);
    r.field("positivo", &IT_Cajon::positivo);
    r.field("abierto", &IT_Cajon::abierto);
    r.field("posicion", &IT_Cajon::posicion);
}
