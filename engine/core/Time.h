// Time of the running world. All values in seconds.
#pragma once

namespace eng {

struct TimeState {
    float deltaTime = 0;            // scaled; the physics step inside FixedUpdate
    float unscaledDeltaTime = 0;    // the whole frame: only game time is capped
    float fixedDeltaTime = 0.02f;   // physics step, fixed project-wide
    float timeScale = 1.0f;         // >= 0
    float maximumDeltaTime = 1.0f / 3.0f;
    double time = 0;                // scaled game time since start
    double unscaledTime = 0;        // the sum of unscaledDeltaTime
    double realtimeSinceStartup = 0;
    double fixedTime = 0;
    long long frameCount = 0;
    long long fixedStepCount = 0;
    bool inFixedStep = false;
};

// Shortcuts to the current world's clock.
namespace Time {
float deltaTime();
float unscaledDeltaTime();
float fixedDeltaTime();
float timeScale();
void setTimeScale(float s);  // negative values are clamped to 0
double time();
double unscaledTime();
double realtimeSinceStartup();
long long frameCount();
}  // namespace Time

}  // namespace eng
