// Frees and locks the desktop pointer around pauses and menus.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "game/player/FP_Input.h"

class lockcusorState : public eng::Component {
public:
    bool lockcurs = false;
    eng::Ref<FP_Input> input;
    bool paused = false;
    std::string teclaPausa = "escape";  // the pause panel's key

    void lockCursos();
    void UnlockCursos();

private:
    void Start() override;
    void Update() override;
    bool escritorio() const { return !input || !input->UseMobileInput; }
};
