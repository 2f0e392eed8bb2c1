// An interactable pressed three times: each of the first two presses is followed by a pause in
// which the hand button hides and presses are not taken; after the third it takes none.
#pragma once

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "game/interaction/IT_Interactivo.h"

class PZLE_MultSelectNew : public IT_Interactivo {
public:
    static inline const std::string kEstados[3] = {"Press1", "Press2", "Press3"};

    int interactions = 0;
    eng::Event Int1, Int2, Int3, BeforeTime, AfterTime;
    eng::Ref<eng::Animator> animator;
    float delay2 = 1;  // the pause after each of the first two presses

    void Interaccionar(Accion_Interaccion accion, bool seSolto) override;
    void SummInter() { ++interactions; }
    void FinalPush();
    eng::Routine WaitBeforeNext();

private:
    bool bloqueado_ = false;  // never set: every press while the hand shows counts
    void Start() override { VisibleParaMano(true); }
    void paso(int n, eng::Event& evento);
};
