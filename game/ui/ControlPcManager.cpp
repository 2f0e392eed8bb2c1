/*
 * Raises the event that shows or hides the desktop tips, by platform at start and by the player's
 * answer afterwards. Answers are written to the preferences but not read back here.
 */
#include "game/ui/ControlPcManager.h"

#include "engine/services/Application.h"
#include "engine/services/Preferences.h"
#include "game/core/ES_Preferencias.h"

void ControlPcManager::SynchrPCMobile() {
    // Any platform name other than exactly "Windows" takes the hiding branch.
    if (eng::Application::Platform() == "Windows")
        enablePCTips.Invoke();
    else
        disablePCTips.Invoke();
}

// Saves at once, so the answer is already stored when Yes or No raises its event.
void ControlPcManager::Responder(int respuesta) {
    YesNo = respuesta;
    auto& prefs = eng::Preferences::Get();
    prefs.SetInt(ES_Preferencias::RespuestaControlesPC, YesNo);
    prefs.Save();
}

void ControlPcManager::Yes() {
    Responder(1);
    enablePCTips.Invoke();
}

void ControlPcManager::No() {
    Responder(0);
    disablePCTips.Invoke();
}

// Stores only the choice about the panel; it raises no event and leaves YesNo alone.
void ControlPcManager::disablePanerl() {
    panelYesNoPref = 1;
    auto& prefs = eng::Preferences::Get();
    prefs.SetInt(ES_Preferencias::PanelControlesPC, panelYesNoPref);
    prefs.Save();
}

ENG_REGISTER(ControlPcManager) {
    r.field("YesNo", &ControlPcManager::YesNo);
    r.field("panelYesNoPref", &ControlPcManager::panelYesNoPref);
    r.field("disablepanerl", &ControlPcManager::disablepanerl);
    r.field("onPa", &ControlPcManager::onPa);
    r.field("yes", &ControlPcManager::yes);
    r.field("no", &ControlPcManager::no);
    r.field("enablePCTips", &ControlPcManager::enablePCTips);
    r.field("disablePCTips", &ControlPcManager::disablePCTips);
    r.method("SynchrPCMobile", &ControlPcManager::SynchrPCMobile);
    r.method("Yes", &ControlPcManager::Yes);
    r.method("No", &ControlPcManager::No);
    r.method("disablePanerl", &ControlPcManager::disablePanerl);
}
