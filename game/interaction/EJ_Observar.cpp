#include "game/interaction/EJ_Observar.h"

ENG_REGISTER(EJ_Observar) {
    r.base<IT_Interactivo>();
    r.field("distancia", &EJ_Observar::distancia);
}
