// The enemies' knock-out bodies.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

class Haldrek_Ragdoll : public eng::Component {
public:
    eng::Event onDieHaldrek, onBornHaldrek;
};
