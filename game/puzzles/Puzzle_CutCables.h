// The cut-cables placement socket.
#pragma once

#include "game/interaction/IT_Interactivo.h"

class Puzzle_CutCables : public IT_Interactivo {
public:
    bool activatePuzzle = false;
};
