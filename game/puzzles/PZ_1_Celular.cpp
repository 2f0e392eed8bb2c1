#include "game/puzzles/PZ_1_Celular.h"

ENG_REGISTER(PZ_1_Celular) {
    r.base<IT_Recogible>();
    r.field("Llamo", &PZ_1_Celular::Llamo);
}
