// The shotgun item.
#pragma once

#include "game/interaction/IT_Recogible.h"
class PZ_5_Arma : public IT_Recogible {
public:
    int patrons = 0;  // cartridges loaded, 0 to 2
};
