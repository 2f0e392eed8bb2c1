// The cassette item.
#pragma once

#include "game/interaction/IT_Recogible.h"
class PZ_Casete : public IT_Recogible {
public:
};
