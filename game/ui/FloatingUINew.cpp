#include "game/ui/FloatingUINew.h"

ENG_REGISTER(FloatingUINew) {}
