/*
 * Polls the player's trappedJug flag and only ever switches the overlay off; with no player found,
 * the image is left as it is.
 */
#include "game/puzzles/trappedScreenDebuger.h"

#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "game/player/JG_Jugador.h"

void trappedScreenDebuger::Start() { jugador = world().FindObjectOfType<JG_Jugador>(); }

void trappedScreenDebuger::Update() {
    if (jugador && !jugador->trappedJug && Image && Image->enabled()) Image->setEnabled(false);
}

ENG_REGISTER(trappedScreenDebuger) {
    r.field("Image", &trappedScreenDebuger::Image);
    r.field("jugador", &trappedScreenDebuger::jugador);
}
