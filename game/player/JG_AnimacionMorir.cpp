#include "game/player/JG_AnimacionMorir.h"

ENG_REGISTER(JG_AnimacionMorir) {}
