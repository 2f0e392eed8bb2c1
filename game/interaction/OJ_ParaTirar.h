// A throwable: a pickable item that, after its own placement, always moves to a throw point of
// its own with a random heading.
#pragma once

#include "game/interaction/IT_Recogible.h"

class OJ_ParaTirar : public IT_Recogible {
public:
    static constexpr float kGiroMaximo = 90;  // degrees either way

protected:
    void Start() override;
    void OnEnable() override { VisibleParaMano(true); }
};
