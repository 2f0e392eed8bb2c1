// Wind: zones that blow, and scenery that sways in what they blow.
//
// A directional zone blows everywhere along its forward axis; a spherical one blows outward from
// its position, full at the centre and fading to nothing at its radius. A zone's strength at a
// time is its main strength, raised and lowered by the pulse (magnitude as a share of the main
// strength, frequency in pulses per second), plus turbulence: a smooth noise of that amplitude
// that differs from place to place. Zones add up.
//
// A swaying object leans away from its rest rotation toward where the wind blows, by `bend`
// degrees per unit of wind, at most `maxAngle`, every frame (scenery only: no physics).
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

namespace eng {

class World;

enum class WindZoneMode { Directional, Spherical };

class WindZone : public Component {
public:
    WindZoneMode mode = WindZoneMode::Directional;
    float radius = 20;  // metres (spherical zones)
    float windMain = 1;
    float windTurbulence = 1;
    float windPulseMagnitude = 0.5f;
    float windPulseFrequency = 0.01f;

    // This zone's wind at a point and game time (zero outside a spherical zone).
    glm::vec3 WindAt(const glm::vec3& point, double time) const;
    // The wind of every active zone of the world at a point.
    static glm::vec3 TotalAt(const World& world, const glm::vec3& point, double time);
};

class WindSway : public Component {
public:
    float bend = 4;       // degrees per unit of wind
    float maxAngle = 30;  // degrees

private:
    void Start() override;
    void Update() override;

    glm::quat rest_{1, 0, 0, 0};
};

}  // namespace eng
