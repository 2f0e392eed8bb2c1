// The enemy controller that the three enemies share: a navigation agent driven through three
// states (patrol, alert, chase) by what the sight reports and by the noises other parts of the
// game report through Ruido.
//
// Per frame, in this order: the sight check (ComprobarVision_Jugador), the agent's destination
// (ActualizarDestino_Agente), then the variant's own checks. The state routines are the only
// movers; ActivarEstado is the one place that starts and stops them, so at most one runs.
// Each enemy (EN_Enemigo, EN_EnemigoIlv, EN_EnemigoHK) is this core plus its variant: which sight
// it has, its difficulty table and start-up, and what it says to the voices.
//
// References set in the scene may be absent in small test scenes: every use is tested, and an
// absent one makes that step do nothing.
#pragma once

#include <glm/glm.hpp>
#include <optional>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/enemies/EN_Tipos.h"

class JG_Jugador;
class EN_Recorrido;
class EN_Voces;
class EN_Mandibula;
class EN_VisionBase;
class ST_AudioHD;

class EN_EnemigoBase : public eng::Component, public EN_Tipos {
public:
    static constexpr float kComienzoPatrulla = 20.0f;          // seconds after the first frame
    static constexpr float kFactorAnimacion = 0.65f;           // walk and run playback per m/s
    static constexpr const char* kParametroAccion = "Accion";  // the animator's integer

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

    // ---- agent switches (knock-outs and the respawn) -------------------------------------------
    // The agent stops moving and turning the body; the enemy counts as knocked out.
    void DesactivarAgente();
    // The agent moves and turns the body again.
    void ActivarAgente();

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
    bool destinosBloqueados() const { return _atacando || _neutralizado || Dormido(); }

    Estado estadoActual_ = Estado::Patrulla;
    Accion accion_ = Accion::Patrullar;
    EventoEspecial ultimoEvento_ = EventoEspecial::Nulo;
    float velocidadPatrulla_ = 0, velocidadPersecucion_ = 0;
    float tiempoAlerta_ = 0, tiempoNeutralizacion_ = 0, tiempoAbrirPuertas_ = 0;
    std::optional<glm::vec3> objetivoConstante_, objetivoNoConstante_;
    std::optional<glm::vec3> ultimoDestino_;  // last destination given to the agent
};
