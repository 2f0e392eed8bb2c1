#include "game/enemies/EN_Enemigo.h"

#include "game/enemies/EN_Vision.h"

ENG_REGISTER(EN_Enemigo) { r.field("vision", &EN_Enemigo::vision); }
