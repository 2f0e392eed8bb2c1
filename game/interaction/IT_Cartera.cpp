/*
 * Defines the shared inventory handle and registers its two slots by name.
 */
#include "game/interaction/IT_Cartera.h"

eng::Ref<IT_Cartera> IT_Cartera::cartera;

ENG_REGISTER(IT_Cartera) {
    r.field("ElementoEnCartera", &IT_Cartera::ElementoEnCartera);
    r.field("ElementoEnUso", &IT_Cartera::ElementoEnUso);
}
