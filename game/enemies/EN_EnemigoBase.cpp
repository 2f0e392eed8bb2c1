/*
 * Runs an enemy as a state machine of three routines, patrol, alert and chase, with ActivarEstado
 * as the gate between them. Each frame Update reads the eyes, passes the chosen goal to the
 * navigation agent and tests whether the player is close enough to catch; noises enter through oir
 * and can also start a chase. Catches, door openings and the fire knock-out are timed routines
 * beside the states, and flags such as _atacando and _neutralizado hold parts of the machine off
 * meanwhile. A catch hands control back by invoking Reanudar.
 */
#include "game/enemies/EN_EnemigoBase.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/services/Preferences.h"
#include "game/core/ES_Controles.h"
#include "game/core/ES_EstadoJuego.h"
#include "game/core/ES_Preferencias.h"
#include "game/core/ES_Tags.h"
#include "game/core/ES_Utilidades.h"
#include "game/core/ST_AudioHD.h"
#include "game/enemies/EN_Mandibula.h"
#include "game/enemies/EN_ObjetoEnemigo.h"
#include "game/enemies/EN_Ragdoll.h"
#include "game/enemies/EN_Recorrido.h"
#include "game/enemies/EN_Vision.h"
#include "game/enemies/EN_Voces.h"
#include "game/interaction/IT_DoorAnim.h"
#include "game/interaction/IT_Puerta.h"
#include "game/player/JG_Jugador.h"

// These names go into the trace records; a value outside the enumeration gives a question mark.
const char* Nombre(EN_Tipos::Estado e) {
    switch (e) {
        case EN_Tipos::Estado::Patrulla:
            return "Patrulla";
        case EN_Tipos::Estado::Alerta:
            return "Alerta";
        case EN_Tipos::Estado::Persecucion:
            return "Persecucion";
    }
    return "?";
}
const char* Nombre(EN_Tipos::Accion a) {
    switch (a) {
        case EN_Tipos::Accion::Patrullar:
            return "Patrullar";
        case EN_Tipos::Accion::Observar:
            return "Observar";
        case EN_Tipos::Accion::Perseguir:
            return "Perseguir";
        case EN_Tipos::Accion::Atacar:
            return "Atacar";
        case EN_Tipos::Accion::Fired:
            return "Fired";
        case EN_Tipos::Accion::Sleep:
            return "Sleep";
    }
    return "?";
}
const char* Nombre(EN_Tipos::EventoEspecial e) {
    switch (e) {
        case EN_Tipos::EventoEspecial::Nulo:
            return "Nulo";
        case EN_Tipos::EventoEspecial::VerDron:
            return "VerDron";
        case EN_Tipos::EventoEspecial::EscucharMuñeco:
            return "EscucharMuñeco";
        case EN_Tipos::EventoEspecial::EscucharTelefono:
            return "EscucharTelefono";
        case EN_Tipos::EventoEspecial::RomperTelefono:
            return "RomperTelefono";
        case EN_Tipos::EventoEspecial::EscucharCrujido:
            return "EscucharCrujido";
    }
    return "?";
}

// These name lists are separate from the Nombre functions above, so a new value has to be added in
// both places.
ENG_ENUM(EN_Tipos::Estado, "Patrulla", "Alerta", "Persecucion");
ENG_ENUM(EN_Tipos::Accion, "Patrullar", "Observar", "Perseguir", "Atacar", "Fired", "Sleep");
ENG_ENUM(EN_Tipos::EventoEspecial, "Nulo", "VerDron", "EscucharMuñeco", "EscucharTelefono", "RomperTelefono",
         "EscucharCrujido");

namespace {
nlohmann::json Punto(const std::optional<glm::vec3>& p) {
    // Becomes a JSON null, so a record can tell having no destination from heading for the point
    // 0, 0, 0.
    if (!p) return nullptr;
    return {p->x, p->y, p->z};
}
}  // namespace

glm::vec3 EN_EnemigoBase::posicion() const { return transform()->position(); }

// While the player is followed, the destination recorded is the point stored at the last sighting;
// the agent itself is sent to the player's current position.
void EN_EnemigoBase::Trazar(const char* cambio) const {
    eng::Trace::Record("enemy",
                       {{"enemy", object()->name()},
                        {"change", cambio},
                        {"state", Nombre(estadoActual_)},
                        {"action", Nombre(accion_)},
                        {"event", Nombre(ultimoEvento_)},
                        {"follows_player", objetivoConstante_.has_value()},
                        {"destination", Punto(objetivoConstante_ ? objetivoConstante_ : objetivoNoConstante_)}});
}

// ---- start-up and difficulty ------------------------------------------------------------------
void EN_EnemigoBase::Start() {
    InicializarEnemigo();
    _posicionInicial = posicion();
}

void EN_EnemigoBase::InicializarEnemigo() {
    // The level comes first so that its speeds and times are in place before the delayed first
    // patrol begins.
    SyncronizeLevels();
    _ruta = eng::NavMeshPath{};
    Invoke("ComenzarAPatrullar", kComienzoPatrulla);
}

// An empty result means that no level was ever stored. Callers then keep the scene's levelGame
// instead of falling to 0, which is practice.
std::optional<int> EN_EnemigoBase::NivelGuardado() {
    auto& prefs = eng::Preferences::Get();
    if (!prefs.HasKey(ES_Preferencias::NivelDificultad)) return std::nullopt;
    return prefs.GetInt(ES_Preferencias::NivelDificultad, 0);
}

// Returns false for a level outside 0 to 5 and changes nothing then. Practice only raises its
// event and keeps the current speeds and times; levels 0 and 1 return early and so never raise
// EventNormal. Level 3, for example, takes easyPatrolHard and easyChaseHard, the times 5.5,
// easyKilledTimeHard and 0.8, then raises EventNormal if asked.
bool EN_EnemigoBase::AplicarTablaDeNivel(int nivel, bool conEventoNormal) {
    switch (nivel) {
        case 0:
            EventPractice.Invoke();
            return true;
        case 1:
            AsignarVelocidades(easyPatrolEasy, easyChaseEasy);
            AsignarTiempos(7, easyKilledTimeEasy, 1.1f);
            return true;
        case 2:
            AsignarVelocidades(easyPatrolNormal, easyChaseNormal);
            AsignarTiempos(6.25f, easyKilledTimeNormal, 0.9f);
            break;
        case 3:
            AsignarVelocidades(easyPatrolHard, easyChaseHard);
            AsignarTiempos(5.5f, easyKilledTimeHard, 0.8f);
            break;
        case 4:
            AsignarVelocidades(easyPatrolExtreme, easyChaseExtreme);
            AsignarTiempos(5.5f, easyKilledTimeExtreme, 0.8f);
            break;
        case 5:
            AsignarVelocidades(easyPatrolImpossible, easyChaseImpossible);
            AsignarTiempos(5.5f, easyKilledTimeImpossible, 0.8f);
            break;
        default:
            return false;
    }
    if (conEventoNormal) EventNormal.Invoke();
    return true;
}

void EN_EnemigoBase::SyncronizeLevels() {
    if (auto n = NivelGuardado()) levelGame = *n;
    AplicarTablaDeNivel(levelGame, true);
}

// Takes the difficulty from the game state instead of the stored preference. It sets the same
// speeds and times as AplicarTablaDeNivel, so the later of the two calls decides. Without a game
// state or a chosen difficulty nothing changes.
void EN_EnemigoBase::InicializarCaracteristicas() {
    auto* estado = ES_EstadoJuego::estadoJuego.get();
    if (!estado || !estado->dificultad) return;
    switch (*estado->dificultad) {
        case Dificultad::Extremo:
        case Dificultad::Fantasma:
            AsignarVelocidades(1, 1.7f);
            AsignarTiempos(5, 20, 0.65f);
            break;
        case Dificultad::Dificil:
            AsignarVelocidades(1, 1.7f);
            AsignarTiempos(5.5f, 30, 0.8f);
            break;
        case Dificultad::Normal:
            AsignarVelocidades(0.9f, 1.35f);
            AsignarTiempos(6.25f, TiempoNeutralizacionNormal(), 0.9f);
            break;
        case Dificultad::Facil:
            AsignarVelocidades(0.2f, 0.3f);
            AsignarTiempos(7, 60, 1.1f);
            break;
    }
    // In this mode the player cannot be caught by distance: the eyes ignore the player, and
    // Escondido alone already makes ComprobarDistancia_Jugador return.
    if (*estado->dificultad == Dificultad::Fantasma) {
        if (auto* v = Vista()) v->_ignorarJugador = true;
        if (jugador) {
            jugador->Escondido = true;
            jugador->Obstaculo(true);
        }
    }
}

// ---- states -----------------------------------------------------------------------------------
void EN_EnemigoBase::detenerRutinasDeEstado() {
    for (auto* h : {&estadoPatrulla, &estadoAlerta, &estadoPersecucion}) {
        StopRoutine(*h);
        *h = {};
    }
}

void EN_EnemigoBase::ActivarEstado(Estado estado, EventoEspecial eventoEspecial, bool sinVoz) {
    // Set before the refusals below: any request counts as having started, and the delayed
    // ComenzarAPatrullar then leaves the enemy alone.
    _comenzoAMoverse = true;
    // A request is dropped without notice during a catch, while the object is inactive or during
    // sleep. Callers that still need the change must ask again, as the patrol loop does every
    // frame.
    if (_atacando || !object()->activeInHierarchy() || Dormido()) return;
    detenerRutinasDeEstado();
    estadoActual_ = estado;
    ultimoEvento_ = eventoEspecial;
    Trazar("state");
    switch (estado) {
        case Estado::Persecucion:
            estadoPersecucion = StartRoutine(EstadoPersecucion());
            break;
        case Estado::Alerta:
            estadoAlerta = StartRoutine(EstadoAlerta());
            break;
        case Estado::Patrulla:
            estadoPatrulla = StartRoutine(EstadoPatrulla());
            break;
    }
    // The hook runs last, when the new state and event are already recorded, so an override can
    // rely on both.
    AlCambiarEstado(estado, eventoEspecial, sinVoz);
}

void EN_EnemigoBase::ContinuarPatrullando() {
    if (estadoActual_ != Estado::Patrulla) ActivarEstado(Estado::Patrulla, EventoEspecial::Nulo, false);
}

void EN_EnemigoBase::ContinuarPatrullando_SinVoz() {
    if (estadoActual_ != Estado::Patrulla) ActivarEstado(Estado::Patrulla, EventoEspecial::Nulo, true);
}

// Unlike ContinuarPatrullando, this also restarts a patrol whose state is still set but whose
// routine is no longer running.
void EN_EnemigoBase::Reanudar() {
    if (estadoActual_ != Estado::Patrulla || !RutinaDeEstadoActiva())
        ActivarEstado(Estado::Patrulla, EventoEspecial::Nulo, false);
}

void EN_EnemigoBase::ComenzarAPatrullar() {
    if (!_comenzoAMoverse) ActivarEstado(Estado::Patrulla, EventoEspecial::Nulo, false);
}

// A chase may also head for a noise or for the last place the player was seen; only one that
// follows the player counts here.
bool EN_EnemigoBase::PersiguiendoAlJugador() const {
    return estadoActual_ == Estado::Persecucion && objetivoConstante_.has_value();
}

eng::Routine EN_EnemigoBase::EstadoPatrulla() {
    ReanudarMovimiento();
    ActualizarVelocidad_Agente(velocidadPatrulla_);
    ReproducirAnimacion(Accion::Patrullar);
    for (;;) {
        // A point is drawn on every pass until one is accepted. Without a route component the loop
        // keeps the goal that is already set.
        if (recorrido)
            if (auto p = recorrido->ObtenerPunto()) ActualizarDestino_NoConstante(*p);
        // The frame in between lets Update hand the new point to the agent; tested at once,
        // EnDestino would still judge the previous trip.
        co_await eng::NextFrame();
        if (EnDestino()) continue;
        // A pick refused during a knock-out leaves no fixed destination: draw again.
        if (!objetivoNoConstante_ || objetivoConstante_) continue;
        // A point that can be reached only part of the way is refused, and the next pass draws
        // another.
        if (!RutaPosible(*objetivoNoConstante_)) continue;
        ReanudarMovimiento();
        break;
    }
    // ActivarEstado ends this routine; refused during a catch, the routine goes on.
    for (;;) {
        if (EnDestino()) ActivarEstado(Estado::Alerta, EventoEspecial::Nulo, false);
        co_await eng::NextFrame();
    }
}

// Stands still for tiempoAlerta_ seconds and then patrols. A sighting or noise that changes the
// state stops this routine, so the pending return to patrol is dropped with it.
eng::Routine EN_EnemigoBase::EstadoAlerta() {
    PausarMovimiento();
    ReproducirAnimacion(Accion::Observar);
    co_await eng::WaitSeconds(tiempoAlerta_);
    ActivarEstado(Estado::Patrulla, EventoEspecial::Nulo, false);
}

eng::Routine EN_EnemigoBase::EstadoPersecucion() {
    ReanudarMovimiento();
    ReproducirAnimacion(Accion::Perseguir);
    ActualizarVelocidad_Agente(velocidadPersecucion_);
    for (;;) {
        // The wait comes before the first arrival test so that the agent can receive the new goal;
        // otherwise an enemy at rest would count as arrived and drop the chase at once.
        co_await eng::NextFrame();
        if (!EnDestino()) continue;
        EN_VisionBase* v = Vista();
        // A player still in sight at the end of the way is out of reach (a ladder, a ledge): the
        // enemy stands there watching. Turned alert, it would be sent back into the chase by the
        // next frame's sight check, and the state would flip every frame.
        if (PersiguiendoAlJugador() && v && v->JugadorEnVista()) continue;
        // The eyes are told before the state changes because ComprobarVision_Jugador starts a
        // chase whenever they still report a lost player.
        if (v) v->ObjetivoAlcanzado();
        ActivarEstado(Estado::Alerta, EventoEspecial::Nulo, false);
    }
}

void EN_EnemigoBase::TrueDestination() { StartRoutine(SrochnoStop()); }

// Ends a pursuit from outside after StopDelay seconds, with the same two steps as an ordinary
// arrival: the eyes first, then the alert state.
eng::Routine EN_EnemigoBase::SrochnoStop() {
    co_await eng::WaitSeconds(StopDelay);
    if (auto* v = Vista()) v->ObjetivoAlcanzado();
    ActivarEstado(Estado::Alerta, EventoEspecial::Nulo, false);
    co_await eng::WaitWhile([this] { return agente && agente->pathPending(); });
}

// ---- animation and movement -------------------------------------------------------------------
int EN_EnemigoBase::EnteroDeAccion(Accion accion) const {
    switch (accion) {
        case Accion::Patrullar:
        case Accion::Perseguir:
            return 0;
        case Accion::Observar:
            return 1;
        case Accion::Atacar:
            return 2;
        case Accion::Fired:
            return 3;
        case Accion::Sleep:
            return 3;  // the main and second enemy have no sleep: it is never asked of them
    }
    return 0;
}

// Playback speed follows the walking speed in patrol and chase and is 1 for the other actions. The
// trace record is written only when the action changes, so repeated calls do not fill the log.
void EN_EnemigoBase::ReproducirAnimacion(Accion accion) {
    if (animator) {
        switch (accion) {
            case Accion::Patrullar:
                animator->speed = velocidadPatrulla_ * kFactorAnimacion;
                break;
            case Accion::Perseguir:
                animator->speed = velocidadPersecucion_ * kFactorAnimacion;
                break;
            default:
                animator->speed = 1;
                break;
        }
        animator->SetInteger(kParametroAccion, EnteroDeAccion(accion));
    }
    if (accion != accion_) {
        accion_ = accion;
        Trazar("action");
    }
}

void EN_EnemigoBase::PausarMovimiento() {
    if (agente) agente->isStopped = true;
}

void EN_EnemigoBase::ReanudarMovimiento() {
    // A resume is refused during a catch or sleep, so a door routine that finishes in the middle
    // of a catch cannot set the enemy walking.
    if (_atacando || Dormido()) return;
    if (agente) agente->isStopped = false;
}

void EN_EnemigoBase::ActualizarVelocidad_Agente(float velocidad) {
    if (agente) agente->speed = velocidad;
}

// The two goals exclude each other: setting one clears the other. When destinations are blocked,
// both keep their old values.
void EN_EnemigoBase::ActualizarDestino_Constante(glm::vec3 v) {
    if (destinosBloqueados()) return;
    objetivoConstante_ = v;
    objetivoNoConstante_.reset();
}

void EN_EnemigoBase::ActualizarDestino_NoConstante(glm::vec3 v) {
    if (destinosBloqueados()) return;
    objetivoNoConstante_ = v;
    objetivoConstante_.reset();
}

void EN_EnemigoBase::ActualizarDestino_Agente() {
    if (_atacando || Dormido() || !agente || !agente->isActiveAndEnabled()) return;
    glm::vec3 destino;
    // Here the constant goal serves only as a sign to follow: the agent gets the player's live
    // position, not the stored point. If the player reference is gone, no destination is sent.
    if (objetivoConstante_ && jugador)
        destino = jugador->transform()->position();
    else if (objetivoNoConstante_)
        destino = *objetivoNoConstante_;
    else
        return;
    // The same point again plans the same path: skip it while the agent still has one.
    if (ultimoDestino_ && *ultimoDestino_ == destino && agente->hasPath()) return;
    agente->SetDestination(destino);
    ultimoDestino_ = destino;
}

// While a path is still being worked out the remaining distance says nothing about the new goal,
// so that never counts as arrived, and neither does a disabled agent.
bool EN_EnemigoBase::EnDestino() const {
    return agente && agente->isActiveAndEnabled() && !agente->pathPending() &&
           agente->remainingDistance() <= agente->stoppingDistance;
}

// Measures the straight line to a given point, whatever the agent's current path is.
bool EN_EnemigoBase::EnDestino(glm::vec3 p) const {
    return agente && glm::distance(posicion(), p) <= agente->stoppingDistance;
}

bool EN_EnemigoBase::NewDestino() const { return agente && agente->isActiveAndEnabled() && !agente->pathPending(); }

bool EN_EnemigoBase::RutaPosible(glm::vec3 p) {
    // Without an agent no path can be tested, so the point is accepted.
    if (!agente) return true;
    agente->CalculatePath(p, _ruta);
    // An invalid path (the agent switched off, a point off the mesh) is not refused.
    return _ruta.status != eng::NavMeshPathStatus::PathPartial;
}

// ---- per frame --------------------------------------------------------------------------------
void EN_EnemigoBase::Update() {
    // Sight runs first so that the goal it picks reaches the agent in the same frame; the catch
    // test then works with the state that sight has just set.
    ComprobarVision_Jugador();
    ActualizarDestino_Agente();
    ComprobarDistancia_Jugador();
    // One more watchdog in every such frame, as many as the frames.
    if (EN_VisionBase* v = Vista(); v && v->JugadorEnVista() && opendoor) StartRoutine(doorBug());
    DespuesDeComprobar();
}

void EN_EnemigoBase::ComprobarVision_Jugador() {
    EN_VisionBase* v = Vista();
    if (!v) return;
    // When no ground is found under a point, the enemy's own position stands in for it, so there
    // is always a destination.
    auto pies = [this](glm::vec3 p) { return ES_Utilidades::PosicionDePies(p, false).value_or(posicion()); };
    // A player just lost still counts as seen while inside the spherical zone, so slipping out of
    // view at close range does not end the pursuit.
    bool visto = v->JugadorEnVista() || (v->JugadorPerdido() && _jugadorEnZonaEsferica);
    bool musica = false;
    if (visto) {
        if (v->jugador) {
            glm::vec3 objetivo = pies(v->jugador->transform()->position());
            ActualizarDestino_Constante(objetivo);
        }
        if (estadoActual_ != Estado::Persecucion) ActivarEstado(Estado::Persecucion, EventoEspecial::Nulo, false);
        musica = true;
    } else if (v->JugadorPerdido()) {
        // The last known point is set as a fixed goal. PersiguiendoAlJugador is then false, which
        // lets a noise redirect the enemy during this part of the chase.
        if (v->ObjetivoPerdido()) ActualizarDestino_NoConstante(pies(*v->ObjetivoPerdido()));
        if (estadoActual_ != Estado::Persecucion) ActivarEstado(Estado::Persecucion, EventoEspecial::Nulo, false);
    }
    // Reported every frame: the chase music is asked for only while the player counts as seen, not
    // on the way to the last known point.
    if (voces) voces->MusicaPersecucion(musica);
}

// ---- noises -----------------------------------------------------------------------------------
void EN_EnemigoBase::Ruido(glm::vec3 posicion, EventoEspecial evento) { oir(posicion, evento, true); }

// Follows the same rules as Ruido but carries no event and leaves no trace record.
void EN_EnemigoBase::RuidoDeLaVista(glm::vec3 posicion) { oir(posicion, EventoEspecial::Nulo, false); }

void EN_EnemigoBase::oir(glm::vec3 posicionRuido, EventoEspecial evento, bool trazar) {
    auto registro = [&](bool oido, const char* motivo) {
        if (!trazar) return;
        eng::Trace::Record("noise", {{"enemy", object()->name()},
                                     {"position", {posicionRuido.x, posicionRuido.y, posicionRuido.z}},
                                     {"kind", Nombre(evento)},
                                     {"heard", oido},
                                     {"reason", motivo}});
    };
    // If no ground is found, the noise falls on the enemy's own position, and the next test turns
    // it down as already reached.
    glm::vec3 p = ES_Utilidades::PosicionDePies(posicionRuido, true).value_or(posicion());
    if (EnDestino(p)) return registro(false, "already_there");
    if (!RutaPosible(p)) return registro(false, "partial_path");
    // A chase after the player is not distracted by noises. A chase towards a point takes the
    // newer noise as its goal and goes on without restarting its routine.
    if (estadoActual_ == Estado::Persecucion) {
        if (PersiguiendoAlJugador()) return registro(false, "chasing_player");
        ActualizarDestino_NoConstante(p);
        AlOirEnPersecucion(evento);
        ultimoEvento_ = evento;
        registro(true, "new_destination");
        return;
    }
    // The goal is set before the chase starts, so the new state already has somewhere to go.
    ActualizarDestino_NoConstante(p);
    registro(true, "chase");
    ActivarEstado(Estado::Persecucion, evento, false);
}

// ---- catches ----------------------------------------------------------------------------------
void EN_EnemigoBase::ComprobarDistancia_Jugador() {
    EN_VisionBase* v = Vista();
    // Under the bed only a pull-out catches the player: an enemy still "seeing" the hidden body
    // would otherwise catch it beside the bed as the pull-out ends.
    if (!jugador || !v || _atacando || _neutralizado || Dormido() || jugador->Escondido || jugador->iHideUnderBed ||
        !v->JugadorEnVista())
        return;
    if (glm::distance(posicion(), jugador->transform()->position()) < distanciaMinimaAtacar) Atacar();
}

void EN_EnemigoBase::Atacar() { StartRoutine(Atacar_Corrutina()); }
void EN_EnemigoBase::Atacar2() { StartRoutine(Atacar_Corrutina2()); }
void EN_EnemigoBase::AtacarSinCaptura() { StartRoutine(Atacar_CorrutinaIfKilledOther()); }
void EN_EnemigoBase::AtacarSanamente() { StartRoutine(Atacar_Sanamente_Corrutina()); }

void EN_EnemigoBase::AvisarAlJugador() {
    if (jugador) jugador->Es_Atacado();
}

void EN_EnemigoBase::VozAlCapturar() { fuenteDeVoz(false); }

// Gives null without a voice component; fuenteDeVoz then has nothing to switch, so callers need no
// test of their own.
eng::AudioSource* EN_EnemigoBase::FuenteDeVoz() const { return voces ? voces->audioEnemigo.get() : nullptr; }

void EN_EnemigoBase::fuenteDeVoz(bool on) const {
    if (auto* f = FuenteDeVoz()) f->setEnabled(on);
}

void EN_EnemigoBase::mirarAlJugador() {
    if (!jugador) return;
    // On the ground plane only: the player's body centre is higher than the enemy's feet, and a
    // full look would tilt the whole body back for the length of the sequence.
    glm::vec3 d = jugador->transform()->position() - posicion();
    d.y = 0;
    // With the player almost straight above or below, the flattened vector has no usable direction
    // and the present rotation stays.
    if (glm::length(d) > 1e-4f) transform()->setRotation(eng::LookRotation(d));
}

// The agent is off while the position is written, so it cannot steer the body during the jump.
// AgenteAlMover decides whether it comes back at once; otherwise the calling sequence enables it
// later. Without a return point the enemy stays where it is.
void EN_EnemigoBase::alPuntoDeAparicion() {
    if (agente) agente->setEnabled(false);
    VozAlMover();
    if (SpawnVesmaraPoint) transform()->setPosition(SpawnVesmaraPoint->position());
    if (AgenteAlMover() && agente) agente->setEnabled(true);
    glm::vec3 p = posicion();
    eng::Trace::Record("enemy_return",
                       {{"enemy", object()->name()}, {"cause", "catch"}, {"position", {p.x, p.y, p.z}}});
}

void EN_EnemigoBase::trazarCaptura(const char* tipo) const {
    eng::Trace::Record("catch", {{"enemy", object()->name()}, {"kind", tipo}});
}

namespace {
// Waits until t seconds after t0: the steps of a sequence keep to their times within a frame,
// however the frames fall, instead of each wait adding its own rounding.
eng::detail::SimpleWait<eng::WaitKind::Seconds> Hasta(double t0, double t) {
    // With t0 at 10 and t at 3, a call made at 12.02 waits 0.98 s, so the step still falls at 13.
    return eng::WaitSeconds(t0 + t - eng::Time::time());
}
}  // namespace

// The standard catch. Each step is timed from t0 through Hasta, so the sums of constants are
// offsets from the start and not separate waits. The enemy attacks, watches, is moved to its
// return point, sees again, and finally goes back on patrol through Reanudar.
eng::Routine EN_EnemigoBase::Atacar_Corrutina() {
    const double t0 = eng::Time::time();
    OnKill.Invoke();
    VozAlCapturar();
    // Raised before the first wait: from here on state changes are refused and
    // ComprobarDistancia_Jugador cannot start a second catch.
    _atacando = true;
    PausarMovimiento();
    trazarCaptura("standard");
    AvisarAlJugador();
    if (ES_Controles* c = ES_Controles::controles.get()) c->Click(Accion_Interaccion::DejarEnSuelo, false);
    mirarAlJugador();
    // The eyes ignore the player until the enemy has been moved away; otherwise the player in
    // front of it would count as a new sighting.
    if (auto* v = Vista()) v->_ignorarJugador = true;
    co_await Hasta(t0, kEsperaAtaque);
    ReproducirAnimacion(Accion::Atacar);
    co_await Hasta(t0, kEsperaAtaque + kEsperaMirar);
    ReproducirAnimacion(Accion::Observar);
    co_await Hasta(t0, kEsperaAtaque + kEsperaMirar + kEsperaVolver);
    // Cleared before the move so that the Reanudar invoked at the end is not refused by
    // ActivarEstado.
    _atacando = false;
    alPuntoDeAparicion();
    // Stops the agent again after the move, so the enemy waits at the return point until a new
    // state lets it walk.
    PausarMovimiento();
    co_await Hasta(t0, kEsperaAtaque + kEsperaMirar + kEsperaVolver + kEsperaVer);
    if (auto* v = Vista()) {
        // The old target is given up before the eyes open again; in the reverse order a leftover
        // target could start a new chase.
        v->ObjetivoAlcanzado();
        v->_ignorarJugador = false;
    }
    co_await Hasta(t0, kFinCaptura);
    if (agente) agente->setEnabled(true);
    // The delay is what remains until a fixed moment after t0: if the last wait ended 0.02 s late,
    // it is 0.02 s shorter.
    Invoke(kReanudar, static_cast<float>(t0 + kFinCaptura + EsperaReanudacion() - eng::Time::time()));
    fuenteDeVoz(true);
}

// The catch that pulls the player out from under the bed. It has no attack animation and does not
// turn the enemy, so its offsets leave out kEsperaAtaque, and the player gets Es_Atacado2 instead
// of the common notice. The agent is enabled right after the move rather than at kFinCaptura.
eng::Routine EN_EnemigoBase::Atacar_Corrutina2() {
    const double t0 = eng::Time::time();
    OnKill.Invoke();
    fuenteDeVoz(false);
    _atacando = true;
    PausarMovimiento();
    trazarCaptura("bed");
    if (jugador) jugador->Es_Atacado2();
    if (ES_Controles* c = ES_Controles::controles.get()) c->Click(Accion_Interaccion::DejarEnSuelo, false);
    if (auto* v = Vista()) v->_ignorarJugador = true;
    co_await Hasta(t0, kEsperaMirar);
    ReproducirAnimacion(Accion::Observar);
    co_await Hasta(t0, kEsperaMirar + kEsperaVolver);
    _atacando = false;
    alPuntoDeAparicion();
    if (agente) agente->setEnabled(true);
    PausarMovimiento();
    co_await Hasta(t0, kEsperaMirar + kEsperaVolver + kEsperaVer);
    if (auto* v = Vista()) {
        v->ObjetivoAlcanzado();
        v->_ignorarJugador = false;
    }
    Invoke(kReanudar,
           static_cast<float>(t0 + kEsperaMirar + kEsperaVolver + kEsperaVer + kEsperaAgente - eng::Time::time()));
    fuenteDeVoz(true);
}

// Sends the enemy back to its return point without a catch: OnKill is not raised, the player is
// not told and _atacando is not set. The steps after the move keep the times of the standard
// catch.
eng::Routine EN_EnemigoBase::Atacar_CorrutinaIfKilledOther() {
    const double t0 = eng::Time::time();
    fuenteDeVoz(false);
    PausarMovimiento();
    if (auto* v = Vista()) v->_ignorarJugador = true;
    ReproducirAnimacion(Accion::Observar);
    trazarCaptura("without");
    co_await Hasta(t0, kEsperaAtaque);
    co_await Hasta(t0, kEsperaAtaque + kEsperaMirar);
    ReproducirAnimacion(Accion::Observar);
    VozSinCaptura();
    co_await Hasta(t0, kEsperaAtaque + kEsperaMirar + kEsperaVolver);
    alPuntoDeAparicion();
    co_await Hasta(t0, kEsperaAtaque + kEsperaMirar + kEsperaVolver + kEsperaVer);
    if (auto* v = Vista()) {
        v->ObjetivoAlcanzado();
        v->_ignorarJugador = false;
    }
    co_await Hasta(t0, kFinCaptura);
    if (agente) agente->setEnabled(true);
    // Only a real catch resumes sooner for the third enemy; this sequence keeps the common wait.
    Invoke(kReanudar, static_cast<float>(t0 + kFinCaptura + kEsperaAgente - eng::Time::time()));
    fuenteDeVoz(true);
}

// ---- doors ------------------------------------------------------------------------------------
namespace {
// What the door routine reads of a door that calls enemies: the hinged door and the animated doors
// keep the same open and lock fields.
struct PuertaParaEnemigo {
    bool abierta = true;
    bool rehusa = false;
};

template <class Puerta>
PuertaParaEnemigo Leer(const Puerta& p) {
    // A door refuses when it is blocked, or when it is locked and its bolt has not been opened.
    // One with cerradaConLlave and _cerrojoAbierto both true, and not blocked, can be opened.
    return {p._abierta, (p.cerradaConLlave && !p._cerrojoAbierto) || p.bloqueada};
}

PuertaParaEnemigo Leer(IT_Interactivo* p) {
    // A cast of a null pointer gives null, so a missing object also ends in the default result
    // below.
    if (auto* h = dynamic_cast<IT_Puerta*>(p)) return Leer(*h);
    if (auto* a = dynamic_cast<IT_PuertaComun*>(p)) return Leer(*a);
    return {};  // not a door: left alone like an open one
}
}  // namespace

void EN_EnemigoBase::Informar_AbrirPuerta(IT_Interactivo* puerta) {
    // One handle serves all doors: a new door ends the routine of the one before, so a single
    // opening runs at a time.
    StopRoutine(accion_AbrirPuerta);
    accion_AbrirPuerta = StartRoutine(Accion_AbrirPuerta(puerta));
}

eng::Routine EN_EnemigoBase::Accion_AbrirPuerta(IT_Interactivo* p) {
    // The door is held through a Ref and tested again after the wait, because it may have
    // disappeared by the time the enemy opens it.
    eng::Ref<IT_Interactivo> puerta(p);
    auto trazar = [&](const char* cambio) {
        eng::Trace::Record("enemy_door", {{"enemy", object()->name()},
                                          {"door", puerta ? puerta->object()->name() : std::string()},
                                          {"change", cambio}});
    };
    if (!puerta) co_return;
    const PuertaParaEnemigo estado = Leer(p);
    if (estado.abierta) co_return;
    // A blocked door would refuse with its text on the player's line, wherever the player is.
    if (estado.rehusa) {
        trazar("refused");
        co_return;
    }
    // Only the hinged door carries the mark that keeps it from calling the enemies to itself.
    eng::Ref<IT_Puerta> marcada(MarcaLaPuerta() ? dynamic_cast<IT_Puerta*>(p) : nullptr);
    // Kept apart from the reference so that the closing wait still happens if the marked door has
    // vanished meanwhile.
    const bool marca = static_cast<bool>(marcada);
    if (marca) marcada->IEnemAndIInteract = true;
    opendoor = true;
    PausarMovimiento();
    // A safety timer that runs on its own: it lets the enemy walk again even if this routine is
    // replaced before its end.
    StartRoutine(BugDoorDeleter());
    ReproducirAnimacion(Accion::Observar);
    trazar("opening");
    co_await eng::WaitSeconds(tiempo_Abrir_Puertas());
    if (puerta) puerta->Interaccionar(Accion_Interaccion::Recoger, false);
    trazar("opened");
    co_await eng::WaitSeconds(kEsperaPuerta);
    ReanudarMovimiento();
    ReproducirAnimacion(Accion::Patrullar);
    // The mark and opendoor are lifted only after the pause that follows the opening, so both
    // cover the whole interaction.
    if (marcada) marcada->IEnemAndIInteract = false;
    opendoor = false;
    if (marca) co_await eng::WaitSeconds(kEsperaPuerta);
}

// Not cancelled by a normal opening, so it also runs after one that ended well.
// SeguridadLiberaPuerta decides whether it clears opendoor besides restoring movement.
eng::Routine EN_EnemigoBase::BugDoorDeleter() {
    co_await eng::WaitSeconds(EsperaSeguridadPuerta());
    ReanudarMovimiento();
    ReproducirAnimacion(Accion::Patrullar);
    if (SeguridadLiberaPuerta()) opendoor = false;
}

eng::Routine EN_EnemigoBase::doorBug() {
    co_await eng::WaitSeconds(kVigiaPuerta);
    // If the door was finished within the first wait, nothing is touched. Otherwise movement comes
    // back first and the flag is cleared only after a second wait.
    if (!opendoor) co_return;
    ReanudarMovimiento();
    ReproducirAnimacion(Accion::Patrullar);
    co_await eng::WaitSeconds(kVigiaLiberar);
    opendoor = false;
}

eng::Routine EN_EnemigoBase::openCoroutStat() {
    openingInProcess = true;
    co_await eng::WaitSeconds(kAbriendo);
    openingInProcess = false;
}

// ---- strikes ----------------------------------------------------------------------------------
void EN_EnemigoBase::OnTriggerEnter(eng::Collider* otro) {
    if (!otro || otro->object()->tag() != ES_Tags::ObjetoEnemigo) return;
    auto* objeto = otro->object()->GetComponent<EN_ObjetoEnemigo>();
    // An object that is not available or was already used is ignored, so the same one does not
    // trigger a strike again.
    if (!objeto || !objeto->Disponible() || objeto->Utilizado()) return;
    AtacarSanamente();
    objeto->Interaccionar();
}

eng::Routine EN_EnemigoBase::Atacar_Sanamente_Corrutina() {
    PausarMovimiento();
    ReproducirAnimacion(Accion::Atacar);
    co_await eng::NextFrame();
}

// ---- the knock-out by fire --------------------------------------------------------------------
void EN_EnemigoBase::Fired() {
    // A second fire during a knock-out is ignored; otherwise it would schedule another recovery
    // and another vanishing.
    if (_activado) return;
    ReproducirAnimacion(Accion::Fired);
    if (EN_RagdollBase* r = Cuerpo()) r->MostrarAviso(tiempoNeutralizacion_);
    DesactivarAgente();
    // The recovery uses the same duration that was given to the notice, so both run for
    // tiempoNeutralizacion_.
    Invoke("Desactivar_Ragdoll", tiempoNeutralizacion_);
    if (auto* v = Vista()) v->_ignorarJugador = true;
    desvanecer_ = StartRoutine(timeAnimActivate());
    _activado = true;
    eng::Trace::Record("knockout", {{"enemy", object()->name()}, {"cause", "fire"}});
}

// The model starts to dissolve after one kEsperaDisolver and is hidden after a second one, twice
// that time from the hit. The handle in desvanecer_ lets the recovery cut this short.
eng::Routine EN_EnemigoBase::timeAnimActivate() {
    co_await eng::WaitSeconds(kEsperaDisolver);
    if (animatorDissolve) animatorDissolve->Play(kDisolverSalida);
    co_await eng::WaitSeconds(kEsperaDisolver);
    if (animator) animator->object()->SetActive(false);
}

void EN_EnemigoBase::Desactivar_Ragdoll() {
    // While one recovery is running, further calls do nothing, so the reappearance is asked for
    // once.
    if (corrutinaDesactivar.running()) return;
    corrutinaDesactivar = StartRoutine(Desactivar());
}

void EN_EnemigoBase::PedirReaparicion() {
    if (recorrido) recorrido->ObtenerPunto3();
}

eng::Routine EN_EnemigoBase::Desactivar() {
    // A knock-out shorter than the vanishing would otherwise hide the enemy after it came back.
    StopRoutine(desvanecer_);
    // The agent goes off before the reappearance is asked for, so it does not steer the body
    // meanwhile.
    if (agente) agente->setEnabled(false);
    PedirReaparicion();
    if (animator) animator->setEnabled(true);
    // From here a new fire is accepted. _neutralizado is not touched by this routine;
    // ActivarAgente is what clears it.
    _activado = false;
    co_await eng::WaitSeconds(kEsperaRecuperacion);
    corrutinaDesactivar = {};
}

// ---- agent switches ---------------------------------------------------------------------------
void EN_EnemigoBase::DesactivarAgente() {
    if (agente) {
        agente->updatePosition = false;
        agente->updateRotation = false;
    }
    _neutralizado = true;
}

// The counterpart of DesactivarAgente: both switches and the knock-out mark go back together, even
// when there is no agent.
void EN_EnemigoBase::ActivarAgente() {
    if (agente) {
        agente->updatePosition = true;
        agente->updateRotation = true;
    }
    _neutralizado = false;
}

// The delayed calls above reach their methods by these names, ComenzarAPatrullar and
// Desactivar_Ragdoll among them, so a renamed method needs its string changed here and at the
// call.
ENG_REGISTER(EN_EnemigoBase) {
    r.field("_activado", &EN_EnemigoBase::_activado);
    r.field("animatorDissolve", &EN_EnemigoBase::animatorDissolve);
    r.field("_atacando", &EN_EnemigoBase::_atacando);
    r.field("_neutralizado", &EN_EnemigoBase::_neutralizado);
    r.field("_jugadorEnZonaEsferica", &EN_EnemigoBase::_jugadorEnZonaEsferica);
    r.field("_comenzoAMoverse", &EN_EnemigoBase::_comenzoAMoverse);
    r.field("_posicionInicial", &EN_EnemigoBase::_posicionInicial);
    r.field("jugador", &EN_EnemigoBase::jugador);
    r.field("agente", &EN_EnemigoBase::agente);
    r.field("recorrido", &EN_EnemigoBase::recorrido);
    r.field("voces", &EN_EnemigoBase::voces);
    r.field("mandibula", &EN_EnemigoBase::mandibula);
    r.field("audioHD", &EN_EnemigoBase::audioHD);
    r.field("animator", &EN_EnemigoBase::animator);
    r.field("distanciaMinimaAtacar", &EN_EnemigoBase::distanciaMinimaAtacar);
    r.field("StopDelay", &EN_EnemigoBase::StopDelay);
    r.field("levelGame", &EN_EnemigoBase::levelGame);
    r.field("EventPractice", &EN_EnemigoBase::EventPractice);
    r.field("SpawnVesmaraPoint", &EN_EnemigoBase::SpawnVesmaraPoint);
    r.field("OnKill", &EN_EnemigoBase::OnKill);
    r.field("opendoor", &EN_EnemigoBase::opendoor);
    r.field("openingInProcess", &EN_EnemigoBase::openingInProcess);
    r.method("BugDoorDeleter", &EN_EnemigoBase::BugDoorDeleter);
    r.method("doorBug", &EN_EnemigoBase::doorBug);
    r.method("openCoroutStat", &EN_EnemigoBase::openCoroutStat);
    r.field("easyPatrolEasy", &EN_EnemigoBase::easyPatrolEasy);
    r.field("easyChaseEasy", &EN_EnemigoBase::easyChaseEasy);
    r.field("easyKilledTimeEasy", &EN_EnemigoBase::easyKilledTimeEasy);
    r.field("easyPatrolNormal", &EN_EnemigoBase::easyPatrolNormal);
    r.field("easyChaseNormal", &EN_EnemigoBase::easyChaseNormal);
    r.field("easyKilledTimeNormal", &EN_EnemigoBase::easyKilledTimeNormal);
    r.field("easyPatrolHard", &EN_EnemigoBase::easyPatrolHard);
    r.field("easyChaseHard", &EN_EnemigoBase::easyChaseHard);
    r.field("easyKilledTimeHard", &EN_EnemigoBase::easyKilledTimeHard);
    r.field("easyPatrolExtreme", &EN_EnemigoBase::easyPatrolExtreme);
    r.field("easyChaseExtreme", &EN_EnemigoBase::easyChaseExtreme);
    r.field("easyKilledTimeExtreme", &EN_EnemigoBase::easyKilledTimeExtreme);
    r.field("easyPatrolImpossible", &EN_EnemigoBase::easyPatrolImpossible);
    r.field("easyChaseImpossible", &EN_EnemigoBase::easyChaseImpossible);
    r.field("easyKilledTimeImpossible", &EN_EnemigoBase::easyKilledTimeImpossible);
    r.method("ContinuarPatrullando", &EN_EnemigoBase::ContinuarPatrullando);
    r.method("ContinuarPatrullando_SinVoz", &EN_EnemigoBase::ContinuarPatrullando_SinVoz);
    r.method("ComenzarAPatrullar", &EN_EnemigoBase::ComenzarAPatrullar);
    r.method("ReproducirAnimacion", &EN_EnemigoBase::ReproducirAnimacion);
    r.method("Animale", &EN_EnemigoBase::Animale);
    r.method("PausarMovimiento", &EN_EnemigoBase::PausarMovimiento);
    r.method("ReanudarMovimiento", &EN_EnemigoBase::ReanudarMovimiento);
    r.method("ActualizarVelocidad_Agente", &EN_EnemigoBase::ActualizarVelocidad_Agente);
    r.method("SyncronizeLevels", &EN_EnemigoBase::SyncronizeLevels);
    r.method("InicializarCaracteristicas", &EN_EnemigoBase::InicializarCaracteristicas);
    r.method("TrueDestination", &EN_EnemigoBase::TrueDestination);
    r.method("DesactivarAgente", &EN_EnemigoBase::DesactivarAgente);
    r.method("Atacar", &EN_EnemigoBase::Atacar);
    r.method("Atacar2", &EN_EnemigoBase::Atacar2);
    r.method("AtacarSanamente", &EN_EnemigoBase::AtacarSanamente);
    r.method("Fired", &EN_EnemigoBase::Fired);
    r.method("Desactivar_Ragdoll", &EN_EnemigoBase::Desactivar_Ragdoll);
    r.method("Reanudar", &EN_EnemigoBase::Reanudar);
    r.method("Atacar_Corrutina", &EN_EnemigoBase::Atacar_Corrutina);
    r.method("Atacar_Corrutina2", &EN_EnemigoBase::Atacar_Corrutina2);
    r.method("Atacar_CorrutinaIfKilledOther", &EN_EnemigoBase::Atacar_CorrutinaIfKilledOther);
    r.method("Atacar_Sanamente_Corrutina", &EN_EnemigoBase::Atacar_Sanamente_Corrutina);
    r.method("timeAnimActivate", &EN_EnemigoBase::timeAnimActivate);
    r.method("Desactivar", &EN_EnemigoBase::Desactivar);
    r.method("ActivarAgente", &EN_EnemigoBase::ActivarAgente);
    r.method("EstadoPatrulla", &EN_EnemigoBase::EstadoPatrulla);
    r.method("EstadoAlerta", &EN_EnemigoBase::EstadoAlerta);
    r.method("EstadoPersecucion", &EN_EnemigoBase::EstadoPersecucion);
    r.method("SrochnoStop", &EN_EnemigoBase::SrochnoStop);
}
