/*
 * Gathers the objects carrying the icon tag once, after a wait, and switches them on or off
 * together. Later calls walk that gathered list, so an icon tagged afterwards is not reached until
 * the routine runs again.
 */
#include "game/ui/FloatingUI_Manager.h"

#include "engine/core/World.h"

eng::Routine FloatingUI_Manager::waitAssign() {
    co_await eng::WaitSeconds(kEsperaRecoger);
    FloatingImages.clear();
    for (eng::SceneObject* o : world().FindObjectsWithTag(kTagIconoFlotante)) FloatingImages.push_back(o);
}

void FloatingUI_Manager::Update() {
    // Repeated every frame, so while the flag is set a call to enableImages lasts only until the
    // next update.
    if (disableOnStart) activar(false);
}

void FloatingUI_Manager::activar(bool on) {
    for (auto& o : FloatingImages)
        if (o) o->SetActive(on);
}

ENG_REGISTER(FloatingUI_Manager) {
    r.field("FloatingImages", &FloatingUI_Manager::FloatingImages);
    r.field("disableOnStart", &FloatingUI_Manager::disableOnStart);
    r.method("disableImages", &FloatingUI_Manager::disableImages);
    r.method("enableImages", &FloatingUI_Manager::enableImages);
    r.method("waitAssign", &FloatingUI_Manager::waitAssign);
}

ENG_REGISTER(FloatingCanvasVisible) {
    r.field("canvasGroup", &FloatingCanvasVisible::canvasGroup);
    r.method("disableFloatingCanvas", &FloatingCanvasVisible::disableFloatingCanvas);
    r.method("enableFloatingCanvas", &FloatingCanvasVisible::enableFloatingCanvas);
}
