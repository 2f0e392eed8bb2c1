/*
 * Supplies the rule and item test that PZ_Zocalo's press handling asks for. Both receptacles share
 * one rule and differ just in the class `buscar` accepts.
 */
#include "game/puzzles/PZ_Receptaculos.h"

#include "game/core/ES_Preferencias.h"
#include "game/puzzles/PZ_1_CajaFuerte.h"
#include "game/puzzles/PictureItem.h"

namespace {
// kept in the hand, the open state, counted, IEnBef after every use
const PZ_Zocalo::Regla kReceptaculo{false, ES_Roles::EstadoAbierto, false, true, true};
}  // namespace

const PZ_Zocalo::Regla& PZ_Predmet::regla() const { return kReceptaculo; }
// The match is on the exact class, so an item of a derived class is refused.
IT_Recogible* PZ_Predmet::buscar(const IT_Cartera* c) const { return PZ_Salida::LlevadoDeClase<PZ_1_BotonDiamante>(c); }

const PZ_Zocalo::Regla& PZ_EndingBookPuzzle::regla() const { return kReceptaculo; }
IT_Recogible* PZ_EndingBookPuzzle::buscar(const IT_Cartera* c) const { return PZ_Salida::LlevadoDeClase<PieceItem>(c); }

ENG_REGISTER(PZ_Predmet) { r.base<PZ_Zocalo>(); }
ENG_REGISTER(PZ_EndingBookPuzzle) { r.base<PZ_Zocalo>(); }
