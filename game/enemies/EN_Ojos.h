// An enemy's eyes: they look at a target every frame.
#pragma once

#include "engine/core/Component.h"

class EN_Ojos : public eng::Component {
public:
    eng::Ref<eng::Transform> mirada;

private:
    void Update() override;
};
