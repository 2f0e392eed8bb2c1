#include "game/puzzles/PZ_2_Cruz.h"

ENG_REGISTER(PZ_2_Cruz) {
    r.base<IT_Recogible>();
}
