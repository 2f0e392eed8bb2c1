/*
 * Keeps an on-off state and its graphic in step: clicks, scripted changes and the first Start all
 * go through set, which alone decides whether listeners hear of it.
 */
#include "engine/ui/Toggle.h"

namespace eng {

ENG_REGISTER(Toggle) {
    r.base<Selectable>();
    r.field("graphic", &Toggle::graphic);
    r.field("onValueChanged", &Toggle::onValueChanged);
    r.field("isOn", &Toggle::isOn_);
    r.method("SetIsOn", &Toggle::setIsOn);
}

// The graphic matches the state before the first frame shows it.
void Toggle::Start() { set(isOn_, false); }

void Toggle::set(bool on, bool notify) {
    // Compared before isOn_ is overwritten. The graphic is updated even without a change, which
    // Start relies on.
    bool changed = on != isOn_;
    isOn_ = on;
    if (graphic) graphic->setEnabled(on);
    if (changed && notify) onValueChanged.Invoke(Value(on));
}

void Toggle::setIsOn(bool on) { set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { set(on, false); }

PointerEventMask Toggle::handledPointerEvents() const {
    return Selectable::handledPointerEvents() | MaskOf(PointerEventType::PointerClick);
}

void Toggle::OnPointerClick(const PointerEventData& e) {
    if (e.used || !IsInteractable() || !isActiveAndEnabled()) return;
    setIsOn(!isOn_);
}

}  // namespace eng
