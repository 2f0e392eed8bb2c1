// A mirror of the second chapter.
#pragma once

#include "game/interaction/IT_Interactivo.h"
#include "game/puzzles/PZ_2_Cruz.h"
class PZ_2_Espejo : public IT_Interactivo {
public:
    eng::Ref<PZ_2_Cruz> cruz;  // this mirror's own cross
    bool _lanzado = false;     // this mirror has been thrown
};
