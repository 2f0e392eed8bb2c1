#include "game/player/JG_Vision.h"

ENG_REGISTER(JG_Vision) {
    r.field("ElementoEnVista", &JG_Vision::ElementoEnVista);
}
