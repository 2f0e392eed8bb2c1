// Controls that take pointer interaction: the common base (interactable flag, colour
// transition, selection) and the button.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace eng {

enum class SelectionTransition { None, ColorTint };
enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

struct ColorBlock {
    glm::vec4 normalColor{1, 1, 1, 1};
    glm::vec4 highlightedColor{0.96f, 0.96f, 0.96f, 1};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1};
    glm::vec4 selectedColor{0.96f, 0.96f, 0.96f, 1};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
};

class Selectable : public Component, public PointerHandler {
public:
    bool interactable = true;
    SelectionTransition transition = SelectionTransition::ColorTint;
    ColorBlock colors;
    Ref<Graphic> targetGraphic;  // none: the Graphic on the same object

    // interactable, and no CanvasGroup above refuses interaction.
    bool IsInteractable() const;
    SelectionState currentState() const;
    // Makes this the UISystem's selected object.
    void Select();

    PointerEventMask handledPointerEvents() const override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerEnter(const PointerEventData& e) override;
    void OnPointerExit(const PointerEventData& e) override;

    // Called by the UISystem when the selection changes.
    virtual void OnSelect() {}
    virtual void OnDeselect() {}

protected:
    Graphic* graphic() const;
    void applyTransition();
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    int hoveredBy_ = 0;  // pointers over it
    int pressedBy_ = 0;  // pointers holding it down
};

class Button : public Selectable {
public:
    Event onClick;

    PointerEventMask handledPointerEvents() const override;
    void OnPointerClick(const PointerEventData& e) override;
    // Clicks it from code (when interactable).
    void Press();
};

}  // namespace eng
