// The enemy controller that the three enemies share: a navigation agent driven through three
// states (patrol, alert, chase) by what the sight reports and by the noises other parts of the
// game report through Ruido; the catch of the player, the strike of enemy objects and the
// knock-out by fire.
//
// Per frame, in this order: the sight check (ComprobarVision_Jugador), the agent's destination
// (ActualizarDestino_Agente), the catch check (ComprobarDistancia_Jugador), then the variant's
// own checks. ActivarEstado is the one place that starts and stops the three state routines, so at
// most one runs; it changes nothing while a catch runs, and the state routine keeps running
// through a catch or a knock-out (the agent being stopped, switched off or not steering the body).
//
// A catch, from its frame: the player is told at once, the attack animation plays at 0.215 s and
// the look-around at 0.515 s; at 6.015 s the enemy is moved to its spawn point with the agent off
// and stopped, at 7.015 s it sees again (and may catch again where it stands), at 15.015 s the agent
// is on again (still stopped: a stop set while the agent is off is kept), and the resumption call
// puts it back on patrol at 23.015 s.
// Each enemy (EN_Enemigo, EN_EnemigoIlv, EN_EnemigoHK) is this core plus its variant: which sight
// it has, its difficulty table and start-up, and what it says to the voices.
//
// References set in the scene may be absent in small test scenes: every use is tested, and an
// absent one makes that step do nothing.
#pragma once

#include <glm/glm.hpp>
#include <optional>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/core/ES_Preferencias.h"
#include "game/enemies/EN_Tipos.h"

class JG_Jugador;
class EN_Recorrido;
class EN_Voces;
class EN_Mandibula;
class EN_VisionBase;
class EN_RagdollBase;
class ST_AudioHD;
class IT_Interactivo;

class EN_EnemigoBase : public eng::Component, public EN_Tipos {
public:
    static constexpr float kComienzoPatrulla = 20.0f;                           // seconds after the first frame
    static constexpr float kFactorAnimacion = 0.65f;                            // walk and run playback per m/s
    static constexpr const char* kParametroAccion = ES_Roles::ParametroEstado;  // the animator's integer
    static constexpr const char* kReanudar = "Reanudar";                        // the resumption call after a catch
    static constexpr const char* kDisolverSalida = "DissolveOut";
    // The kill sequences' waits, in seconds from the step before.
    static constexpr float kEsperaAtaque = 0.215f, kEsperaMirar = 0.3f, kEsperaVolver = 5.5f;
    static constexpr float kEsperaVer = 1.0f, kEsperaAgente = 8.0f;
    static constexpr double kFinCaptura = 15.015;   // the sum of the waits: the agent is on again
    static constexpr float kEsperaDisolver = 1.5f;  // fire: to the dissolve-out, then to vanishing
    static constexpr float kEsperaRecuperacion = 1.0f;
    static constexpr float kEsperaPuerta = 0.5f;                       // after the opening
    static constexpr float kVigiaPuerta = 3.0f, kVigiaLiberar = 1.5f;  // the door watchdog's waits
    static constexpr float kAbriendo = 2.0f;                           // openCoroutStat

    // ---- scene fields ----------------------------------------------------------------------
    bool _activado = false;  // a knock-out by fire is under way
    eng::RoutineHandle corrutinaDesactivar;
    eng::Ref<eng::Animator> animatorDissolve;
    bool _atacando = false;
    bool _neutralizado = false;  // the agent does not steer the body
    bool _jugadorEnZonaEsferica = false;
    bool _comenzoAMoverse = false;
    glm::vec3 _posicionInicial{0};
    eng::NavMeshPath _ruta;
    eng::Ref<JG_Jugador> jugador;
    eng::Ref<eng::NavMeshAgent> agente;
    eng::Ref<EN_Recorrido> recorrido;
    eng::Ref<EN_Voces> voces;
    eng::Ref<EN_Mandibula> mandibula;
    eng::Ref<ST_AudioHD> audioHD;
    eng::Ref<eng::Animator> animator;
    float distanciaMinimaAtacar = 0;  // metres, in three dimensions
    eng::RoutineHandle estadoPatrulla, estadoAlerta, estadoPersecucion;
    eng::RoutineHandle accion_AbrirPuerta;
    float StopDelay = 0;  // seconds
    int levelGame = 0;    // 0 practice .. 5 impossible; the stored level wins
    eng::Event EventPractice;
    eng::Event EventNormal;
    eng::Ref<eng::Transform> SpawnVesmaraPoint;
    eng::Event OnKill;
    bool opendoor = false;
    // Patrol speed, chase speed (m/s) and knock-out time (s) of levels 1 to 5.
    float easyPatrolEasy = 0.2f, easyChaseEasy = 0.3f, easyKilledTimeEasy = 150;
    float easyPatrolNormal = 0.9f, easyChaseNormal = 0.7f, easyKilledTimeNormal = 90;
    float easyPatrolHard = 1, easyChaseHard = 1.7f, easyKilledTimeHard = 60;
    float easyPatrolExtreme = 1, easyChaseExtreme = 1.9f, easyKilledTimeExtreme = 30;
    float easyPatrolImpossible = 1, easyChaseImpossible = 1.9f, easyKilledTimeImpossible = 15;

    // ---- properties --------------------------------------------------------------------------
    Estado estadoActual() const { return estadoActual_; }
    Accion accionActual() const { return accion_; }  // the last animation asked for
    float velocidad_Patrulla() const { return velocidadPatrulla_; }
    float velocidad_Persecucion() const { return velocidadPersecucion_; }
    float tiempo_Alerta() const { return tiempoAlerta_; }
    float tiempo_Neutralizacion() const { return tiempoNeutralizacion_; }
    float tiempo_Abrir_Puertas() const { return tiempoAbrirPuertas_; }
    const std::optional<glm::vec3>& ObjetivoConstante() const { return objetivoConstante_; }
    const std::optional<glm::vec3>& ObjetivoNoConstante() const { return objetivoNoConstante_; }

    // The sight this enemy reads (each variant has its own type of sight).
    virtual EN_VisionBase* Vista() const = 0;

    // ---- states, patrol, alert, chase and noises ----------------------------------------------
    // The enemy hears a noise at posicion.
    void Ruido(glm::vec3 posicion, EventoEspecial evento);
    // The sight's report of the player it sees: Ruido without a trace record of its own (it comes
    // every frame while the player is in sight).
    void RuidoDeLaVista(glm::vec3 posicion);
    void ActivarEstado(Estado estado, EventoEspecial eventoEspecial, bool sinVoz);
    void ContinuarPatrullando();
    void ContinuarPatrullando_SinVoz();
    void ComenzarAPatrullar();
    bool PersiguiendoAlJugador() const;
    void ReproducirAnimacion(Accion accion);
    void Animale() { ReproducirAnimacion(Accion::Atacar); }
    void PausarMovimiento();
    void ReanudarMovimiento();
    void ActualizarVelocidad_Agente(float velocidad);
    void ActualizarDestino_Constante(glm::vec3 v);
    void ActualizarDestino_NoConstante(glm::vec3 v);
    void ActualizarDestino_Agente();
    bool EnDestino() const;
    bool EnDestino(glm::vec3 posicion) const;
    bool NewDestino() const;
    bool NewDestino(glm::vec3 posicion) const { return EnDestino(posicion); }
    bool RutaPosible(glm::vec3 posicion);
    void ComprobarVision_Jugador();
    virtual void InicializarEnemigo();
    virtual void SyncronizeLevels();
    virtual void InicializarCaracteristicas();
    void TrueDestination();
    eng::Routine EstadoPatrulla();
    eng::Routine EstadoAlerta();
    eng::Routine EstadoPersecucion();
    eng::Routine SrochnoStop();

    // ---- catches, strikes and the knock-out by fire ---------------------------------------------
    void ComprobarDistancia_Jugador();
    void Atacar();
    // The catch of a player pulled out from under a bed: no attack animation, no turn.
    void Atacar2();
    // The after-catch sequence without a catch (the scene binds it; the second enemy's name for it
    // is AtacarKilled).
    void AtacarSinCaptura();
    void AtacarSanamente();
    void Fired();
    void Desactivar_Ragdoll();
    // The resumption after a catch or a wake-up: back on patrol when not patrolling, and also when
    // no state routine runs at all (a third enemy put to sleep before its first state would stand
    // for ever otherwise).
    void Reanudar();
    eng::Routine Atacar_Corrutina();
    eng::Routine Atacar_Corrutina2();
    eng::Routine Atacar_CorrutinaIfKilledOther();
    eng::Routine Atacar_Sanamente_Corrutina();
    eng::Routine timeAnimActivate();
    eng::Routine Desactivar();
    // The knock-out body whose notice the fire shows (each variant has its own type).
    virtual EN_RagdollBase* Cuerpo() const { return nullptr; }

    // ---- doors ------------------------------------------------------------------------------------
    // A door that opens for enemies (hinged or animated) was touched by this one: the running door
    // routine gives way to one for this door.
    void Informar_AbrirPuerta(IT_Interactivo* puerta);
    // Stands at the door for tiempo_Abrir_Puertas, opens it as the player's hand does and moves on
    // 0.5 s later; an open door, a locked one whose lock is closed and a blocked one are left alone.
    // Only a hinged door is marked as opened by an enemy, and only then does the routine wait on.
    eng::Routine Accion_AbrirPuerta(IT_Interactivo* puerta);
    // The opening's safety net: it resumes the enemy even when a newer door stopped the routine.
    eng::Routine BugDoorDeleter();
    // The watchdog of a frame in which the enemy sees the player while opening a door.
    eng::Routine doorBug();
    eng::Routine openCoroutStat();
    bool openingInProcess = false;

    // ---- agent switches (knock-outs and the respawn) -------------------------------------------
    // The agent stops moving and turning the body; the enemy counts as knocked out.
    void DesactivarAgente();
    // The agent moves and turns the body again.
    void ActivarAgente();

    void OnTriggerEnter(eng::Collider* otro) override;

protected:
    void Start() override;
    void Update() override;

    // ---- the variant ----------------------------------------------------------------------
    // After a state routine has started: what the variant tells its voices (and the trap roll).
    virtual void AlCambiarEstado(Estado /*estado*/, EventoEspecial /*evento*/, bool /*sinVoz*/) {}
    // A noise heard while chasing something other than the player.
    virtual void AlOirEnPersecucion(EventoEspecial /*evento*/) {}
    // While true the enemy sleeps: no state, target or movement changes.
    virtual bool Dormido() const { return false; }
    // The variant's own checks after the core's per-frame steps.
    virtual void DespuesDeComprobar() {}
    // The animator integer of an action.
    virtual int EnteroDeAccion(Accion accion) const;
    // The knock-out time of the menu's Normal choice (InicializarCaracteristicas).
    virtual float TiempoNeutralizacionNormal() const { return 7; }
    // The player's attack entry of this enemy's death scene.
    virtual void AvisarAlJugador();
    // The first step of a catch for the voices: the main and second enemy mute their source.
    virtual void VozAlCapturar();
    // The voices' writes of the after-catch sequence without a catch (the main enemy's).
    virtual void VozSinCaptura() {}
    // The respawn request after a knock-out by fire.
    virtual void PedirReaparicion();
    // Seconds from the end of a catch to the resumption call.
    virtual float EsperaReanudacion() const { return kEsperaAgente; }
    // The third enemy switches its agent on right after the move to the spawn point.
    virtual bool AgenteAlMover() const { return false; }
    // The voice source at the move to the spawn point (the third enemy mutes it there).
    virtual void VozAlMover() {}
    // The second enemy never marks the door it opens and ends its door routine without the last
    // wait; the third enemy's safety net waits longer and leaves opendoor to the others.
    virtual bool MarcaLaPuerta() const { return true; }
    virtual float EsperaSeguridadPuerta() const { return tiempo_Abrir_Puertas() + kEsperaPuerta; }
    virtual bool SeguridadLiberaPuerta() const { return true; }
    // The source this enemy switches off and on.
    virtual eng::AudioSource* FuenteDeVoz() const;
    void fuenteDeVoz(bool on) const;
    bool RutinaDeEstadoActiva() const {
        return estadoPatrulla.running() || estadoAlerta.running() || estadoPersecucion.running();
    }
    // The speeds and times of levels 1 to 5, and the events of levels 0 and 2 to 5. False for a
    // level outside 0 to 5 (nothing changes then).
    bool AplicarTablaDeNivel(int nivel, bool conEventoNormal);
    // The stored difficulty level, when the preferences hold one.
    static std::optional<int> NivelGuardado();

    void AsignarVelocidades(float patrulla, float persecucion) {
        velocidadPatrulla_ = patrulla;
        velocidadPersecucion_ = persecucion;
    }
    void AsignarTiempos(float alerta, float neutralizacion, float abrirPuertas) {
        tiempoAlerta_ = alerta;
        tiempoNeutralizacion_ = neutralizacion;
        tiempoAbrirPuertas_ = abrirPuertas;
    }
    glm::vec3 posicion() const;
    // One trace record per state or action change.
    void Trazar(const char* cambio) const;

private:
    void oir(glm::vec3 posicion, EventoEspecial evento, bool trazar);
    void detenerRutinasDeEstado();
    void alPuntoDeAparicion();
    void mirarAlJugador();
    void trazarCaptura(const char* tipo) const;
    bool destinosBloqueados() const { return _atacando || _neutralizado || Dormido(); }

    Estado estadoActual_ = Estado::Patrulla;
    Accion accion_ = Accion::Patrullar;
    EventoEspecial ultimoEvento_ = EventoEspecial::Nulo;
    float velocidadPatrulla_ = 0, velocidadPersecucion_ = 0;
    float tiempoAlerta_ = 0, tiempoNeutralizacion_ = 0, tiempoAbrirPuertas_ = 0;
    std::optional<glm::vec3> objetivoConstante_, objetivoNoConstante_;
    std::optional<glm::vec3> ultimoDestino_;  // last destination given to the agent
    eng::RoutineHandle desvanecer_;           // the vanishing after a fire
};
