// A viewport that shows part of a larger content box, scrolled by dragging or by scroll bars.
#pragma once

#include "engine/core/Event.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace eng {

enum class ScrollMovementType { Unrestricted, Clamped };

class ScrollRect : public Component, public PointerHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // none: its own box
    bool horizontal = true, vertical = true;
    ScrollMovementType movementType = ScrollMovementType::Clamped;
    float scrollSensitivity = 1;  // canvas units per wheel step
    Ref<Scrollbar> horizontalScrollbar, verticalScrollbar;
    Event onValueChanged;  // raised when the content moves (read normalizedPosition)

    // 0 shows the left/bottom edge of the content, 1 the right/top edge. A content no larger
    // than the viewport reads 0 on that axis and cannot move.
    glm::vec2 normalizedPosition() const;
    void setNormalizedPosition(glm::vec2 p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void setHorizontalNormalizedPosition(float v);
    void setVerticalNormalizedPosition(float v);

    PointerEventMask handledPointerEvents() const override;
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;
    void OnScroll(const PointerEventData& e) override;

private:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    RectTransform* view() const;
    // Content and viewport bounds in the viewport's local space.
    void bounds(UIRect& contentBox, UIRect& viewBox) const;
    void moveContent(glm::vec2 canvasDelta);
    void syncScrollbars();
    void hookScrollbars();
    void unhookScrollbars();
    bool dragging_ = false;
    int dragPointer_ = 0;
    glm::vec2 lastNormalized_{-1};
    Ref<Scrollbar> hookedH_, hookedV_;
    int hListener_ = 0, vListener_ = 0;
    bool syncing_ = false;
};

}  // namespace eng
