// A picture piece.
#pragma once

#include "game/interaction/IT_Recogible.h"

class PieceItem : public IT_Recogible {
public:
    bool takeOneTime = false;  // picked up at least once
};
