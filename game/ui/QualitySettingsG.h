// The display settings of the settings menu: the graphics-quality preset, stored now and applied
// at the next scene start (with events the scene uses to switch effects), and the player
// camera's render distance from a slider, applied and kept at once.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/render/Camera.h"
#include "engine/ui/Slider.h"

class QualitySettingsG : public eng::Component {
public:
    int quailityIndex = 0;  // the preset; the engine's quality level of the same number
    eng::Event Onultra, OnNoultra, OnLow, OnMed, OnLowSup, OnHigh;

    // Store the preset (saved at once); it takes effect at the next scene start.
    void SuperLow() { Guardar(0); }
    void Low() { Guardar(1); }
    void Middle() { Guardar(3); }
    void High() { Guardar(4); }
    void Ultra() { Guardar(5); }
    // The stored preset (else the scene's) becomes the engine's quality level and raises its
    // events; a value that is no preset (2, or anything else) applies nothing.
    void Synchr();

private:
    void Start() override { Synchr(); }
    void Guardar(int preset);
};

class RenderDistanceSettiger : public eng::Component {
public:
    eng::Ref<eng::Slider> sliderRenderDist;
    eng::Ref<eng::Camera> CameraPlayer;
    float ValueDist = 0;  // the far clip distance last set

    // Sets the camera's far clip plane and keeps it. A distance that cannot make a picture (not
    // a number, or not beyond the near clip plane) is refused with a warning.
    void valueRenderDist(float dist);

private:
    void Start() override;
    bool Valida(float dist) const;
};
