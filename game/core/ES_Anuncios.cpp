/*
 * Binds each record's single flag to its name in the save file; changing either string breaks the
 * match with files already saved.
 */
#include "game/core/ES_Anuncios.h"

std::vector<CampoArchivo<ES_Anuncios>> RegistroArchivo<ES_Anuncios>::campos() {
    return {Campo("desactivados", &ES_Anuncios::desactivados)};
}

std::vector<CampoArchivo<ES_Anuncios_Personalizados>>
RegistroArchivo<ES_Anuncios_Personalizados>::campos() {
    return {Campo("activado", &ES_Anuncios_Personalizados::activado)};
}
