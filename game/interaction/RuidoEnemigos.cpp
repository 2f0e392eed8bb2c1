/*
 * Passes one noise, its place and its kind of event to whichever enemies the caller has.
 */
#include "game/interaction/RuidoEnemigos.h"

#include "game/enemies/EN_Enemigo.h"
#include "game/enemies/EN_EnemigoIlv.h"

void RuidoEnemigos(EN_Enemigo* primero, EN_EnemigoIlv* segundo, glm::vec3 posicion, EN_Tipos::EventoEspecial evento) {
    if (primero) primero->Ruido(posicion, evento);
    if (segundo) segundo->Ruido(posicion, evento);
}
