// A camera's picture that stutters like a bad radio link: by turns the camera draws nothing and
// clears nothing, so its last picture stays (a frozen frame), for a random time, and draws
// normally for a fixed time, for as long as its object is on.
#pragma once

#include <cstdint>

#include "engine/render/Camera.h"

class DR_CongelarFotograma : public eng::Component {
public:
    eng::Ref<eng::Camera> camara;
    float tiempoMaximoVariacion = 1;  // longest frozen phase and length of a live phase, seconds
    eng::ClearFlags clearFlagsOriginal = eng::ClearFlags::Color;
    std::uint32_t cullingMaskOriginal = 0xFFFFFFFFu;
    eng::RoutineHandle rutina;

    eng::Routine CongelarFotograma();  // not started

private:
    void Awake() override { camara = GetComponent<eng::Camera>(); }
    void OnEnable() override;
    void OnDisable() override;
    void fase(bool congelada);
    bool congelada_ = false;
};
