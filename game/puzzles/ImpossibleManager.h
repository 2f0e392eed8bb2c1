// Counts the puzzles solved in a run on the impossible level and unlocks the impossible mode for
// good; an unlocked mode is announced through ImpossibleCompleted 4 s after every start.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace eng {
class Text;
}

class ImpossibleManager : public eng::Component {
public:
    static constexpr int kNivelImposible = 5;
    static constexpr int kPuzlesNecesarios = 12;
    static constexpr float kEsperaEnemigo = 3.0f;  // seconds from the start to IlvettaSym
    static constexpr float kEsperaPuerta = 1.0f;   // then to openDoor

    bool ImpossibleIlvetta = false;
    int ImpossiblePuzzles = 0;
    eng::Event ImpossibleCompleted;
    int impos = 0;
    eng::Ref<eng::Text> text;

    void PlusImpPuzzled() { ++ImpossiblePuzzles; }
    void CheckImpossibleValues();
    void JustDisblock();
    void IlvettaSym();
    void openDoor();
    void waits() { StartRoutine(inicio(), "inicio"); }
    eng::Routine inicio();

private:
    void Start() override { waits(); }
    void Update() override;
    void desbloquear(const char* por);
};
