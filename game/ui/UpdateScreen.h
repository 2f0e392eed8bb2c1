// The new-version screen: the button to go on without updating appears after 5 s; two buttons
// open outside pages (their addresses are the project settings makerPageUrl and gamePageUrl).
#pragma once

#include "engine/core/Component.h"

class UpdateScreen : public eng::Component {
public:
    static constexpr double kSegundosBotonLuego = 5.0;

    eng::Ref<eng::SceneObject> textLater;

    void BrenmorStd();    // the maker's page of its games
    void GameSitePage();  // the game's page on a game-hosting site
    eng::Routine waitAppear();

private:
    void Start() override { StartRoutine(waitAppear()); }
    void AbrirPagina(const char* ajuste);
};
