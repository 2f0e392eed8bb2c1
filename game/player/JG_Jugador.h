// The player's state.
#pragma once

#include "engine/core/Component.h"
class JG_Jugador : public eng::Component {
public:
    bool Escondido = false;  // the enemies' sight ignores the player
    bool Muerto = false;
};
