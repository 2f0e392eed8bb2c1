#include "game/puzzles/PictureItem.h"

ENG_REGISTER(PieceItem) {
    r.base<IT_Recogible>();
    r.field("takeOneTime", &PieceItem::takeOneTime);
}
