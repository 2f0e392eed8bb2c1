// Frame-rate control: `fps` caps the engine at 50 frames per second; `FrameRateManager` holds a
// steady rate by waiting on the main thread at the end of every frame, with the engine's own cap
// lifted and vertical sync off.
#pragma once

#include <functional>

#include "engine/core/Component.h"

class fps : public eng::Component {
private:
    void Start() override;
};

// The pacer's steps apart from the clock, so that they can be followed without waiting.
struct FramePacing {
    std::function<double()> ahora;           // real seconds since start-up
    std::function<void(int)> dormir;         // blocks the thread for whole milliseconds
    double nextFrameTime = 0;                // the next frame's deadline, real seconds
    static constexpr double kMargen = 0.01;  // the last stretch is spun, not slept

    // Moves the deadline on by one frame, sleeps until just before it, then spins up to it.
    // Deadlines advance by a fixed step: after an overrun the next frames go without waiting
    // until the deadline is ahead of the clock again. A rate that is not a positive number
    // paces nothing.
    void Esperar(double targetFrameRate);
};

class FrameRateManager : public eng::Component {
public:
    int MaxRate = 9999;          // the engine's cap while pacing: in effect none
    float TargetFrameRate = 60;  // frames per second held
    double nextFrameTime = 0;

    eng::Routine WaitForNextFrame();

private:
    void Awake() override;
    FramePacing pacing_;
    bool avisado_ = false;
};
