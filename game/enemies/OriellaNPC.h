// The visitor called by the cellar's code: she waits at the door, the door opens, she walks in and
// stops, and speaks six phrases as the player comes near; the player's answers to the first two
// send her away through the door or into the pizza action and its final event. Everything the
// scene shows around her (door, answer buttons, pictures) hangs on her events. She moves in
// physics steps along straight lines between her two points.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace eng {
class Animator;
class Transform;
}  // namespace eng

class OriellaNPC : public eng::Component {
public:
    static constexpr int kFrases = 6;
    static constexpr float kVolumen = 0.3f;

    eng::Ref<eng::Animator> animator;
    std::string poseParameter;  // the animator integer that carries her pose
    eng::Ref<eng::Transform> pointStart, pointEnd;
    float SpeedMoving = 0;  // metres per physics step
    float SpeedRot = 0;     // share of the remaining turn per physics step

    bool playerOriellaNerby = false;
    bool idle = false, MoveEndEnter = false, RotAway = false, MoveAway = false, ActBool = false;
    bool IdleNoPizza = false;
    bool itsReady = false;
    bool fphr1 = false, fphr2 = false, fphr3 = false, fphr4 = false;

    eng::Event EventOpen, EventClose, EventAct, EventEndAct;
    eng::Event EventAftr1stPhrase, EventAftr2stPhrase, EventAftr1stPhraseNoinv, EventAftr2stPhraseNoinv;
    eng::Event EventAftr3stPhrase, EventAftr3stPhraseNoinv;  // kept for the scene files; never raised
    eng::Event EventFinalEv, RunAwayEv;
    eng::Event playerNerby, playerNoNerby;
    eng::Ref<eng::SceneObject> objPlayer;
    float d1 = 0, d2 = 0;                                // metres: the range the distance to the player is clamped to
    std::vector<eng::Ref<eng::SceneObject>> PhrasesObj;  // subtitle of each phrase

    OriellaNPC();

    void OriellaHere();
    void Answer1();
    void Answer2();
    void Answer2_5();
    void RunAway();
    void ActionPizzaPiecePict();

    eng::Routine WalkAndStand();
    eng::Routine Open();
    eng::Routine Close();
    eng::Routine RunAwayCor();
    eng::Routine ActionPizzaa();
    eng::Routine pra1();
    eng::Routine pra2();
    eng::Routine pra3();
    eng::Routine pra4();
    eng::Routine DisableSubt1();
    eng::Routine RepeatPictOn();

private:
    void Start() override;
    void FixedUpdate() override;
    // Moves toward the point by at most a step; true when standing exactly on it.
    bool Caminar(const eng::Transform& hacia);
    void Girar(const eng::Transform& hacia);
    void Pose(int valor);
    // Plays the phrase's clip and shows its subtitle (phrase from 1).
    void Decir(int frase);
    void Subtitulo(int frase, bool visible);
    void Registrar(const char* cambio, const char* clave = nullptr, int valor = 0);
    // An answer button: hides the buttons and arms the phrase it leads to.
    void Responder(const char* respuesta, eng::Event& ocultar, bool& siguiente);

    eng::RoutineHandle llegada_;
};
