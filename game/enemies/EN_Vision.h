// The first enemy's sight.
#pragma once

#include "engine/core/Component.h"

class EN_Vision : public eng::Component {
public:
    bool _ignorarJugador = false;  // while set the sight never reports the player
    bool _perderDeVista = false;   // while set the sight is blind to the player (a duct, a vent teleport)
};
