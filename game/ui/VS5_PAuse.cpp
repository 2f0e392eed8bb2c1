/*
 * Turns the pause key into events and carries out the pause. Update only raises openPanlPause or
 * closePanlPause, chosen by isPaused; their listeners call Pause or Unpause. Pause starts the
 * pause routine, which stops time and sets isPaused once its wait ends, and Unpause undoes all of
 * it in one call.
 */
#include "game/ui/VS5_PAuse.h"

#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "game/player/FP_CameraLook.h"
#include "game/player/FP_Input.h"

namespace {
FP_CameraLook* Vista() { return eng::World::current().FindObjectOfType<FP_CameraLook>(); }

void TrazarPausa(bool pausado) {
    // Called after the time scale is set, so the record holds the new one: 0 on pausing, tmscl on
    // resuming.
    if (eng::Trace::Enabled())
        eng::Trace::Record("pause", {{"paused", pausado}, {"timeScale", eng::Time::timeScale()}});
}
}  // namespace

void VS5_PAuse::Update() {
    if (!world().input().GetKeyDown(kTeclaPausa) || !JuegoDeEscritorio()) return;
    if (isPaused)
        closePanlPause.Invoke();
    else
        openPanlPause.Invoke();
}

void VS5_PAuse::BotonesActivos(bool on) {
    if (Settings) Settings->interactable = on;
    if (Close) Close->interactable = on;
}

void VS5_PAuse::Pause() {
    // Keeps Close from being pressed before the routine has stopped time.
    BotonesActivos(false);
    if (Lookpad && Lookpad->activeSelf()) {
        Lookpad->SetActive(false);
        lookpadApagado_ = true;
    }
    StartRoutine(pause());
}

eng::Routine VS5_PAuse::pause() {
    co_await eng::WaitSeconds(kSegundosApertura);
    // Checked after the wait, so a look that something else switched off meanwhile is not flagged
    // and Unpause leaves it off.
    if (FP_CameraLook* vista = Vista(); vista && vista->enabled()) {
        vista->setEnabled(false);
        vistaApagada_ = true;
    }
    eng::Time::setTimeScale(0);
    BotonesActivos(true);
    isPaused = true;
    TrazarPausa(true);
}

void VS5_PAuse::Unpause() {
    // tmscl is a setting, not the scale that was in force when the pause began.
    eng::Time::setTimeScale(tmscl);
    if (lookpadApagado_ && Lookpad) Lookpad->SetActive(true);
    lookpadApagado_ = false;
    if (FP_CameraLook* vista = Vista(); vistaApagada_ && vista) vista->setEnabled(true);
    vistaApagada_ = false;
    isPaused = false;
    TrazarPausa(false);
}

eng::Routine VS5_PAuse::unpause() {
    co_await eng::WaitSeconds(1.0);
    eng::Time::setTimeScale(tmscl);
}

ENG_REGISTER(VS5_PAuse) {
    r.field("tmscl", &VS5_PAuse::tmscl);
    r.field("Lookpad", &VS5_PAuse::Lookpad);
    r.field("Settings", &VS5_PAuse::Settings);
    r.field("Close", &VS5_PAuse::Close);
    r.field("openPanlPause", &VS5_PAuse::openPanlPause);
    r.field("closePanlPause", &VS5_PAuse::closePanlPause);
    r.field("isPaused", &VS5_PAuse::isPaused);
    r.method("Pause", &VS5_PAuse::Pause);
    r.method("Unpause", &VS5_PAuse::Unpause);
    r.method("pause", &VS5_PAuse::pause);
    r.method("unpause", &VS5_PAuse::unpause);
}
