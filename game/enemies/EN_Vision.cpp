#include "game/enemies/EN_Vision.h"

ENG_REGISTER(EN_Vision) {
    r.field("_ignorarJugador", &EN_Vision::_ignorarJugador);
    r.field("_perderDeVista", &EN_Vision::_perderDeVista);
}
