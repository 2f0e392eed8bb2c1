/*
 * Reads the running world's clock and turns raw generator output into numbers and points. Both
 * groups of free functions go through World::current(), so a world must exist first. Points come
 * from the float range, redrawn until one fits, so an extra draw anywhere shifts later results of
 * that source.
 */
#include <glm/gtc/constants.hpp>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace eng {

namespace Time {
float deltaTime() { return World::current().time().deltaTime; }
float unscaledDeltaTime() { return World::current().time().unscaledDeltaTime; }
float fixedDeltaTime() { return World::current().time().fixedDeltaTime; }
float timeScale() { return World::current().time().timeScale; }
void setTimeScale(float s) { World::current().time().timeScale = s < 0 ? 0 : s; }
double time() { return World::current().time().time; }
double unscaledTime() { return World::current().time().unscaledTime; }
double realtimeSinceStartup() { return World::current().time().realtimeSinceStartup; }
long long frameCount() { return World::current().time().frameCount; }
}  // namespace Time

int RandomSource::range(int lo, int hi) {
    // The upper bound is left out: range(0, 3) gives 0, 1 or 2. An empty or reversed interval
    // returns lo, which avoids a remainder by zero and draws nothing.
    if (hi <= lo) return lo;
    // Own mapping rather than std distributions: identical sequences on every library.
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<long long>(hi) - lo);
    return lo + static_cast<int>(g_() % span);
}
float RandomSource::range(float lo, float hi) {
    // 53 bits fill a double's precision, and dividing by 2^53 - 1 lets u reach 1, so hi itself can
    // come out.
    double u = static_cast<double>(g_() >> 11) / static_cast<double>((1ull << 53) - 1);  // [0, 1]
    return static_cast<float>(lo + (static_cast<double>(hi) - lo) * u);
}
glm::vec3 RandomSource::insideUnitSphere() {
    for (;;) {
        glm::vec3 p(range(-1.f, 1.f), range(-1.f, 1.f), range(-1.f, 1.f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}
glm::vec2 RandomSource::insideUnitCircle() {
    for (;;) {
        glm::vec2 p(range(-1.f, 1.f), range(-1.f, 1.f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}
glm::vec3 RandomSource::onUnitSphere() {
    for (;;) {
        glm::vec3 p = insideUnitSphere();
        float l = glm::length(p);
        // A tiny vector has no dependable direction, so draw again.
        if (l > 1e-4f) return p / l;
    }
}

namespace Random {
RandomSource& shared() { return World::current().random(); }
// A separate source, so shuffling does not move the sequence behind Range and value.
RandomSource& shuffler() { return World::current().shuffleRandom(); }
int Range(int lo, int hi) { return shared().range(lo, hi); }
float Range(float lo, float hi) { return shared().range(lo, hi); }
float value() { return shared().value(); }
glm::vec3 insideUnitSphere() { return shared().insideUnitSphere(); }
glm::vec2 insideUnitCircle() { return shared().insideUnitCircle(); }
}  // namespace Random

}  // namespace eng
