// Lights for the forward renderer: each drawn object is lit by the directional lights and the
// nearest point and spot lights, at most the quality level's pixel light count (and 8).
#pragma once

#include "engine/core/Component.h"

namespace eng {

enum class LightType { Directional, Point, Spot };

class Light : public Component {
public:
    LightType type = LightType::Point;
    Color color{1, 1, 1, 1};
    float intensity = 1;         // >= 0
    float bounceIntensity = 1;   // kept for the game; the renderer has no bounced light
    float range = 10;            // metres, point and spot
    float spotAngle = 30;        // full cone, degrees, spot

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace eng
