/*
 * Edits one line of text from typed characters and reports the changes. Update feeds the frame's
 * input to Append while the field is focused, and Append and the setters change the text through
 * set, which applies the limit, refreshes the display and then raises the event. Focus and the
 * UISystem's selection follow each other, so both focus methods change focused_ first and a nested
 * call returns at once.
 */
#include "engine/ui/InputField.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/UISystem.h"

namespace eng {

ENG_REGISTER(InputField) {
    r.base<Selectable>();
    r.field("characterLimit", &InputField::characterLimit);
    r.field("textComponent", &InputField::textComponent);
    r.field("placeholder", &InputField::placeholder);
    r.field("readOnly", &InputField::readOnly);
    r.field("onValueChanged", &InputField::onValueChanged);
    r.field("onEndEdit", &InputField::onEndEdit);
    // Registered as the bare member, without the limit; Start applies that later.
    r.field("text", &InputField::text_);
    r.method("SetText", &InputField::setText);
    r.method("ActivateInputField", &InputField::ActivateInputField);
    r.method("DeactivateInputField", &InputField::DeactivateInputField);
}

namespace {
std::string cut(const std::string& t, int limit) {
    if (limit <= 0) return t;
    // Counts code points, so a multi-byte character is never split: "añbc" with a limit of 3
    // becomes "añb".
    std::u32string c = DecodeUtf8(t);
    if (c.size() <= static_cast<size_t>(limit)) return t;
    c.resize(static_cast<size_t>(limit));
    return EncodeUtf8(c);
}
}  // namespace

void InputField::Start() {
    text_ = cut(text_, characterLimit);
    refresh();
}

void InputField::set(std::string t, bool notify) {
    // Cut before comparing: with a limit of 3, setting "abcd" over "abc" changes nothing and
    // raises no event.
    t = cut(t, characterLimit);
    if (t == text_) return;
    text_ = std::move(t);
    // Comes before the event, so listeners find the display already up to date.
    refresh();
    if (notify) onValueChanged.Invoke(Value(text_));
}

void InputField::setText(const std::string& t) { set(t, true); }
void InputField::SetTextWithoutNotify(const std::string& t) { set(t, false); }

void InputField::refresh() {
    if (textComponent) textComponent->text = text_;
    if (placeholder) placeholder->setEnabled(text_.empty());
}

void InputField::Append(const std::string& utf8) {
    if (readOnly) return;
    for (char32_t c : DecodeUtf8(utf8)) {
        if (c == U'\b') {
            std::u32string cur = DecodeUtf8(text_);
            if (cur.empty()) continue;
            cur.pop_back();
            set(EncodeUtf8(cur), true);
            continue;
        }
        // A line break ends the edit and drops the rest: of "ab\ncd" only "ab" is added.
        if (c == U'\n' || c == U'\r') {
            DeactivateInputField();
            return;
        }
        // Must follow the tests above, since backspace and line breaks are control characters too.
        if (c < 0x20 || c == 0x7f) continue;
        std::u32string cur = DecodeUtf8(text_);
        // Skips the character instead of stopping, because a later backspace can make room: "x\by"
        // typed into a full "abc" gives "aby".
        if (characterLimit > 0 && cur.size() >= static_cast<size_t>(characterLimit)) continue;
        if (onValidateInput) {
            c = onValidateInput(text_, static_cast<int>(cur.size()), c);
            if (c == 0) continue;
        }
        set(text_ + EncodeUtf8(c), true);
    }
}

void InputField::Update() {
    if (!focused_) return;
    InputState& in = world().input();
    if (!in.inputString().empty()) Append(in.inputString());
    // Focus is tested again because Append may just have ended the edit.
    if (focused_ && in.GetKeyDown("backspace")) Append("\b");
    if (focused_ && (in.GetKeyDown("return") || in.GetKeyDown("keypad enter"))) DeactivateInputField();
}

void InputField::ActivateInputField() {
    if (focused_ || !IsInteractable() || !isActiveAndEnabled()) return;
    focused_ = true;
    UISystem& ui = world().system<UISystem>();
    if (ui.currentSelectedGameObject() != object()) ui.SetSelectedGameObject(object());
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    focused_ = false;
    onEndEdit.Invoke(Value(text_));
    // Deselects only if this object is still selected, so a selection that has moved elsewhere is
    // kept.
    if (UISystem* ui = world().findSystem<UISystem>())
        if (ui->currentSelectedGameObject() == object()) ui->SetSelectedGameObject(nullptr);
}

PointerEventMask InputField::handledPointerEvents() const {
    return Selectable::handledPointerEvents() | MaskOf(PointerEventType::PointerClick);
}

void InputField::OnPointerClick(const PointerEventData& e) {
    if (!e.used) ActivateInputField();
}

void InputField::OnSelect() { ActivateInputField(); }
void InputField::OnDeselect() { DeactivateInputField(); }

void InputField::OnDisable() {
    // Disabling a focused field ends its edit, so onEndEdit is raised here too.
    DeactivateInputField();
    Selectable::OnDisable();
}

}  // namespace eng
