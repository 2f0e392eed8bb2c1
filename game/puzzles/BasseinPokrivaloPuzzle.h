// The swimming pool: a cover weighed down by four stones, each pushed off by holding the hand on it
// while a circle fills; the cover, pulled the same way once the stones are off, which can also carry
// the player to its point; and a hatch held by four bolts, each unscrewed with the diamond button,
// whose counter lets the hatch slide aside at four. Results reach the level only through events.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Event.h"
#include "engine/ui/Graphic.h"
#include "game/core/ES_Preferencias.h"
#include "game/interaction/IT_Interactivo.h"

namespace eng {
class CharacterController;
class Collider;
class Transform;
}  // namespace eng
class BasseinPokrivaloPuzzle;
class BoltsOpenCounters;
class FP_Controller;
class JG_Vision;

class StonesPuzzle : public IT_Interactivo {
public:
    static constexpr float kMitad = 0.1f, kFinal = 0.2f;  // share of the way per physics step
    static constexpr float kEspera = 2;                   // seconds of completion before it stops

    bool ZeroPush = true, firstPush = true, secondPush = true;
    bool ready = false, crcleReady = false, crcleReady2 = true;
    eng::Ref<eng::Transform> point1, point2;
    eng::Event completed;
    eng::Ref<JG_Vision> vision;
    eng::Ref<eng::Image> circle;
    float Speed = 0;
    std::string ctivateNombre;  // what the sight's name label must read
    bool visibleParaMano_ = true;
    bool enVista = true;  // the name test runs
    bool AudPl1 = true, AudPl2 = true;
    eng::Ref<BasseinPokrivaloPuzzle> basseinPokr;
    bool plusCompl = true;  // not yet counted on the cover

    void Interaccionar(Accion_Interaccion accion, bool seSolto) override;
    void envista() { enVista = false; }
    void audPlay1();
    void audPlay2();
    void Completado();
    eng::Routine waiie();

private:
    void Awake() override;
    void OnEnable() override { VisibleParaMano(visibleParaMano_); }
    void FixedUpdate() override;
};

class BasseinPokrivaloPuzzle : public IT_Interactivo {
public:
    static constexpr int kPiedras = 4;
    static constexpr float kArrastre = 0.2f;  // share of the way per physics step while carrying
    static constexpr float kLlevar = 0.2f;    // seconds the carrying lasts

    bool ZeroPush = true, firstPush = true, secondPush = true;
    bool ready = false, crcleReady = false, crcleReady2 = true;
    eng::Event completed;
    eng::Ref<JG_Vision> vision;
    eng::Ref<eng::Image> circle;
    float Speed = 0;
    eng::Ref<eng::Animator> animator;
    bool endedStones = false;
    bool visibleParaMano_ = true;
    std::string Info;            // said while stones remain
    std::string ActivateNombre;  // kept for the scene files; nothing reads it
    eng::Ref<eng::Transform> Player_;
    eng::Ref<eng::Transform> Head;    // kept for the scene files; nothing reads it
    eng::Ref<eng::Transform> point1;  // where the player is carried
    eng::Ref<eng::CharacterController> player;
    eng::Ref<FP_Controller> playerCon;  // kept for the scene files; nothing reads it
    bool lerpTp = false;
    bool soundPlEn = true;  // the completion sound and event are still to come
    int StonesAmount = 0;
    eng::Event HalfPush;

    void Interaccionar(Accion_Interaccion accion, bool seSolto) override;
    void Completado();
    eng::Routine waiie();
    void playerTeleport() { StartRoutine(PlayerTp(), "PlayerTp"); }
    eng::Routine PlayerTp();

private:
    void Awake() override;
    void OnEnable() override { VisibleParaMano(visibleParaMano_); }
    void Update() override;
    void FixedUpdate() override;
};

// A bolt of a panel: unscrewed with the diamond button (which stays in the hand), counted once.
class PUZZLE_ControlPanelNails : public IT_Interactivo {
public:
    eng::Ref<eng::Animator> animator;
    bool abierto = false;
    std::string observacion = ES_Roles::FaltaAlgo;
    eng::Event IEn, IEnBef;
    float delay = 0, delay2 = 0;
    bool PoolBolt = false;  // a pool bolt plays no animation
    eng::Ref<BoltsOpenCounters> bltsManager;

    void Interaccionar(Accion_Interaccion accion, bool seSolto) override;
    void Abrir();
    eng::Routine WaitBeforeShow();
    eng::Routine WaitAnim();  // not started

private:
    void Update() override { VisibleParaMano(!abierto); }
};

// Counts the bolts; past three it completes, and each press then slides the hatch aside (or, for a
// panel without a hatch, raises the completion again).
class BoltsOpenCounters : public IT_Interactivo {
public:
    static constexpr float kDeslizar = 0.1f;  // share of the way per physics step

    eng::Ref<eng::Animator> animator;
    std::string observacion = ES_Roles::FaltaAlgo;
    eng::Event IEn, IEnBef;
    float delay = 0, delay2 = 0;  // kept for the scene files; nothing reads them
    int boltsAmount = 0;
    eng::Event Completed;
    bool luksSwimming = false, NoluksSwimming = false;
    eng::Ref<eng::Transform> luk;  // the hatch
    eng::Ref<eng::Transform> point1, point2, point3;
    bool Action1 = false, Action2 = false, Action3 = false;
    bool completed = false;
    bool ParaMano = false;  // copied to the hand every step

    void Interaccionar(Accion_Interaccion accion, bool seSolto) override;
    void Paramano(bool) { ParaMano = true; }
    eng::Routine CoroutLukTp();

private:
    void Start() override { VisibleParaMano(ParaMano); }
    void FixedUpdate() override;
};

// The zone in the pool that carries the player back to the cover's point.
class TeleportInSka : public eng::Component {
public:
    std::vector<eng::Ref<eng::Collider>> colliders;   // never filled
    std::vector<eng::Ref<eng::SceneObject>> ob, obT;  // kept for the scene files; nothing reads them
    eng::Ref<BasseinPokrivaloPuzzle> pokrivalka;

    const std::vector<eng::Ref<eng::Collider>>& GetColliders() const { return colliders; }

    void OnTriggerEnter(eng::Collider* otro) override;
};
