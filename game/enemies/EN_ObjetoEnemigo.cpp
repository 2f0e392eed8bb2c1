/*
 * Registers the strikable-object base and exposes Interaccionar under its name.
 */
#include "game/enemies/EN_ObjetoEnemigo.h"

ENG_REGISTER(EN_ObjetoEnemigo) { r.method("Interaccionar", &EN_ObjetoEnemigo::Interaccionar); }
