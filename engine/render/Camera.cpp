/*
 * Registers cameras with the render system and does the maths between world, viewport and screen.
 * The projection functions all build on viewMatrix and projectionMatrix, and the ray functions
 * invert the same product, so a point and its ray agree. Viewport coordinates run from 0 to 1
 * within the camera's rect; screen coordinates add the rect's offset in pixels of the whole
 * target. Nothing here is cached: each call reads the transform and fields as they are.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace eng {

ENG_ENUM(ClearFlags, "Color", "Depth", "Nothing");

namespace {
// Camera-space canvases name the object that holds their camera.
const bool kResolver = [] {
    // Runs once during static initialisation. A null object or one without a camera gives false
    // and leaves out untouched.
    SetCameraResolver([](const SceneObject* o, CameraParams& out) {
        Camera* c = o ? o->GetComponent<Camera>() : nullptr;
        if (!c) return false;
        out = c->params();
        return true;
    });
    return true;
}();
}  // namespace

ENG_REGISTER(Camera) {
    r.field("fieldOfView", &Camera::fieldOfView);
    r.field("nearClipPlane", &Camera::nearClipPlane);
    r.field("farClipPlane", &Camera::farClipPlane);
    r.field("clearFlags", &Camera::clearFlags);
    r.field("backgroundColor", &Camera::backgroundColor);
    r.field("cullingMask", &Camera::cullingMask);
    r.field("depth", &Camera::depth);
    r.field("rect", &Camera::rect);
    r.method("Render", &Camera::Render);
}

void Camera::OnEnable() { RenderSystem::of(world()).add(this); }
// Looks the system up without requiring it, so a camera can be switched off in a world that has no
// render system.
void Camera::OnDisable() {
    if (auto* rs = world().findSystem<RenderSystem>()) rs->remove(this);
}

Camera* Camera::main() {
    World* w = World::currentOrNull();
    if (!w) return nullptr;
    // The first by depth, without building the list (asked every frame).
    Camera* best = nullptr;
    // The strict comparison keeps the earlier camera in the list when two have the same depth.
    for (const auto& r : RenderSystem::of(*w).cameras())
        if (Camera* c = r.get();
            c && c->isActiveAndEnabled() && c->object()->CompareTag("MainCamera") && (!best || c->depth < best->depth))
            best = c;
    return best;
}

void Camera::Render() { RenderSystem::of(world()).renderNow(*this); }

glm::vec2 Camera::targetSize() const {
    if (targetTexture) return {targetTexture->width, targetTexture->height};
    const DisplaySettings& d = RenderSystem::of(world()).display;
    return {d.width, d.height};
}

glm::vec2 Camera::pixelSize() const {
    glm::vec2 s = targetSize() * glm::vec2(rect.z, rect.w);
    // At least one pixel each way, which keeps aspect() from dividing by zero when the rect or the
    // target is empty.
    return glm::max(s, glm::vec2(1));
}

float Camera::aspect() const {
    glm::vec2 s = pixelSize();
    return s.x / s.y;
}

glm::mat4 Camera::viewMatrix() const {
    // Our objects look along +Z; GL's view looks along -Z, so the view flips Z.
    Transform* t = transform();
    glm::mat4 camToWorld = glm::translate(glm::mat4(1), t->position()) * glm::mat4_cast(t->rotation());
    return glm::scale(glm::mat4(1), glm::vec3(1, 1, -1)) * glm::inverse(camToWorld);
}

glm::mat4 Camera::projectionMatrix() const {
    float fov = glm::clamp(fieldOfView, 0.01f, 179.0f);
    // The near plane is settled first because the far limit is derived from it: near 0.3 with far
    // 0.1 gives a far plane of 0.3003, so the two never meet and the matrix stays invertible.
    float n = std::max(nearClipPlane, 1e-4f);
    float f = std::max(farClipPlane, n * 1.001f);
    return glm::perspective(glm::radians(fov), aspect(), n, f);
}

CameraParams Camera::params() const {
    CameraParams p;
    p.position = transform()->position();
    p.rotation = transform()->rotation();
    p.fieldOfView = fieldOfView;
    p.nearClip = nearClipPlane;
    p.farClip = farClipPlane;
    p.screenSize = pixelSize();
    return p;
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& p) const {
    glm::vec4 clip = projectionMatrix() * viewMatrix() * glm::vec4(p, 1);
    // Points level with the camera have a w near zero; a tiny value takes its place, giving huge
    // coordinates instead of infinities.
    float w = std::abs(clip.w) < 1e-12f ? 1e-12f : clip.w;
    glm::vec2 ndc = glm::vec2(clip) / w;
    // z is the distance along the forward axis in metres, not the depth from the projection. It is
    // negative behind the camera, where x and y come out mirrored.
    float z = glm::dot(p - transform()->position(), transform()->forward());
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& p) const {
    glm::vec3 v = WorldToViewportPoint(p);
    glm::vec2 origin = targetSize() * glm::vec2(rect.x, rect.y);
    glm::vec2 s = origin + glm::vec2(v) * pixelSize();
    return {s.x, s.y, v.z};
}

// Takes the same pixel back from the near plane (-1) and the far plane (1) to the world, divides
// each by its w, and aims from the first to the second.
Ray Camera::ViewportPointToRay(const glm::vec2& vp) const {
    glm::mat4 inv = glm::inverse(projectionMatrix() * viewMatrix());
    glm::vec2 ndc = vp * 2.0f - 1.0f;
    glm::vec4 a = inv * glm::vec4(ndc, -1, 1);
    glm::vec4 b = inv * glm::vec4(ndc, 1, 1);
    glm::vec3 pa = glm::vec3(a) / a.w, pb = glm::vec3(b) / b.w;
    return {pa, glm::normalize(pb - pa)};
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    glm::vec2 origin = targetSize() * glm::vec2(rect.x, rect.y);
    return ViewportPointToRay((screen - origin) / pixelSize());
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    Ray r = ScreenPointToRay(glm::vec2(screen));
    // The ray starts on the near plane; z counts from the camera along its forward axis.
    glm::vec3 fwd = transform()->forward();
    float along = glm::dot(r.direction, fwd);
    glm::vec3 camPos = transform()->position();
    if (std::abs(along) < 1e-6f) return camPos;
    // Solves for the depth along the forward axis, not along the ray. With a ray that starts 0.3
    // ahead and leans 60 degrees off the axis (along = 0.5), a z of 10 gives t = 9.7 / 0.5 = 19.4.
    float t = (screen.z - glm::dot(r.origin - camPos, fwd)) / along;
    return r.origin + r.direction * t;
}

}  // namespace eng
