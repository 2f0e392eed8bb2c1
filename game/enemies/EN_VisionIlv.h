// The second enemy's sight.
#pragma once

#include "engine/core/Component.h"

class EN_VisionIlv : public eng::Component {
public:
    bool _ignorarJugador = false;
};
