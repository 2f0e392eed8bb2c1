#include "game/core/ES_Probabilidades.h"

#include "engine/core/Random.h"

int ES_Probabilidades::GenerarIndex(const std::vector<float>& probabilidades) {
    float suma = 0;
    for (float p : probabilidades) suma += p;
    // Both ends included: a leading zero weight is chosen only on a draw of exactly 0.
    float r = eng::Random::Range(0.0f, suma);
    float acumulado = 0;
    for (size_t i = 0; i < probabilidades.size(); ++i) {
        acumulado += probabilidades[i];
        if (r <= acumulado) return static_cast<int>(i);
    }
    return -1;
}
