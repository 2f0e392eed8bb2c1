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
    float c = glm::distance(transform()->position(), objPlayer->transform()->position());
    // Clamped with min/max rather than std::clamp: a scene may give d1 above d2.
    c = std::min(std::max(c, d1), d2);
    nerby = c < d2 * 0.5f && c > kMinimo;
}

ENG_REGISTER(IKnowYouNerby) {
    r.field("d1", &IKnowYouNerby::d1);
    r.field("d2", &IKnowYouNerby::d2);
    r.field("objPlayer", &IKnowYouNerby::objPlayer);
    r.field("nerby", &IKnowYouNerby::nerby);
}
