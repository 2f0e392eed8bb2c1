// The first enemy's controller.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class EN_Vision;

class EN_Enemigo : public eng::Component {
public:
    eng::Ref<EN_Vision> vision;  // the enemy's sight
};
