#include "game/puzzles/PZ_Casete.h"

ENG_REGISTER(PZ_Casete) {
    r.base<IT_Recogible>();
}
