// A proximity probe on a patrol point: whether the player is near it, refreshed every frame.
#pragma once

#include "engine/core/Component.h"

class JG_Jugador;

class IKnowYouNerby : public eng::Component {
public:
    static constexpr float kMinimo = 0.2f;  // metres: closer than this does not count as near

    float d1 = 0, d2 = 0;            // metres: the range the distance is clamped to
    eng::Ref<JG_Jugador> objPlayer;  // found by type on the first frame
    bool nerby = false;

    // The nearness rule, shared with the visitor: the distance, clamped to [d1, d2], is below
    // half of d2 and above 0.2 m.
    static bool Cerca(float distancia, float d1, float d2);

private:
    void Start() override;
    void Update() override;
};
