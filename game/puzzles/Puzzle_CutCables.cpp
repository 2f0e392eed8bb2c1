#include "game/puzzles/Puzzle_CutCables.h"

ENG_REGISTER(Puzzle_CutCables) {
    r.base<IT_Interactivo>();
    r.field("activatePuzzle", &Puzzle_CutCables::activatePuzzle);
}
