// The remote-controlled toy vehicle. Driving comes with the vehicle itself; until then nothing
// sets Usando, so DejarDeManejar has nothing to undo.
#pragma once

#include "game/interaction/IT_Interactivo.h"
class DR_Dron : public IT_Interactivo {
public:
    bool Usando = false;  // being driven
    void DejarDeManejar() {}
};
