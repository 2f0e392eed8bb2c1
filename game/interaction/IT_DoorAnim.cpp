/*
 * Runs two kinds of door on a common base that records the closed pose, tests for the key and
 * decides refusals. A press goes through Interaccionar, then Rehusa, then the lock test, and ends
 * in a method that changes _abierta and stamps tiempoInicio. The movement follows from that state:
 * IT_DoorAnim passes it to an animator and switches its collider between trigger and solid, while
 * IT_PueAnim turns its own transform every fixed step. _cerrojoAbierto remembers that the lock has
 * been dealt with, so the key is not asked for again.
 */
#include "game/interaction/IT_DoorAnim.h"

#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/physics/Collision.h"
#include "game/core/ES_Preferencias.h"
#include "game/core/ES_Tags.h"
#include "game/core/ST_Audio.h"
#include "game/core/Sonidos.h"
#include "game/enemies/EN_Enemigo.h"
#include "game/interaction/IT_Cartera.h"
#include "game/interaction/IT_Recogible.h"
#include "game/interaction/OJ_Contenido.h"
#include "game/player/JG_Vision.h"
#include "game/player/LadderScript.h"
#include "game/ui/UI_Canvas.h"

namespace {
using ClipDe = Clip Sonidos::*;

// The clip is named by a member pointer and looked up in Sonidos when it plays. The pointer must
// not be null, so callers deal with silent materials first; without a Sonidos nothing sounds.
void Sonar(const eng::Component& c, ClipDe clip, float volumen) {
    if (Sonidos* s = Sonidos::sonidos.get()) ST_Audio::EnPosicionGlobal(s->*clip, c.transform()->position(), volumen);
}

// The reason is written only when given, which the callers do for refusals.
void Trazar(const eng::Component& c, const char* accion, const char* motivo = nullptr) {
    nlohmann::json r = {{"object", c.object()->path()}, {"action", accion}};
    if (motivo) r["reason"] = motivo;
    eng::Trace::Record("door", r);
}

// The material's opening and closing clips and volume; none for a silent one.
struct ClipsDeMaterial {
    // Either both are set or neither is, so a row with sinCerrojo true can be played without a
    // null test.
    ClipDe abrir = nullptr, cerrar = nullptr;
    float volumen = 0;
    bool sinCerrojo = false;  // the lift's opening and closing without a lock play them too
};

// Materials with a single sound name the same clip twice. Crankk, lever and shkafchik sound when
// used by hand but stay silent in the two BezZamka methods, as their last value is false.
ClipsDeMaterial Clips(IT_DoorAnim::TipoDeSonido m) {
    using M = IT_DoorAnim::TipoDeSonido;
    switch (m) {
        case M::Madera:
            return {&Sonidos::puerta_abriendose, &Sonidos::puerta_cerrandose, 0.475f, true};
        case M::Tejido:
            return {&Sonidos::puerta_metal_abrir, &Sonidos::puerta_metal_abrir, 0.2f, true};
        case M::Metal:
            return {};
        case M::Gates:
            return {&Sonidos::openGates, &Sonidos::openGates, 0.2f, true};
        case M::Crankk:
            return {&Sonidos::openCrank, &Sonidos::openCrank, 0.2f, false};
        case M::lever:
            return {&Sonidos::openLever, &Sonidos::openLever, 0.2f, false};
        case M::shkafchik:
            return {&Sonidos::shkaO, &Sonidos::shkaclo, 0.475f, false};
        case M::Elevator:
            return {&Sonidos::ElevatorDoorOpen, &Sonidos::ElevatorDoorClose, 0.475f, true};
        case M::Drawer:
            return {&Sonidos::drawerOpen, &Sonidos::drawerClose, 0.475f, true};
    }
    // Reached only by a value outside the enumeration, which is then silent like Metal.
    return {};
}
}  // namespace

// ---- IT_PuertaComun ---------------------------------------------------------------------------
void IT_PuertaComun::Awake() {
    enemigo = world().FindObjectOfType<EN_Enemigo>();
    // The animator may sit on an object above the door.
    animador = object()->GetComponentInParent<eng::Animator>();
    // An obstacle on the door itself wins; otherwise the one set in the field stays.
    if (auto* o = GetComponent<eng::NavMeshObstacle>()) navMeshObstacle = o;
}

// The pose in the scene is taken as the closed one, so a door that starts open must still be
// placed closed. The angles are recorded before the open pose is applied, which would otherwise be
// read as closed.
void IT_PuertaComun::Start() {
    glm::vec3 e = transform()->localEulerAngles();
    rotacionCerrada = {IT_Puerta::F(e.x), IT_Puerta::F(e.y), IT_Puerta::F(e.z)};
    gradosConSigno = positivo ? grados : -grados;
    if (abiertaPorDefecto) {
        transform()->setLocalEulerAngles(IT_Puerta::PoseAbierta(rotacionCerrada, eje, grados, positivo));
        _abierta = true;
    }
}

// The caption shows for every material, the locked sound only for wood.
void IT_PuertaComun::PuertaCerrada(bool deMadera) {
    UI_Canvas::Observar(observacion);
    if (deMadera) Sonar(*this, &Sonidos::puerta_cerrada, 0.3f);
}

// Contiene compares exact classes in both inventory slots, not the object itself: any item of the
// same class as llave opens this door, so doors with different keys need different key classes.
// With llave empty the answer is no.
bool IT_PuertaComun::LlaveEnMano() const {
    IT_Cartera* c = IT_Cartera::cartera.get();
    return c && llave && c->Contiene(llave.get());
}

// A blocked door refuses closing as well as opening. With abrirSoloUnaVez the first press on a
// closed door passes, and later ones are refused while it is open; a door that starts open refuses
// from the first press.
bool IT_PuertaComun::Rehusa() {
    if (bloqueada) {
        UI_Canvas::Observar(observacion);
        Trazar(*this, "refused", "blocked");
        return true;
    }
    if (abrirSoloUnaVez && _abierta) {
        Trazar(*this, "refused", "once");
        return true;
    }
    return false;
}

// ---- IT_DoorAnim ------------------------------------------------------------------------------
void IT_DoorAnim::Awake() {
    // This Awake replaces the base's, which must be called by hand or the enemy, animator and
    // obstacle would not be looked up.
    IT_PuertaComun::Awake();
    Vision = world().FindObjectOfType<JG_Vision>();
    collider = GetComponent<eng::Collider>();
}

void IT_DoorAnim::FixedUpdate() {
    // Sent every fixed step, so the methods that change _abierta need not touch the animator.
    if (animador) animador->SetInteger(ES_Roles::ParametroEstado, _abierta ? 1 : 0);
    if (_abierta && collider) collider->isTrigger = true;
}

// Keeps an open door passable. After closing, the collider stays a trigger until the player is out
// of it and the leaf is near its closed yaw; turning solid sooner would catch the player inside.
void IT_DoorAnim::Update() {
    if (!collider) return;
    if (_abierta) {
        collider->isTrigger = true;
        return;
    }
    // Clears the flag from the body's actual place too, so a missed exit event does not leave the
    // door a trigger for good.
    if (jugadorDentro && cuerpoJugador_ && !CuerpoEnZona(*cuerpoJugador_, *collider)) jugadorDentro = false;
    if (!collider->isTrigger || jugadorDentro) return;
    // Measured from the closed yaw: a door closed at another angle than 0 turns solid too.
    float y = IT_Puerta::F(transform()->localEulerAngles().y);
    if (std::abs(y - rotacionCerrada.y) <= kToleranciaCerrada) collider->isTrigger = false;
}

// A door hidden from the hand ignores presses, and handTimeout hides it for a while after each
// accepted one, so quick repeats are dropped. The pause starts before Rehusa and thus follows
// refused presses too. The placement point hears of every call, accepted or not.
void IT_DoorAnim::Interaccionar(Accion_Interaccion accion, bool seSolto) {
    if (posicion) posicion->Interaccionar();
    if (accion != Accion_Interaccion::Recoger || seSolto || !VisibleParaMano()) return;
    StartRoutine(handTimeout());
    if (Rehusa()) return;
    if (!cerradaConLlave || _cerrojoAbierto) {
        Abrir_PuertaSinCerrojo(true);
    } else if (LlaveEnMano()) {
        Abrir_PuertaConCerrojo();
    } else {
        PuertaCerrada(tipoDeSonido == TipoDeSonido::Madera);
        Trazar(*this, "refused", "locked");
    }
}

// Each use starts its own wait, so two quick uses give two delayed events.
void IT_DoorAnim::alUsar() {
    IneractionEvent.Invoke();
    StartRoutine(WaitEvent());
}

// Toggles the door. Without sound it also leaves _cerrojoAbierto as it was and skips the open and
// close events; only the use events and the trace remain.
void IT_DoorAnim::Abrir_PuertaSinCerrojo(bool reproducirSonido) {
    alUsar();
    // Flipped first, because the clip, the event and the trace below are chosen by the new state.
    _abierta = !_abierta;
    tiempoInicio = static_cast<float>(eng::Time::time());
    if (reproducirSonido) {
        ClipsDeMaterial m = Clips(tipoDeSonido);
        if (ClipDe c = _abierta ? m.abrir : m.cerrar) Sonar(*this, c, m.volumen);
        _cerrojoAbierto = true;
        (_abierta ? OpenEvent : CloseEvent).Invoke();
    }
    Trazar(*this, _abierta ? "open" : "close");
}

void IT_DoorAnim::Abrir_PuertaConCerrojo() {
    // The first opening with the key is a use like any other: its listeners hear of it.
    alUsar();
    _abierta = !_abierta;
    tiempoInicio = static_cast<float>(eng::Time::time());
    cerradaConLlave = false;
    // A choice of its own, not the Clips table: materials not listed open silently with the key
    // even if they have clips there. Wood plays the lock and the opening together.
    switch (tipoDeSonido) {
        case TipoDeSonido::Gates:
            Sonar(*this, &Sonidos::openGates, 0.2f);
            break;
        case TipoDeSonido::Tejido:
            Sonar(*this, &Sonidos::puerta_metal_abrir, 0.2f);
            break;
        case TipoDeSonido::Madera:
            Sonar(*this, &Sonidos::puerta_cerrada, 0.3f);
            Sonar(*this, &Sonidos::puerta_abriendose, 0.475f);
            break;
        default:
            break;
    }
    if (navMeshObstacle) navMeshObstacle->setEnabled(false);
    _cerrojoAbierto = true;
    // After a press, handTimeout later puts back the configured visibility. When the method is
    // called directly no pause is running, and the door stays hidden until something else shows
    // it.
    VisibleParaMano(false);
    (_abierta ? OpenEvent : CloseEvent).Invoke();
    Trazar(*this, _abierta ? "open" : "close");
}

// Sets the state instead of toggling it, so a second call leaves the door open but plays the sound
// again. It passes by blocking, key and events, and marks the lock as open, so the hand needs no
// key afterwards.
void IT_DoorAnim::Abrir_PuertaBezZamka() {
    _abierta = true;
    tiempoInicio = static_cast<float>(eng::Time::time());
    ClipsDeMaterial m = Clips(tipoDeSonido);
    if (m.sinCerrojo) Sonar(*this, m.abrir, m.volumen);
    _cerrojoAbierto = true;
    Trazar(*this, "open");
}

// The counterpart for closing, also past blocking and events. The lock still counts as open, so
// the door can be opened again by hand without the key.
void IT_DoorAnim::Cerrar_PuertaBezZamka() {
    _abierta = false;
    tiempoInicio = static_cast<float>(eng::Time::time());
    ClipsDeMaterial m = Clips(tipoDeSonido);
    if (m.sinCerrojo) Sonar(*this, m.cerrar, m.volumen);
    _cerrojoAbierto = true;
    Trazar(*this, "close");
}

eng::Routine IT_DoorAnim::WaitEvent() {
    co_await eng::WaitSeconds(delay2);
    waitEvent.Invoke();
}

eng::Routine IT_DoorAnim::handTimeout() {
    VisibleParaMano(false);
    co_await eng::WaitSeconds(handTimeot);
    // Goes back to the configured value, not to true: a door set up as hidden stays hidden.
    VisibleParaMano(visibleParaMano);
}

// The tag decides whether the contact counts, but the one informed is the enemy found in Awake,
// whichever tagged object touched the door.
void IT_DoorAnim::contactoEnemigo(eng::SceneObject* otro) {
    if (!interaccionaConEnemigo || !otro || !enemigo || !otro->CompareTag(ES_Tags::Enemigo)) return;
    enemigo->Informar_AbrirPuerta(this);
    eng::Trace::Record("door",
                       {{"object", object()->path()}, {"action", "enemy_touch"}, {"enemy", enemigo->object()->path()}});
}

// The collider is solid or a trigger depending on the door's state, so the enemy's touch can
// arrive as either event; both lead to contactoEnemigo.
void IT_DoorAnim::OnCollisionEnter(const eng::Collision& c) { contactoEnemigo(c.object()); }

void IT_DoorAnim::OnTriggerEnter(eng::Collider* otro) {
    if (!otro) return;
    if (otro->object()->CompareTag(ES_Tags::Jugador)) {
        jugadorDentro = true;
        // Null if the player's collider is of another kind; Update then cannot test the zone, and
        // only the exit event clears jugadorDentro.
        cuerpoJugador_ = dynamic_cast<eng::CharacterController*>(otro);
    }
    contactoEnemigo(otro->object());
}

void IT_DoorAnim::OnTriggerExit(eng::Collider* otro) {
    if (otro && otro->object()->CompareTag(ES_Tags::Jugador)) jugadorDentro = false;
}

// ---- IT_PueAnim -------------------------------------------------------------------------------
void IT_PueAnim::Awake() {
    // Called by hand, as this Awake hides the base's.
    IT_PuertaComun::Awake();
    colisionador = GetComponent<eng::Collider>();
}

// The target is worked out anew each step, so a change of _abierta, grados or positivo takes
// effect at once. The turn is timed from tiempoInicio, which is why each method that changes the
// state stamps it.
void IT_PueAnim::FixedUpdate() {
    gradosConSigno = positivo ? grados : -grados;
    glm::vec3 objetivo = _abierta ? IT_Puerta::PoseAbierta(rotacionCerrada, eje, grados, positivo) : rotacionCerrada;
    progreso = IT_Puerta::Girar(*transform(), objetivo, tiempoInicio, velocidad, rotacionActual);
}

// Unlike IT_DoorAnim, this has no visibility test and no pause between presses. A door opened with
// the key takes the ordinary path too, where the true argument marks the lock open; the key is
// needed only the first time, although cerradaConLlave stays set.
void IT_PueAnim::Interaccionar(Accion_Interaccion accion, bool seSolto) {
    if (posicion) posicion->Interaccionar();
    if (accion != Accion_Interaccion::Recoger || seSolto) return;
    if (Rehusa()) return;
    if (!cerradaConLlave || _cerrojoAbierto || LlaveEnMano()) {
        Abrir_PuertaSinCerrojo(true);
    } else {
        PuertaCerrada(tipoDeSonido == TipoDeSonido::Madera);
        Trazar(*this, "refused", "locked");
    }
}

// Toggles without raising events. Passing false silences it and also leaves the lock mark alone;
// Metal has no sound either way.
void IT_PueAnim::Abrir_PuertaSinCerrojo(bool reproducirSonido) {
    _abierta = !_abierta;
    tiempoInicio = static_cast<float>(eng::Time::time());
    if (reproducirSonido) {
        if (tipoDeSonido == TipoDeSonido::Madera)
            Sonar(*this, _abierta ? &Sonidos::puerta_abriendose : &Sonidos::puerta_cerrandose, 0.475f);
        else if (tipoDeSonido == TipoDeSonido::Tejido)
            Sonar(*this, &Sonidos::puerta_metal_abrir, 0.2f);
        _cerrojoAbierto = true;
    }
    Trazar(*this, _abierta ? "open" : "close");
}

// Always ends open, whatever the state, the key or the blocking, and leaves the lock marked open
// for later presses.
void IT_PueAnim::Abrir_PuertaBezZamka() {
    _abierta = true;
    tiempoInicio = static_cast<float>(eng::Time::time());
    if (tipoDeSonido == TipoDeSonido::Madera) Sonar(*this, &Sonidos::puerta_abriendose, 0.475f);
    if (tipoDeSonido == TipoDeSonido::Tejido) Sonar(*this, &Sonidos::puerta_metal_abrir, 0.2f);
    _cerrojoAbierto = true;
    Trazar(*this, "open");
}

// Still a toggle: called on an open door it closes it, with the same sounds.
void IT_PueAnim::Abrir_PuertaConCerrojo() {
    _abierta = !_abierta;
    tiempoInicio = static_cast<float>(eng::Time::time());
    if (tipoDeSonido == TipoDeSonido::Madera) {
        Sonar(*this, &Sonidos::puerta_cerrada, 0.3f);
        Sonar(*this, &Sonidos::puerta_abriendose, 0.475f);
    } else if (tipoDeSonido == TipoDeSonido::Tejido) {
        Sonar(*this, &Sonidos::puerta_metal_abrir, 0.2f);
    }
    if (navMeshObstacle) navMeshObstacle->setEnabled(false);
    _cerrojoAbierto = true;
    // No routine is started here to show the door to the hand again.
    VisibleParaMano(false);
    Trazar(*this, _abierta ? "open" : "close");
}

// ---- registration -----------------------------------------------------------------------------
ENG_ENUM(IT_DoorAnim::TipoDeSonido, "Madera", "Tejido", "Metal", "Gates", "Crankk", "lever", "shkafchik", "Elevator",
         "Drawer");
// An enumeration of its own, separate from the longer one of IT_DoorAnim even where the names
// agree.
ENG_ENUM(IT_PueAnim::TipoDeSonido, "Madera", "Tejido", "Metal");

// The closed angles, signed degrees and start time are not registered, as they are worked out at
// run time.
ENG_REGISTER(IT_PuertaComun) {
    r.base<IT_Interactivo>();
    r.field("eje", &IT_PuertaComun::eje);
    r.field("grados", &IT_PuertaComun::grados);
    r.field("positivo", &IT_PuertaComun::positivo);
    r.field("abiertaPorDefecto", &IT_PuertaComun::abiertaPorDefecto);
    r.field("abrirSoloUnaVez", &IT_PuertaComun::abrirSoloUnaVez);
    r.field("visibleParaMano", &IT_PuertaComun::visibleParaMano);
    r.field("llave", &IT_PuertaComun::llave);
    r.field("navMeshObstacle", &IT_PuertaComun::navMeshObstacle);
    r.field("cerradaConLlave", &IT_PuertaComun::cerradaConLlave);
    r.field("observacion", &IT_PuertaComun::observacion);
    r.field("interaccionaConEnemigo", &IT_PuertaComun::interaccionaConEnemigo);
    r.field("bloqueada", &IT_PuertaComun::bloqueada);
    r.field("_abierta", &IT_PuertaComun::_abierta);
    r.field("_cerrojoAbierto", &IT_PuertaComun::_cerrojoAbierto);
    r.field("posicion", &IT_PuertaComun::posicion);
}

// The strings repeat the members' spelling, as in IneractionEvent and handTimeot; whatever refers
// to them by name has to match it exactly.
ENG_REGISTER(IT_DoorAnim) {
    r.base<IT_PuertaComun>();
    r.field("tipoDeSonido", &IT_DoorAnim::tipoDeSonido);
    r.method("Abrir_PuertaBezZamka", &IT_DoorAnim::Abrir_PuertaBezZamka);
    r.method("Abrir_PuertaConCerrojo", &IT_DoorAnim::Abrir_PuertaConCerrojo);
    r.field("IneractionEvent", &IT_DoorAnim::IneractionEvent);
    r.field("OpenEvent", &IT_DoorAnim::OpenEvent);
    r.field("CloseEvent", &IT_DoorAnim::CloseEvent);
    r.field("waitEvent", &IT_DoorAnim::waitEvent);
    r.field("delay2", &IT_DoorAnim::delay2);
    r.field("handTimeot", &IT_DoorAnim::handTimeot);
    r.field("jugadorDentro", &IT_DoorAnim::jugadorDentro);
    r.method("Cerrar_PuertaBezZamka", &IT_DoorAnim::Cerrar_PuertaBezZamka);
    r.method("CheckIfOpen", &IT_DoorAnim::CheckIfOpen);
    r.method("BlockOpening", &IT_DoorAnim::BlockOpening);
    r.method("disblockOpening", &IT_DoorAnim::disblockOpening);
    r.method("Disbloq", &IT_DoorAnim::Disbloq);
    r.method("WaitEvent", &IT_DoorAnim::WaitEvent);
    r.method("handTimeout", &IT_DoorAnim::handTimeout);
}

// Here Abrir_PuertaSinCerrojo is registered as well, which IT_DoorAnim does not do; its bool
// argument decides the sound and the lock mark.
ENG_REGISTER(IT_PueAnim) {
    r.base<IT_PuertaComun>();
    r.field("tipoDeSonido", &IT_PueAnim::tipoDeSonido);
    r.method("Abrir_PuertaBezZamka", &IT_PueAnim::Abrir_PuertaBezZamka);
    r.method("Abrir_PuertaConCerrojo", &IT_PueAnim::Abrir_PuertaConCerrojo);
    r.method("Abrir_PuertaSinCerrojo", &IT_PueAnim::Abrir_PuertaSinCerrojo);
}
