/*
 * Computes wind from zones for a point and time, and leans objects by it. WindSway asks TotalAt
 * each frame, which adds up WindAt of the active zones. The rotation taken once in Start is the
 * base of every lean, so nothing builds up between frames.
 */
#include "engine/anim/Wind.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace eng {

ENG_ENUM(WindZoneMode, "Directional", "Spherical");

namespace {
// Smooth noise in [-1, 1] along time, with a phase set by the place so neighbours differ.
float Turbulencia(const glm::vec3& p, double t) {
    const double fase = p.x * 0.37 + p.y * 0.11 + p.z * 0.53;
    const double x = t * 1.3 + fase;
    // The weights add up to 1, which keeps the result in [-1, 1].
    return float(0.6 * std::sin(x) + 0.3 * std::sin(x * 2.17 + 1.3) + 0.1 * std::sin(x * 5.03 + 2.1));
}
}  // namespace

glm::vec3 WindZone::WindAt(const glm::vec3& point, double time) const {
    glm::vec3 dir;
    float share = 1;
    if (mode == WindZoneMode::Spherical) {
        const glm::vec3 d = point - transform()->position();
        const float dist = glm::length(d);
        // Also rules out a zero radius before the division below.
        if (radius <= 0 || dist >= radius) return glm::vec3(0);
        share = 1 - dist / radius;
        // At the very centre there is no outward direction, so forward stands in for a division by
        // zero.
        dir = dist > 1e-6f ? d / dist : transform()->forward();
    } else {
        dir = transform()->forward();
    }
    const double pulse = std::sin(glm::two_pi<double>() * windPulseFrequency * time);
    const float strength =
        windMain * (1 + windPulseMagnitude * float(pulse)) + windTurbulence * Turbulencia(point, time);
    return dir * (strength * share);
}

glm::vec3 WindZone::TotalAt(const World& world, const glm::vec3& point, double time) {
    glm::vec3 w(0);
    for (const WindZone* z : world.FindObjectsOfType<WindZone>())
        if (z->isActiveAndEnabled()) w += z->WindAt(point, time);
    return w;
}

void WindSway::Start() { rest_ = transform()->rotation(); }

void WindSway::Update() {
    const glm::vec3 w = WindZone::TotalAt(world(), transform()->position(), Time::time());
    const glm::vec3 across = glm::cross(glm::vec3(0, 1, 0), w);
    const float len = glm::length(across);
    // No wind, or wind straight up or down, gives no axis to lean about.
    if (len < 1e-6f) {
        transform()->setRotation(rest_);
        return;
    }
    // Leans its up axis toward where the wind goes: about the axis across the wind.
    const float angle = std::min(glm::length(w) * bend, maxAngle);
    // bend 4 and wind 5 give 20 degrees; wind 10 would give 40 and is held at a maxAngle of 30.
    transform()->setRotation(glm::angleAxis(glm::radians(angle), across / len) * rest_);
}

ENG_REGISTER(WindZone) {
    r.field("mode", &WindZone::mode);
    r.field("radius", &WindZone::radius);
    r.field("windMain", &WindZone::windMain);
    r.field("windTurbulence", &WindZone::windTurbulence);
    r.field("windPulseMagnitude", &WindZone::windPulseMagnitude);
    r.field("windPulseFrequency", &WindZone::windPulseFrequency);
}

ENG_REGISTER(WindSway) {
    r.field("bend", &WindSway::bend);
    r.field("maxAngle", &WindSway::maxAngle);
}

}  // namespace eng
