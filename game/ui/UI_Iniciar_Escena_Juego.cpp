/*
 * Runs the opening as one routine: the black image goes up and the clip starts in the same step,
 * and the image comes down once kSegundosNegro has passed.
 */
#include "game/ui/UI_Iniciar_Escena_Juego.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "game/core/Sonidos.h"
#include "game/player/JG_Jugador.h"

eng::Routine UI_Iniciar_Escena_Juego::Iniciar_Escena() {
    if (fondoNegro) fondoNegro->object()->SetActive(true);
    // Without a player in the scene the opening stays silent rather than failing.
    JG_Jugador* jugador = world().FindObjectOfType<JG_Jugador>();
    // The position is read once, when the clip starts at half volume.
    if (jugador && Sonidos::sonidos && Sonidos::sonidos->suspenso_1)
        eng::AudioSource::PlayClipAtPoint(Sonidos::sonidos->suspenso_1, jugador->transform()->position(), 0.5f);
    co_await eng::WaitSeconds(kSegundosNegro);
    // Tested again, since a second has gone by since the first test.
    if (fondoNegro) fondoNegro->object()->SetActive(false);
    co_await eng::NextFrame();
}

ENG_REGISTER(UI_Iniciar_Escena_Juego) {
    r.field("fondoNegro", &UI_Iniciar_Escena_Juego::fondoNegro);
    r.method("Iniciar_Escena", &UI_Iniciar_Escena_Juego::Iniciar_Escena);
}
