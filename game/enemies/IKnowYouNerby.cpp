/*
 * Keeps a flag telling whether the player is near this object, by a static rule that other code
 * can call with its own range.
 */
#include "game/enemies/IKnowYouNerby.h"

#include <algorithm>

#include "engine/core/World.h"
#include "game/player/JG_Jugador.h"

void IKnowYouNerby::Start() { objPlayer = world().FindObjectOfType<JG_Jugador>(); }

void IKnowYouNerby::Update() {
    if (!objPlayer) {
        nerby = false;
        return;
    }
    nerby = Cerca(glm::distance(transform()->position(), objPlayer->transform()->position()), d1, d2);
}

bool IKnowYouNerby::Cerca(float distancia, float d1, float d2) {
    // Clamped with min/max rather than std::clamp: a scene may give d1 above d2.
    const float c = std::min(std::max(distancia, d1), d2);
    // With d1 = 0 and d2 = 10, a distance of 4 is near, while 6 and 0.1 are not.
    return c < d2 * 0.5f && c > kMinimo;
}

ENG_REGISTER(IKnowYouNerby) {
    r.field("d1", &IKnowYouNerby::d1);
    r.field("d2", &IKnowYouNerby::d2);
    r.field("objPlayer", &IKnowYouNerby::objPlayer);
    r.field("nerby", &IKnowYouNerby::nerby);
}
