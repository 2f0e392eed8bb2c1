/*
 * Moves its object toward an anchor by blending position and rotation with the same fraction every
 * frame. One flag per anchor says whether that glide is running, and Update clears it on arrival.
 */
#include "game/ui/MenuCameraTransform.h"

#include <algorithm>
#include <glm/gtx/norm.hpp>

namespace {
// Compared with a squared distance, so arrival means closer than 0.00001 m.
constexpr float kLlegada = 1e-10f;  // squared metres
}

void MenuCameraTransform::Deslizar(const eng::Transform& ancla) {
    // Each step starts from the current pose, so the way left shrinks by a constant ratio: at
    // 0.25, 8 m become 6, then 4.5. At 0 nothing moves, and at 1 the anchor is reached in one
    // frame.
    const float f = std::clamp(time_, 0.0f, 1.0f);
    eng::Transform* t = transform();
    t->setPosition(glm::mix(t->position(), ancla.position(), f));
    t->setRotation(glm::slerp(t->rotation(), ancla.rotation(), f));
}

void MenuCameraTransform::Update() {
    if (startTransform && transforming) Deslizar(*transforming);
    if (startTransformback && transformingBack) Deslizar(*transformingBack);
    const glm::vec3 p = transform()->position();
    // Only the position is tested; arriving there ends the turning as well.
    if (transforming && glm::distance2(p, transforming->position()) < kLlegada) startTransform = false;
    if (transformingBack && glm::distance2(p, transformingBack->position()) < kLlegada) startTransformback = false;
}

eng::Routine MenuCameraTransform::startTrans() {
    co_await eng::WaitSeconds(waitTimer);
    startTransform = true;
}

ENG_REGISTER(MenuCameraTransform) {
    r.field("transforming", &MenuCameraTransform::transforming);
    r.field("transformingBack", &MenuCameraTransform::transformingBack);
    r.field("startTransform", &MenuCameraTransform::startTransform);
    r.field("startTransformback", &MenuCameraTransform::startTransformback);
    r.field("cameraAnimator", &MenuCameraTransform::cameraAnimator);
    r.field("time_", &MenuCameraTransform::time_);
    r.field("waitTimer", &MenuCameraTransform::waitTimer);
    r.method("StartTrandrp", &MenuCameraTransform::StartTrandrp);
    r.method("StartTrandrpBack", &MenuCameraTransform::StartTrandrpBack);
    r.method("startTrans", &MenuCameraTransform::startTrans);
}
