// The mobile phone item.
#pragma once

#include "game/interaction/IT_Recogible.h"
class PZ_1_Celular : public IT_Recogible {
public:
    bool Llamo = false;  // the call was made
};
