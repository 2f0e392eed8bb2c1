/*
 * Registers three enemy component types with the engine; of them only EN_VisionIlv exposes a field
 * here.
 */
#include "game/enemies/EN_Enemigo.h"
#include "game/enemies/EN_EnemigoIlv.h"
#include "game/enemies/EN_VisionIlv.h"
#include "game/enemies/EN_Voces.h"

ENG_REGISTER(EN_EnemigoIlv) {}
ENG_REGISTER(EN_VisionIlv) { r.field("_ignorarJugador", &EN_VisionIlv::_ignorarJugador); }
ENG_REGISTER(EN_Voces) {}
