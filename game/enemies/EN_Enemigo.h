// The first enemy's controller.
#pragma once

#include "engine/core/Component.h"
class EN_Enemigo : public eng::Component {
public:
};
