// The touch crouch button: always crouches, stands up only where there is room.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

class FP_Controller;

class UI_Agacharse : public eng::Component, public eng::PointerHandler {
public:
    eng::Ref<FP_Controller> controlador;
    eng::Ref<eng::Image> imagen;
    // hombreAgachado shows while the controller crouches, hombreParado otherwise.
    std::shared_ptr<eng::Sprite> hombreParado, hombreAgachado;

    void Presionar();
    // Only pointer down is asked for, so a touch toggles once, when it lands and not when it
    // lifts.
    eng::PointerEventMask handledPointerEvents() const override {
        return eng::MaskOf(eng::PointerEventType::PointerDown);
    }
    void OnPointerDown(const eng::PointerEventData&) override { Presionar(); }

private:
    void OnEnable() override;
    void Update() override;
    // Picks the sprite; without an image or a controller the picture stays as it is.
    void figura();
};
