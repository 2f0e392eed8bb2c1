// A mirror's cross.
#pragma once

#include "game/interaction/IT_Recogible.h"
class PZ_2_Cruz : public IT_Recogible {
public:
};
