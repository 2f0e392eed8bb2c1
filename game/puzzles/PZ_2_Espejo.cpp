#include "game/puzzles/PZ_2_Espejo.h"

ENG_REGISTER(PZ_2_Espejo) {
    r.base<IT_Interactivo>();
    r.field("cruz", &PZ_2_Espejo::cruz);
    r.field("_lanzado", &PZ_2_Espejo::_lanzado);
}
