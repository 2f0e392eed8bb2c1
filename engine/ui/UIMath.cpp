/*
 * Converts between world, screen and rectangle space. Camera conversions go through camera-local
 * space, where z is the distance ahead, and normalised coordinates from -1 to 1. Rectangle
 * conversions invert the box's local-to-screen matrix, and the world variant adds a camera lookup
 * through a resolver that has to be set beforehand; without one it returns plain screen pixels.
 */
#include "engine/ui/UIMath.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace eng {

// {0, 0, 10, 10} and {6, 4, 10, 10} meet in {6, 4, 4, 6}. Without an overlap the size is set to
// zero, so width and height do not go negative.
UIRect UIRect::intersect(const UIRect& o) const {
    float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    float x1 = std::min(x + width, o.x + o.width), y1 = std::min(y + height, o.y + o.height);
    if (x1 < x0 || y1 < y0) return {x0, y0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

namespace {
// A screen of no height counts as square, which avoids a division by zero.
float aspectOf(const CameraParams& c) { return c.screenSize.y > 0 ? c.screenSize.x / c.screenSize.y : 1.0f; }
// Half the visible height at distance 1: about 0.577 for 60 degrees. The clamp keeps the tangent
// finite and above zero.
float tanHalf(const CameraParams& c) { return std::tan(glm::radians(std::clamp(c.fieldOfView, 0.01f, 179.0f)) * 0.5f); }

// A local static is built on first use, so setting a resolver during static initialisation also
// works.
CameraResolver& resolver() {
    static CameraResolver r;
    return r;
}
}  // namespace

// With the default camera at the origin, the point (0, 1, 2) has ndc.y = 1 / (2 * 0.577) = 0.866,
// which lands near (640, 672) with z = 2.
glm::vec3 WorldToScreenPoint(const CameraParams& cam, const glm::vec3& world) {
    glm::vec3 local = glm::inverse(cam.rotation) * (world - cam.position);
    glm::vec2 ndc;
    if (cam.orthographic) {
        float h = std::max(cam.orthographicSize, 1e-6f);
        ndc = {local.x / (h * aspectOf(cam)), local.y / h};
    } else {
        // A point on the camera plane has no projection; keep it finite and far off-screen.
        float z = std::abs(local.z) < 1e-6f ? (local.z < 0 ? -1e-6f : 1e-6f) : local.z;
        float t = tanHalf(cam);
        ndc = {local.x / (z * t * aspectOf(cam)), local.y / (z * t)};
    }
    glm::vec2 s = (ndc * 0.5f + 0.5f) * cam.screenSize;
    return {s.x, s.y, local.z};
}

// Inverse of WorldToScreenPoint for points ahead of the camera. In perspective the offset grows
// with z: the screen centre at z = 10 is 10 units straight ahead, and at z = 0 every pixel gives
// the camera position.
glm::vec3 ScreenToWorldPoint(const CameraParams& cam, const glm::vec3& screen) {
    // At least one pixel each way, so the division is defined before a window size is known.
    glm::vec2 size = glm::max(cam.screenSize, glm::vec2(1));
    glm::vec2 ndc = glm::vec2(screen) / size * 2.0f - 1.0f;
    glm::vec3 local;
    if (cam.orthographic) {
        local = {ndc.x * cam.orthographicSize * aspectOf(cam), ndc.y * cam.orthographicSize, screen.z};
    } else {
        float t = tanHalf(cam);
        local = {ndc.x * t * aspectOf(cam) * screen.z, ndc.y * t * screen.z, screen.z};
    }
    return cam.position + cam.rotation * local;
}

Ray ScreenPointToRay(const CameraParams& cam, glm::vec2 screen) {
    Ray r;
    r.origin = ScreenToWorldPoint(cam, {screen.x, screen.y, cam.nearClip});
    if (cam.orthographic) {
        // Orthographic rays are parallel; only their origin depends on the pixel.
        r.direction = glm::normalize(cam.rotation * glm::vec3(0, 0, 1));
    } else {
        glm::vec2 size = glm::max(cam.screenSize, glm::vec2(1));
        glm::vec2 ndc = screen / size * 2.0f - 1.0f;
        float t = tanHalf(cam);
        r.direction = glm::normalize(cam.rotation * glm::vec3(ndc.x * t * aspectOf(cam), ndc.y * t, 1));
    }
    return r;
}

glm::mat4 CameraViewMatrix(const CameraParams& cam) {
    glm::mat4 world = glm::translate(glm::mat4(1), cam.position) * glm::mat4_cast(cam.rotation);
    // Our cameras look along +Z; GL view space looks along -Z.
    return glm::scale(glm::mat4(1), glm::vec3(1, 1, -1)) * glm::inverse(world);
}

glm::mat4 CameraProjectionMatrix(const CameraParams& cam) {
    float a = aspectOf(cam);
    if (cam.orthographic) {
        float h = cam.orthographicSize;
        return glm::ortho(-h * a, h * a, -h, h, cam.nearClip, cam.farClip);
    }
    return glm::perspective(glm::radians(cam.fieldOfView), a, cam.nearClip, cam.farClip);
}

// Replaces the earlier resolver. An empty function turns lookups off, and ResolveCamera then
// returns false.
void SetCameraResolver(CameraResolver r) { resolver() = std::move(r); }
bool ResolveCamera(const SceneObject* cameraObject, CameraParams& out) {
    return cameraObject && resolver() && resolver()(cameraObject, out);
}

bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screen, glm::vec2& local) {
    glm::mat3 m = rect.localToScreen();
    float det = glm::determinant(m);
    // The same limit as in UISystem::Rebuild, so a box that cannot be hit cannot be mapped either.
    // local is left untouched on failure.
    if (!std::isfinite(det) || std::abs(det) < 1e-12f) return false;
    glm::vec3 p = glm::inverse(m) * glm::vec3(screen, 1);
    local = {p.x, p.y};
    return true;
}

bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, glm::vec2 screen, glm::vec3& world) {
    glm::vec2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screen, local)) return false;
    Canvas* c = rect.canvas();
    Canvas* root = c ? c->rootCanvas() : nullptr;
    if (root && root->effectiveRenderMode() == CanvasRenderMode::ScreenSpaceCamera && root->worldCamera) {
        CameraParams cam;
        if (ResolveCamera(root->worldCamera.get(), cam)) {
            // The pixel is measured against the UI's screen, so that size replaces whatever the
            // resolver filled in.
            cam.screenSize = rect.world().system<UISystem>().screenSize();
            world = ScreenToWorldPoint(cam, {screen.x, screen.y, root->planeDistance});
            return true;
        }
    }
    // Also reached by a camera-space canvas whose camera is unset or cannot be resolved.
    world = {screen.x, screen.y, 0};
    return true;
}

bool RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screen) {
    glm::vec2 local;
    return ScreenPointToLocalPointInRectangle(rect, screen, local) && rect.rect().contains(local);
}

}  // namespace eng
