// An on-off switch (settings such as sound on, vibration on): a click flips it, and its graphic
// (a check mark or a knob) shows while it is on.
//
//     toggle->onValueChanged.AddListener([](const eng::Value& v) { SetMusic(v.asBool()); });
#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace eng {

class Toggle : public Selectable {
public:
    Ref<Graphic> graphic;  // switched on while the toggle is on; none: nothing to show
    Event onValueChanged;  // raised with the new state (bool)

    bool isOn() const { return isOn_; }
    // Raises onValueChanged only when the state changes.
    void setIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    PointerEventMask handledPointerEvents() const override;
    void OnPointerClick(const PointerEventData& e) override;

    bool isOn_ = true;  // scene field "isOn"

private:
    void Start() override;
    void set(bool on, bool notify);
};

}  // namespace eng
