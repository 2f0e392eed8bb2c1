// The desktop-controls tips: shown on Windows desktop builds only (raised again when the player
// wakes up), and the player's answers to the tips panel, kept in the preferences.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

class ControlPcManager : public eng::Component {
public:
    int YesNo = 0;           // 1 yes, 0 no
    int panelYesNoPref = 0;  // 1 once the player chose not to see the panel again
    eng::Event disablepanerl, onPa, yes, no;
    eng::Event enablePCTips, disablePCTips;

    void SynchrPCMobile();
    void Yes();
    void No();
    void disablePanerl();

private:
    void Start() override { SynchrPCMobile(); }
    void Responder(int respuesta);
};
