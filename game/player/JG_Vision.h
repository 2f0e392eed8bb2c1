// The player's sight: the interactable in view.
#pragma once

#include "engine/core/Component.h"
#include "game/interaction/IT_Interactivo.h"
class JG_Vision : public eng::Component {
public:
    eng::Ref<IT_Interactivo> ElementoEnVista;  // none when nothing is in view
};
