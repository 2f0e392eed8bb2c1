// Preference keys and scene names shared by several parts of the game (docs/preferences.md).
#pragma once

struct ES_Preferencias {
    static constexpr const char* NivelDificultad = "game.difficultyLevel";  // 0 practice .. 5 impossible
    static constexpr const char* SegundoEnemigoSuelto = "game.secondEnemyLoose";
    static constexpr const char* RegresoSotano = "game.cellarReturn";
    static constexpr const char* ModoImposible = "game.impossibleUnlocked";    // 1 the impossible mode is unlocked
    static constexpr const char* LuzSecreta = "level.secretLight";             // written 0 when the light is put out
    static constexpr const char* PosicionCarrusel = "menu.carouselPosition";   // the level carousel's scroll_pos
    static constexpr const char* OpacidadBotones = "controls.buttonOpacity";   // 0..1
    static constexpr const char* ParedIntermitente = "settings.flashingWall";  // 1 the flashing wall is shown
    static constexpr const char* RespuestaControlesPC = "controls.desktopTipsAnswer";  // 1 yes, 0 no
    static constexpr const char* PanelControlesPC = "controls.desktopTipsPanelOff";    // 1 not to be shown again
    static constexpr const char* Calidad = "settings.quality";                         // preset 0, 1, 3, 4 or 5
    static constexpr const char* DistanciaDeDibujo = "settings.renderDistance";        // metres (float)
    static constexpr const char* CuentaDeEnvoltorios = "authoring.wrapCounter";        // next holder's number
};

struct ES_Escenas {
    static constexpr const char* Intro = "Intro";
    static constexpr const char* Menu = "Menu";
    static constexpr const char* Juego = "Game";
    static constexpr const char* Sotano = "Cellar";
    static constexpr const char* Final = "Ending";
    static constexpr const char* DespuesDelFinal = "AfterEnding";
    static constexpr const char* DespuesDelComic = "Game";  // the comic's outro leads into the house
};

// Texts that several parts name by the same role.
struct ES_Roles {
    // The one exposed mixer level (content/mixer.json): the endings mute it, the cassette lowers it.
    static constexpr const char* VolumenMezclador = "MasterVolume";
    // The one animator integer parameter of doors, enemies, lift, pool cover and characters.
    static constexpr const char* ParametroEstado = "Estado";
    // The open state of puzzle doors and receptacles (an ending cut-scene plays it on its enemy;
    // the skin preview's camera plays it too).
    static constexpr const char* EstadoAbierto = "Open";
    // The menu music's level, lowered by the skins screen and silenced by the open comic.
    static constexpr const char* NivelMusica = "MusicVolume";
    // The comic music's own level, lowered by the comic's outro.
    static constexpr const char* NivelMusicaComic = "ComicVolume";
    // What a puzzle socket, the pool's bolts and the cellar's objects say when something is missing.
    static constexpr const char* FaltaAlgo = "Something is missing here.";
};
