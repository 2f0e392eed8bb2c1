// Switches for the hint icons: a manager that hides or shows them all, and the icons' canvas.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Canvas.h"

class FloatingUI_Manager : public eng::Component {
public:
    static inline const std::string kTagIconoFlotante = "FloatingIcon";
    static constexpr float kEsperaRecoger = 2.0f;  // seconds before the icons are collected

    std::vector<eng::Ref<eng::SceneObject>> FloatingImages;
    bool disableOnStart = false;  // while set every icon is switched off every frame

    void disableImages() { activar(false); }
    void enableImages() { activar(true); }
    // The start routine, not started.
    eng::Routine waitAssign();

private:
    void Start() override { StartRoutine(waitAssign()); }
    void Update() override;
    void activar(bool on);
};

class FloatingCanvasVisible : public eng::Component {
public:
    eng::Ref<eng::CanvasGroup> canvasGroup;

    void disableFloatingCanvas() {
        if (canvasGroup) canvasGroup->alpha = 0;
    }
    void enableFloatingCanvas() {
        if (canvasGroup) canvasGroup->alpha = 1;
    }
};
