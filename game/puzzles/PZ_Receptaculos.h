// The second map's item receptacles: the diamond button or a picture piece, used on them, stays
// in the hand; the first use opens the receptacle and counts one solved puzzle at the exit door,
// and every use raises IEnBef after the receptacle's delay.
#pragma once

#include "game/puzzles/PlacementSockets.h"

class PZ_Predmet : public PZ_Zocalo {
public:
    PZ_Predmet() { observacion = "Something shaped like a diamond fits in here."; }

protected:
    const Regla& regla() const override;
    IT_Recogible* buscar(const IT_Cartera* c) const override;
};

class PZ_EndingBookPuzzle : public PZ_Zocalo {
public:
    PZ_EndingBookPuzzle() { observacion = "A piece of a picture would fit in the cover."; }

protected:
    const Regla& regla() const override;
    IT_Recogible* buscar(const IT_Cartera* c) const override;
};
