// Interpolation of positions treated as vectors from an origin.
#pragma once

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

namespace eng {

// Spherical interpolation of vectors: the direction turns along the arc from a to b while the
// length goes linearly from |a| to |b|; t is clamped to 0..1, so 1 or more lands on b. A zero
// vector has no direction, so the way from or to it is a straight line; opposite vectors turn
// about any axis at right angles to them.
inline glm::vec3 Slerp(const glm::vec3& a, const glm::vec3& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    if (t >= 1) return b;
    float la = glm::length(a), lb = glm::length(b);
    if (la < 1e-6f || lb < 1e-6f) return a + (b - a) * t;
    glm::vec3 da = a / la, db = b / lb;
    float c = std::clamp(glm::dot(da, db), -1.0f, 1.0f);
    float angulo = std::acos(c);
    float largo = la + (lb - la) * t;
    if (angulo < 1e-5f) return glm::normalize(da + (db - da) * t) * largo;
    glm::vec3 eje = glm::cross(da, db);
    if (glm::length(eje) < 1e-6f) {
        // Opposite: any perpendicular will do.
        eje = glm::cross(da, std::abs(da.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0));
    }
    eje = glm::normalize(eje);
    glm::vec3 perp = glm::normalize(glm::cross(eje, da));
    float g = angulo * t;
    return (da * std::cos(g) + perp * std::sin(g)) * largo;
}

}  // namespace eng
