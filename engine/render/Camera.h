// Cameras: a view of the world drawn into the camera's own picture, then composed onto the
// screen in ascending depth (or into targetTexture). Usable without a GL context: the game reads
// and sets the fields, projects points and casts rays headless too; only drawing needs GL.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>

#include "engine/core/Component.h"
#include "engine/ui/Texture.h"
#include "engine/ui/UIMath.h"

namespace eng {

// Colour: clear to backgroundColor; Depth: keep what cameras below show, draw over it;
// Nothing: keep this camera's last picture and draw over it.
enum class ClearFlags { Color, Depth, Nothing };

class Camera : public Component {
public:
    float fieldOfView = 60;       // vertical, degrees, (0, 180)
    float nearClipPlane = 0.3f;   // metres, > 0
    float farClipPlane = 1000;    // metres, > near; also the render distance
    ClearFlags clearFlags = ClearFlags::Color;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    std::uint32_t cullingMask = 0xFFFFFFFFu;  // bit i: layer i is drawn
    float depth = 0;                           // lower first
    glm::vec4 rect{0, 0, 1, 1};                // viewport x, y, width, height in 0..1 of the screen
    std::shared_ptr<RenderTexture> targetTexture;  // null: the screen; set in code

    // The first enabled camera tagged "MainCamera" in the current world, or nullptr.
    static Camera* main();

    // Draws this camera now (also when switched off) into its picture and targetTexture.
    // Needs the renderer's GL context; without one it does nothing.
    void Render();

    // Size in pixels of what this camera draws into (its rect of the screen, or targetTexture).
    glm::vec2 pixelSize() const;
    float aspect() const;
    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix() const;
    // The same view for the UI's math (camera-space canvases).
    CameraParams params() const;
    // x, y in pixels from the bottom left of the screen (of the target texture when set),
    // z in metres in front of the camera (negative behind).
    glm::vec3 WorldToScreenPoint(const glm::vec3& p) const;
    glm::vec3 WorldToViewportPoint(const glm::vec3& p) const;
    // z: distance in front of the camera.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    // From the camera's near plane through the pixel; direction has length 1.
    Ray ScreenPointToRay(const glm::vec2& screen) const;
    Ray ViewportPointToRay(const glm::vec2& viewport) const;

private:
    void OnEnable() override;
    void OnDisable() override;
    glm::vec2 targetSize() const;
};

}  // namespace eng
