// A one-line text entry box. While focused (selected by a click or ActivateInputField) it
// takes the frame's typed text (InputState::inputString), "backspace" deletes the last
// character and "return" ends the edit. Characters, not bytes, count against the limit.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace eng {

class InputField : public Selectable {
public:
    int characterLimit = 0;  // 0: no limit
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;  // shown while the text is empty
    bool readOnly = false;
    Event onValueChanged;  // raised with the new text
    Event onEndEdit;       // raised with the text when editing ends
    // Called for each typed character with the current text and the insertion index (in
    // characters); returns the character to insert, or 0 to refuse it.
    std::function<char32_t(const std::string& text, int index, char32_t added)> onValidateInput;

    const std::string& text() const { return text_; }
    // Cut to characterLimit; raises onValueChanged when it changes. Not validated.
    void setText(const std::string& t);
    void SetTextWithoutNotify(const std::string& t);
    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();
    // Types the characters as if entered from the keyboard (validation and limit apply).
    void Append(const std::string& utf8);

    PointerEventMask handledPointerEvents() const override;
    void OnPointerClick(const PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;

    std::string text_;  // scene field "text"

private:
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void set(std::string t, bool notify);
    void refresh();
    bool focused_ = false;
};

}  // namespace eng
