/*
 * Fills in the shared socket steps for the pliers: a rule that keeps them in the hand and counts
 * the puzzle, and a final step that looks at the linked piece.
 */
#include "game/puzzles/Puzzle_CutCables.h"

#include "game/puzzles/ItemMarkers.h"
#include "game/puzzles/PZ_Capitulo.h"
#include "game/puzzles/PictureItem.h"

const PZ_Zocalo::Regla& Puzzle_CutCables::regla() const {
    static const Regla r{false, nullptr, false, true, true};
    return r;
}

IT_Recogible* Puzzle_CutCables::buscar(const IT_Cartera* c) const {
    return PZ_Salida::LlevadoDeClase<CuttingPliers_Item>(c);
}

void Puzzle_CutCables::alAbrir() {
    PZ_Capitulo::Sonar(&Sonidos::plugIn_Wire, transform()->position(), PZ_Salida::kVolumen);
    // Runs after IEn, so a piece picked up by then no longer raises IEnItem.
    if (picturItem && !picturItem->takeOneTime) IEnItem.Invoke();
}

ENG_REGISTER(Puzzle_CutCables) {
    r.base<PZ_Zocalo>();
    r.field("IEnItem", &Puzzle_CutCables::IEnItem);
    r.field("activatePuzzle", &Puzzle_CutCables::activatePuzzle);
    r.field("picturItem", &Puzzle_CutCables::picturItem);
}
