// The menu camera gliding to one of two anchors: each frame it covers a fixed share (time_) of
// the way left, whatever the frame's length, and stops once it sits on the anchor.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

class MenuCameraTransform : public eng::Component {
public:
    eng::Ref<eng::Transform> transforming;      // first anchor
    eng::Ref<eng::Transform> transformingBack;  // second anchor
    bool startTransform = false;
    bool startTransformback = false;
    eng::Ref<eng::Animator> cameraAnimator;
    float time_ = 0;      // share of the way left covered per frame, clamped to [0, 1]
    float waitTimer = 0;  // seconds, for startTrans

    void StartTrandrp() {
        startTransform = true;
        startTransformback = false;
    }
    void StartTrandrpBack() {
        startTransformback = true;
        startTransform = false;
    }
    eng::Routine startTrans();

private:
    void Update() override;
    void Deslizar(const eng::Transform& ancla);
};
