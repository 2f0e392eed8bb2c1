// Screen, rectangle and camera math shared by the UI and the renderer.
//
// Screen points are pixels with the origin at the bottom left. Cameras look along their +Z
// (forward), +Y up, +X right; the field of view is vertical, in degrees.
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

class RectTransform;
class SceneObject;

// An axis-aligned rectangle: x, y is the minimum corner.
struct UIRect {
    float x = 0, y = 0, width = 0, height = 0;

    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {x + width, y + height}; }
    glm::vec2 size() const { return {width, height}; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges included.
    bool contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    // Empty when they do not overlap.
    UIRect intersect(const UIRect& o) const;
    bool operator==(const UIRect&) const = default;
};

struct CameraParams {
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
    float fieldOfView = 60;  // vertical, degrees
    float nearClip = 0.3f, farClip = 1000;
    glm::vec2 screenSize{1280, 720};
    bool orthographic = false;
    float orthographicSize = 5;  // half the vertical extent in metres
};

struct Ray {
    glm::vec3 origin{0};
    glm::vec3 direction{0, 0, 1};  // unit length
};

// x, y in screen pixels; z the distance in front of the camera along its forward axis
// (negative behind it, where x and y are mirrored and should not be used).
glm::vec3 WorldToScreenPoint(const CameraParams& cam, const glm::vec3& world);
// The point at distance z in front of the camera under screen point (x, y).
glm::vec3 ScreenToWorldPoint(const CameraParams& cam, const glm::vec3& screen);
// From the near plane through the screen point.
Ray ScreenPointToRay(const CameraParams& cam, glm::vec2 screen);
// Column-major OpenGL-style matrices for the renderer (view looks down -Z in GL terms).
glm::mat4 CameraViewMatrix(const CameraParams& cam);
glm::mat4 CameraProjectionMatrix(const CameraParams& cam);

// The renderer tells the UI how to read a camera object (a camera-space canvas's worldCamera):
// the function fills the parameters and returns false when the object has no camera.
using CameraResolver = std::function<bool(const SceneObject* cameraObject, CameraParams& out)>;
void SetCameraResolver(CameraResolver r);
bool ResolveCamera(const SceneObject* cameraObject, CameraParams& out);

// The screen point in the rectangle's local space (its pivot at the origin, canvas units).
// Camera-space canvases fill the view, so they map like overlays. False when the point cannot
// be mapped (a box scaled to nothing).
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screen, glm::vec2& local);
// The world point under the screen point on the rectangle's plane: screen pixels with z = 0
// for overlay canvases, the canvas plane in front of its camera for camera-space canvases.
bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, glm::vec2 screen, glm::vec3& world);
bool RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screen);

}  // namespace eng
