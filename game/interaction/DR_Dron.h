// The remote-controlled toy vehicle.
#pragma once

#include "game/interaction/IT_Interactivo.h"
class DR_Dron : public IT_Interactivo {
public:
};
