// Base of the pickable items.
#pragma once

#include <string>

#include "game/interaction/IT_Interactivo.h"

class IT_Recogible : public IT_Interactivo {
public:
    // The one text that means none wherever a text is cleared or a name is absent.
    static inline const std::string TextoVacio;
};
