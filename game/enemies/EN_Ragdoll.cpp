#include "game/enemies/EN_Ragdoll.h"

ENG_REGISTER(Haldrek_Ragdoll) {
    r.field("onDieHaldrek", &Haldrek_Ragdoll::onDieHaldrek);
    r.field("onBornHaldrek", &Haldrek_Ragdoll::onBornHaldrek);
}
