#include "game/player/JG_Jugador.h"

ENG_REGISTER(JG_Jugador) {
    r.field("Escondido", &JG_Jugador::Escondido);
    r.field("Muerto", &JG_Jugador::Muerto);
}
