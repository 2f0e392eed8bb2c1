// Sliders and scroll bars: a value moved by pressing and dragging along a direction.
#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace eng {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
public:
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect;    // stretched from the start to the value
    Ref<RectTransform> handleRect;  // placed at the value; its parent is the sliding area
    Event onValueChanged;           // raised with the new value (float)

    float value() const { return value_; }
    // Clamped (and rounded for wholeNumbers); raises onValueChanged only when it changes.
    void setValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void setNormalizedValue(float t);

    PointerEventMask handledPointerEvents() const override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnBeginDrag(const PointerEventData&) override {}
    void OnDrag(const PointerEventData& e) override;

    float value_ = 0;  // scene field "value"

private:
    void Awake() override;
    void LateUpdate() override;
    void set(float v, bool notify);
    void updateVisuals();
    void moveTo(glm::vec2 screen);
    RectTransform* area() const;
    glm::vec2 offset_{0};  // press point relative to the handle centre, when pressed on it
};

class Scrollbar : public Selectable {
public:
    SliderDirection direction = SliderDirection::LeftToRight;
    float size = 0.2f;           // [0, 1]: the handle's share of the sliding area
    int numberOfSteps = 0;       // 0 or 1: continuous
    Ref<RectTransform> handleRect;
    Event onValueChanged;        // raised with the new value (float)

    float value() const { return value_; }
    void setValue(float v);  // clamped to [0, 1]; raises onValueChanged only when it changes
    void SetValueWithoutNotify(float v);
    void setSize(float s);

    PointerEventMask handledPointerEvents() const override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;

    float value_ = 0;  // scene field "value"

private:
    void Awake() override;
    void LateUpdate() override;
    void set(float v, bool notify);
    void updateVisuals();
    RectTransform* area() const;
    bool draggingHandle_ = false;
    glm::vec2 offset_{0};
};

}  // namespace eng
