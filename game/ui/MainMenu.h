// Plain menu hooks for buttons: quality levels, quitting, and an immediate load by build index.
#pragma once

#include "engine/core/Component.h"

class MainMenu : public eng::Component {
public:
    int level = 0;  // build index loaded by startGame

    void LowQuality() { Calidad(0); }
    void MediumQuality() { Calidad(1); }
    void UltraQuality() { Calidad(2); }
    void exitGame();
    void startGame();

private:
    void Calidad(int nivel);
};
