// How items and doors make the first and second enemy hear a noise: each one present hears it.
#pragma once

#include <glm/glm.hpp>

#include "game/enemies/EN_Tipos.h"

class EN_Enemigo;
class EN_EnemigoIlv;

void RuidoEnemigos(EN_Enemigo* primero, EN_EnemigoIlv* segundo, glm::vec3 posicion, EN_Tipos::EventoEspecial evento);
