// The game scene's pause panel: the pause key opens and closes it on desktop (touch play uses
// its buttons); opening keeps the game running 0.3 s with the panel's buttons inactive, then
// stops time; closing restores the time scale at once.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

class VS5_PAuse : public eng::Component {
public:
    static constexpr const char* kTeclaPausa = "escape";  // the same key frees the desktop pointer
    static constexpr double kSegundosApertura = 0.3;

    float tmscl = 1;  // the time scale restored on resume
    eng::Ref<eng::SceneObject> Lookpad;
    eng::Ref<eng::Button> Settings, Close;
    eng::Event openPanlPause, closePanlPause;  // their listeners show or hide the panel and call Pause or Unpause
    bool isPaused = false;

    void Pause();
    void Unpause();
    eng::Routine pause();
    eng::Routine unpause();  // waits 1 s, then restores the time scale; nothing starts it

private:
    void Update() override;
    void BotonesActivos(bool on);
    // What Pause itself switched off, so that Unpause gives back only that (a look switched off
    // by a death scene or by hiding stays off).
    bool lookpadApagado_ = false, vistaApagada_ = false;
};
