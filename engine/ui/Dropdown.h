// A button that opens a list of options; picking one sets value.
//
// The list is built under the root canvas when it opens: one row per option, copied from
// "template" when given (a hidden object whose first Text child takes the option's text),
// else plain rows of itemHeight. It opens below the control when it fits there, else on the side
// with more room (upwards), and scrolls (dragged or by the wheel) when even that side is too
// short, opening with the chosen option in view: it never leaves the screen. A full-screen
// blocker behind it closes the list when the pointer goes down anywhere else.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace eng {

struct DropdownOption {
    std::string text;
    std::shared_ptr<Sprite> image;
};

class Dropdown : public Selectable {
public:
    std::vector<DropdownOption> options;
    Ref<Text> captionText;
    Ref<Image> captionImage;
    Ref<RectTransform> templateRect;  // scene field "template"
    float itemHeight = 30;            // canvas units, for rows without a template
    Event onValueChanged;             // raised with the new index (int)

    int value() const { return value_; }
    // Clamped to the options; raises onValueChanged only when it changes; refreshes the caption.
    void setValue(int v);
    void SetValueWithoutNotify(int v);
    // Shows the current option's text and image in the caption.
    void RefreshShownValue();
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();

    void Show();
    void Hide();
    bool expanded() const { return static_cast<bool>(list_); }
    // The rows of the open list, in option order (for tests and the script).
    std::vector<SceneObject*> listItems() const;

    PointerEventMask handledPointerEvents() const override;
    void OnPointerClick(const PointerEventData& e) override;

    int value_ = 0;  // scene field "value"

private:
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    Ref<SceneObject> list_, content_, blocker_;
};

}  // namespace eng
