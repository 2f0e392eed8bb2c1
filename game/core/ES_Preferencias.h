// Preference keys and scene names shared by several parts of the game (docs/preferences.md).
#pragma once

struct ES_Preferencias {
    static constexpr const char* NivelDificultad = "game.difficultyLevel";  // 0 practice .. 5 impossible
    static constexpr const char* SegundoEnemigoSuelto = "game.secondEnemyLoose";
    static constexpr const char* RegresoSotano = "game.cellarReturn";
};

struct ES_Escenas {
    static constexpr const char* Intro = "Intro";
    static constexpr const char* Menu = "Menu";
    static constexpr const char* Juego = "Game";
    static constexpr const char* Sotano = "Cellar";
    static constexpr const char* Final = "Ending";
    static constexpr const char* DespuesDelFinal = "AfterEnding";
};
