#include "game/enemies/EN_Enemigo.h"

ENG_REGISTER(EN_Enemigo) {}
