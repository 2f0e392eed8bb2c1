/*
 * Switches two images on or off every frame from the same two facts: whether touch input is in use
 * and whether the hand image is visible. Both components look up their own image and the input
 * object in Start, and Update tolerates either being absent.
 */
#include "game/ui/CrosshairHide.h"

#include "engine/core/World.h"
#include "game/core/ES_Tags.h"
#include "game/player/FP_Input.h"
#include "game/player/JG_Vision.h"

namespace {
// With no input object found, the game counts as not using touch.
bool tactil(const eng::Ref<FP_Input>& entrada) { return entrada && entrada->UseMobileInput; }
// The hand shows when its image is on and its row is switched on.
bool manoVisible(const eng::Ref<eng::Image>& mano) { return mano && mano->isActiveAndEnabled(); }
}  // namespace

void CircleAShowingUP::Start() {
    imageCircle = GetComponent<eng::Image>();
    if (imageCircle) imageCircle->setEnabled(false);
    vision = world().FindObjectOfType<JG_Vision>();
    entrada_ = world().FindObjectOfType<FP_Input>();
}

void CircleAShowingUP::Update() {
    IT_Interactivo* enVista = vision ? vision->ElementoEnVista.get() : nullptr;
    // The null test comes first because the door check dereferences enVista. Doors get no circle
    // even while the hand shows.
    bool mostrar = enVista && manoVisible(mano) && !enVista->object()->CompareTag(ES_Tags::Puerta) && tactil(entrada_);
    if (imageCircle) imageCircle->setEnabled(mostrar);
}

void CrosshairHide::Start() {
    cruz_ = GetComponent<eng::Image>();
    entrada_ = world().FindObjectOfType<FP_Input>();
}

void CrosshairHide::Update() {
    // On touch the crosshair stays on regardless of the hand.
    if (cruz_) cruz_->setEnabled(tactil(entrada_) || !manoVisible(mano));
}

ENG_REGISTER(CircleAShowingUP) {
    r.field("vision", &CircleAShowingUP::vision);
    r.field("mano", &CircleAShowingUP::mano);
}

ENG_REGISTER(CrosshairHide) {
    r.field("vision", &CrosshairHide::vision);
    r.field("mano", &CrosshairHide::mano);
}
