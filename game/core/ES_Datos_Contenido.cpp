/*
 * Looks up catalogue entries by kind and position, and registers the field names of the catalogue
 * and its entry types. Lista maps a kind to its list and ObtenerSkin_Contenedor adds the bounds
 * check, so callers have to handle a null result from either.
 */
#include "game/core/ES_Datos_Contenido.h"

const std::vector<ES_Skin_Contenedor>* ES_Datos_Contenido::Lista(TipoSkin tipoSkin) const {
    switch (tipoSkin) {
        case TipoSkin::Gorro: return &skinsGorro;
        case TipoSkin::Arma: return &skinsArma;
        case TipoSkin::Puerta: return &skinsPuerta;
        case TipoSkin::Muñeco: return &skinsMuñeco;
        case TipoSkin::PantallaCine: return &skinsPantallaCine;
        case TipoSkin::Dron: return &skinsDron;
    }
    // Reached only by a value cast from a number outside the enum.
    return nullptr;
}

// With ten entries, index 9 gives the last one and 10 gives null; an empty list gives null for any
// index. The pointer leads into the vector itself, so it must not be kept across a change to that
// list.
const ES_Skin_Contenedor* ES_Datos_Contenido::ObtenerSkin_Contenedor(int index, TipoSkin tipoSkin) const {
    const auto* lista = Lista(tipoSkin);
    if (!lista || index < 0 || index >= static_cast<int>(lista->size())) return nullptr;
    return &(*lista)[index];
}

ENG_REGISTER(ES_Skin_Contenedor) {
    r.field("nombre", &ES_Skin_Contenedor::nombre);
    r.field("descripcion", &ES_Skin_Contenedor::descripcion);
    r.field("rareza", &ES_Skin_Contenedor::rareza);
    r.field("textura", &ES_Skin_Contenedor::textura);
    r.field("probabilidad", &ES_Skin_Contenedor::probabilidad);
}
ENG_REGISTER(ES_Poder_Contenedor) {
    r.field("nombre", &ES_Poder_Contenedor::nombre);
    r.field("rareza", &ES_Poder_Contenedor::rareza);
}
ENG_REGISTER(ES_HuevosDeOro_Contenedor) {
    r.field("nombre", &ES_HuevosDeOro_Contenedor::nombre);
    r.field("rareza", &ES_HuevosDeOro_Contenedor::rareza);
}
// Each kind needs its line here as well as its case in Lista.
ENG_REGISTER(ES_Datos_Contenido) {
    r.field("skinsGorro", &ES_Datos_Contenido::skinsGorro);
    r.field("skinsArma", &ES_Datos_Contenido::skinsArma);
    r.field("skinsPuerta", &ES_Datos_Contenido::skinsPuerta);
    r.field("skinsMuñeco", &ES_Datos_Contenido::skinsMuñeco);
    r.field("skinsPantallaCine", &ES_Datos_Contenido::skinsPantallaCine);
    r.field("skinsDron", &ES_Datos_Contenido::skinsDron);
    r.field("poderes", &ES_Datos_Contenido::poderes);
    r.field("huevosDeOro", &ES_Datos_Contenido::huevosDeOro);
}
