// Texts that several parts of the game share by role: animator state and parameter names and
// the mixer's exposed levels (content/mixer.json).
#pragma once

struct ES_Roles {
    // The open state of puzzle doors and receptacles; the skin preview's camera plays it too.
    static constexpr const char* EstadoAbierto = "Open";
    // The menu music's level, lowered by the skins screen and silenced by the open comic.
    static constexpr const char* NivelMusica = "MusicVolume";
    // The comic music's own level, lowered by the comic's outro.
    static constexpr const char* NivelMusicaComic = "ComicVolume";
};
