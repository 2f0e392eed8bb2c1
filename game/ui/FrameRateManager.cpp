/*
 * Holds the main thread to a chosen rate: at each end of frame a routine asks the pacer to wait
 * for its next deadline, then copies that deadline into the component's own field. Awake binds the
 * clock and the sleep function before it starts the routine, because the pacer calls both without
 * checking them.
 */
#include "game/ui/FrameRateManager.h"

#include <cmath>

#include "engine/app/Runner.h"
#include "engine/core/Log.h"
#include "engine/services/Application.h"

void fps::Start() { eng::Application::Get().setTargetFrameRate(50); }

void FramePacing::Esperar(double targetFrameRate) {
    // The negated test also catches NaN. A rate of zero would make the deadline infinite and the
    // spin below endless.
    if (!(targetFrameRate > 0) || !std::isfinite(targetFrameRate)) return;
    nextFrameTime += 1.0 / targetFrameRate;
    double resto = nextFrameTime - ahora() - kMargen;
    // With 16.7 ms left, 6.7 ms remain after the margin; the cast drops the fraction, 6 ms are
    // slept and the loop spins through the rest.
    if (resto > 0) dormir(static_cast<int>(resto * 1000));
    while (ahora() < nextFrameTime) {
    }
}

void FrameRateManager::Awake() {
    auto& app = eng::Application::Get();
    app.setVSyncCount(0);
    app.setTargetFrameRate(MaxRate);
    pacing_.ahora = &eng::Application::RealTimeNow;
    pacing_.dormir = &eng::Application::SleepMilliseconds;
    pacing_.nextFrameTime = nextFrameTime = eng::Application::RealTimeNow();
    StartRoutine("WaitForNextFrame");
}

eng::Routine FrameRateManager::WaitForNextFrame() {
    for (;;) {
        co_await eng::EndOfFrame();
        // A run fed a fixed frame time (headless) has no real clock to keep: waiting would
        // only make it slower.
        if (eng::CurrentLaunchOptions().headless) continue;
        if (!(TargetFrameRate > 0) && !avisado_) {
            eng::Log::Warn(object()->path(), ": FrameRateManager: TargetFrameRate ", TargetFrameRate,
                           " is not a rate; frames are not paced");
            avisado_ = true;
        }
        pacing_.Esperar(TargetFrameRate);
        nextFrameTime = pacing_.nextFrameTime;
    }
}

ENG_REGISTER(fps) {}

ENG_REGISTER(FrameRateManager) {
    r.field("MaxRate", &FrameRateManager::MaxRate);
    r.field("TargetFrameRate", &FrameRateManager::TargetFrameRate);
    r.method("WaitForNextFrame", &FrameRateManager::WaitForNextFrame);
}
