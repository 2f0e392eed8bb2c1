// The scares of the game scene.
//
// QuillerGhost: after a random wait (its range set by the difficulty level) the ghost shows up
// behind the player, 1 to 10 m away within 45 degrees of straight behind, where a ray from the
// player reaches it clear; it screams in a loop and drives the fear meter while shown, stays for at
// least showTime and for as long as the player looks at it, and vanishes with its vanishing sound.
// It does not show while an enemy attacks, fear has killed, the days are used up, the player
// cannot stand up or a cut-scene plays.
//
// Quilleth: a jump-scare on the player's body: 10 to 14 s after it was last dismissed, once there
// is more than 3 m of room behind the player, the body freezes, a figure stands in front of the
// player and a panel of buttons is shown until a button dismisses it. On desktop the pointer is
// freed while the panel shows. Switched off, it forgets its wait (and dismisses a scare that is
// showing), so that switched on again it starts a fresh one.
//
// HauntedVentriloquistSound: a doll's four sounds in step with its animator's four states.
// ScaryAbberationG: a screen-effect volume's weight from the distance between an object and the
// player, clamped to [d1, d2].
#pragma once

#include <array>
#include <glm/glm.hpp>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/physics/Physics.h"
#include "engine/render/PostEffect.h"
#include "engine/ui/UIMath.h"

class FP_Controller;
class Fear;
class JG_Jugador;
class EN_Enemigo;
class EN_EnemigoIlv;
class EN_EnemigoHK;

class QuillerGhost : public eng::Component {
public:
    bool show = false;
    float showTime = 1;                         // seconds
    float hideTimerLow = 0, hideTimerHigh = 0;  // seconds; set by the level
    float minDistance = 1, maxDistance = 10;    // metres behind the player
    float backAngle = 45;                       // degrees either side of straight behind
    float scareForce = 2;
    float nextTime = 0;  // game time of the next appear or hide decision
    std::shared_ptr<eng::AudioClip> sound_scream, sound_gone;
    eng::Ref<eng::SceneObject> Camera_m;  // kept for the scene
    eng::Ref<FP_Controller> controller;
    eng::Ref<eng::SceneObject> Quillethka;  // the visible ghost
    eng::Ref<eng::Transform> playerTransform;
    int levelGame = 0;
    eng::Event onPract;
    eng::Ref<Fear> fear;
    eng::Ref<EN_Enemigo> vesmara;
    eng::Ref<EN_EnemigoIlv> mom;
    eng::Ref<EN_EnemigoHK> haldrek;
    eng::Ref<JG_Jugador> jugador;
    float quillyHideLowEasy = 30, quillyHideHighEasy = 45, fatalLevelEasy = 15;
    float quillyHideLowNormal = 20, quillyHideHighNormal = 35, fatalLevelNormal = 10;
    float quillyHideLowHard = 10, quillyHideHighHard = 25, fatalLevelHard = 7;
    float quillyHideLowExtreme = 5, quillyHideHighExtreme = 10, fatalLevelExtreme = 4.5f;
    float quillyHideLowImpossible = 1, quillyHideHighImpossible = 5, fatalLevelImpossible = 2;

    // Sends the ghost away at once (the ghost's own kill sequence calls it).
    void ShouldGone();
    void UpdateAppearance();
    void SyncronizeLevels();

private:
    void Start() override;
    void Update() override;
    bool algoLoImpide() const;
    glm::vec3 adelanteJugador() const;
    void trazar(const char* cambio) const;
};

class Quilleth : public eng::Component {
public:
    static constexpr float kEspacioDetras = 3.0f;  // metres of room behind the player
    static constexpr float kApagarFigura = 0.5f;
    // The figure's back lies this far behind its origin; nearer than kFiguraCerca its face would
    // be in the player's eyes.
    static constexpr float kEspaldaFigura = 0.15f, kFiguraCerca = 0.4f;
    static constexpr const char* kDisparadorSalida = "Leave";  // the figure's trigger that sends it away

    int MinTime = 10, MaxTime = 15;  // seconds; MaxTime excluded
    eng::Ref<eng::SceneObject> QuillethEnemy;
    eng::Ref<eng::SceneObject> QuillethButtons;
    eng::Ref<eng::SceneObject> QuillethPos;
    bool timerStarted = false;
    bool readyToShow = false;
    bool spaceBehind = false;
    int waitSeconds = 0;
    eng::Ray rayBehind;  // the last backward ray and its hit (none: distance 0, no collider)
    eng::RaycastHit hitBehind;

    void ResetShow();
    void Show_m();
    eng::Routine waiter();
    eng::Routine waiter2();

private:
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDisable() override;
    bool jugadorRetenido() const;
    bool mostrado() const;
    glm::vec3 sitioFigura(glm::vec3 sitio) const;

    eng::Ref<JG_Jugador> jugador_;
    eng::RoutineHandle espera_;
    // The pointer's lock while the panel shows, given back at the dismissal.
    bool punteroLibre_ = false, bloqueoPrevio_ = false, visiblePrevio_ = true;
};

class HauntedVentriloquistSound : public eng::Component {
public:
    enum class HauntStage { creepiness, creepiness2, standup, totalHaunted };
    static constexpr const char* kEstados[4] = {"Creepiness", "Creepiness2", "StandUp", "TotalHaunted"};

    std::vector<std::shared_ptr<eng::AudioClip>> sounds;  // four clips, one per step
    eng::Ref<eng::AudioSource> audioSource;
    int stage = 0;

    eng::Routine _mecanimSound();
    eng::Routine __nextIteration();

private:
    void Awake() override;
    void Start() override;
    void tocar(int i, bool yaPuesto = false);
};

class ScaryAbberationG : public eng::Component {
public:
    eng::Ref<eng::PostVolume> procVol;
    eng::Ref<eng::SceneObject> player;
    float d1 = 0, d2 = 1;
    float distantion = 0;
    float distantionrr = 0;

private:
    void Update() override;
};
