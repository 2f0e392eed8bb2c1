// Hides the bear-trap overlay in the first frame in which the player is free.
#pragma once

#include "engine/core/Component.h"

namespace eng {
class Image;
}
class JG_Jugador;

class trappedScreenDebuger : public eng::Component {
public:
    eng::Ref<eng::Image> Image;
    eng::Ref<JG_Jugador> jugador;  // found by type when it starts

private:
    void Start() override;
    void Update() override;
};
