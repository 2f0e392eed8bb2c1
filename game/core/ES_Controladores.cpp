/*
 * Gives both controllers an Inicializar that only raises the flag, without touching storage, and
 * registers ES_Datos_Contenido with no fields.
 */
#include "game/core/ES_Anuncios_Controlador.h"
#include "game/core/ES_Datos_Contenido.h"
#include "game/core/ES_Datos_Controlador.h"

void ES_Datos_Controlador::Inicializar() {
    if (inicializado_) return;
    inicializado_ = true;
}

void ES_Anuncios_Controlador::Inicializar() {
    if (inicializado_) return;
    inicializado_ = true;
}

ENG_REGISTER(ES_Datos_Contenido) {}
