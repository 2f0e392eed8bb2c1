// The ears: position and orientation of the enabled listener's object. With several enabled
// listeners, the one on the active camera's object is used (see SetActiveCameraQuery), else the
// one on an object tagged "MainCamera", else the first switched on. With none, nothing is heard.
// Volume and pause are global, like the listener's hearing itself.
#pragma once

#include <functional>

#include "engine/core/Component.h"

namespace eng {

class SceneObject;

class AudioListener : public Component {
public:
    // Master volume of everything heard, >= 0 (1 = unchanged).
    static void SetVolume(float v);
    static float Volume();
    // Pauses every playing sound; they resume where they were. Sounds started while paused
    // wait too.
    static void SetPause(bool paused);
    static bool IsPaused();
    // Tells the audio system which object holds the camera that is drawing (the renderer or the
    // game sets this once); empty: no preference.
    static void SetActiveCameraQuery(std::function<SceneObject*()> query);
    static SceneObject* ActiveCameraObject();

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace eng
