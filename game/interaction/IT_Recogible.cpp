#include "game/interaction/IT_Recogible.h"

ENG_REGISTER(IT_Recogible) {
    r.base<IT_Interactivo>();
}
