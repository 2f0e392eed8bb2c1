// Pieces of the heads-up display around the hand button: the hold circle shown on touch screens
// next to it, and the crosshair, which hides on desktop while the hand shows.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"

class JG_Vision;
class FP_Input;

class CircleAShowingUP : public eng::Component {
public:
    eng::Ref<eng::Image> imageCircle;  // its own image, taken on the first frame
    eng::Ref<JG_Vision> vision;
    eng::Ref<eng::Image> mano;  // the hand button's image

private:
    void Start() override;
    void Update() override;
    eng::Ref<FP_Input> entrada_;
};

class CrosshairHide : public eng::Component {
public:
    eng::Ref<JG_Vision> vision;  // read nowhere
    eng::Ref<eng::Image> mano;

private:
    void Start() override;
    void Update() override;
    eng::Ref<eng::Image> cruz_;
    eng::Ref<FP_Input> entrada_;
};
