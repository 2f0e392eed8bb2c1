// The two seedable random generators: a shared one for every draw, and one for list shuffling.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <random>

namespace eng {

class RandomSource {
public:
    explicit RandomSource(std::uint64_t seed = 1) : g_(seed) {}
    void seed(std::uint64_t s) { g_.seed(s); }
    // [lo, hi) for integers; lo when hi <= lo.
    int range(int lo, int hi);
    // [lo, hi] for reals.
    float range(float lo, float hi);
    float value() { return range(0.0f, 1.0f); }
    glm::vec3 insideUnitSphere();
    glm::vec2 insideUnitCircle();
    glm::vec3 onUnitSphere();
    std::mt19937_64& engine() { return g_; }

private:
    std::mt19937_64 g_;
};

// Shortcuts to the current world's shared generator.
namespace Random {
int Range(int lo, int hi);
float Range(float lo, float hi);
float value();
glm::vec3 insideUnitSphere();
glm::vec2 insideUnitCircle();
RandomSource& shared();
RandomSource& shuffler();
}  // namespace Random

}  // namespace eng
