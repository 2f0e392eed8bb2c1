#include "game/puzzles/PZ_5_Arma.h"

ENG_REGISTER(PZ_5_Arma) {
    r.base<IT_Recogible>();
    r.field("patrons", &PZ_5_Arma::patrons);
}
