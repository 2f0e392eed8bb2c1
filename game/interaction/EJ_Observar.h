// Taking an object close to the eyes to look at it (examining).
#pragma once

#include "game/interaction/IT_Interactivo.h"

class EJ_Observar : public IT_Interactivo {
public:
    float distancia = 0;  // added to the distance in front of the camera
};
