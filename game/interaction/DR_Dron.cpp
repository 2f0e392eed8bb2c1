#include "game/interaction/DR_Dron.h"

ENG_REGISTER(DR_Dron) {
    r.base<IT_Interactivo>();
    r.field("Usando", &DR_Dron::Usando);
}
