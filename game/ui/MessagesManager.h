// The second stack's message box: shows one text and hides itself 5 s after the last one.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace eng {
class Text;
}

class MessagesManager : public eng::Component {
public:
    static eng::Ref<MessagesManager> instance;
    static constexpr float kShownFor = 5;  // seconds

    eng::Ref<eng::Text> label;
    eng::Ref<eng::SceneObject> msgContent;  // the box

    void ShowMessage(std::string text);
    void HideMessage();

private:
    void Awake() override { instance = this; }
};
