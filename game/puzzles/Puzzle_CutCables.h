// The cut-cables socket: the pliers cut the cables and stay in the hand. Solving it marks the
// puzzle active (the third enemy and the patrol points read it) and, while the linked picture
// piece has not been picked up yet, raises IEnItem.
#pragma once

#include "game/puzzles/PlacementSockets.h"

class PieceItem;

class Puzzle_CutCables : public PZ_Zocalo {
public:
    eng::Event IEnItem;
    bool activatePuzzle = false;
    eng::Ref<PieceItem> picturItem;

    Puzzle_CutCables() { observacion = PZ_Salida::kTextoB; }

protected:
    const Regla& regla() const override;
    IT_Recogible* buscar(const IT_Cartera* c) const override;
    void antesDeAbrir() override { activatePuzzle = true; }
    void alAbrir() override;
};
