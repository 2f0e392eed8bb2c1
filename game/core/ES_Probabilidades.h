// Weighted index draws (the reward chest).
#pragma once

#include <vector>

struct ES_Probabilidades {
    // Index drawn with probability proportional to its weight; -1 for an empty list, or when no
    // index qualifies (weights that are NaN or negative).
    static int GenerarIndex(const std::vector<float>& probabilidades);
};
