/*
 * Describes the player record to the store. The list in campos pairs every member with its name in
 * the file, and validar reports a selected skin that could not serve as an index. A new member
 * needs an entry in campos, and a new selection also needs a row in validar.
 */
#include "game/core/ES_Datos.h"

// "ñ" spelled as its bytes: a decomposed n + U+0303 from an editor would change the name.
std::vector<CampoArchivo<ES_Datos>> RegistroArchivo<ES_Datos>::campos() {
    using D = ES_Datos;
    // The literal is split after \xB1 because a hex escape takes in every hex digit that follows,
    // and the "ec" of "eco" would be read as part of it.
    return {
        Campo("skinsPorObjeto", &D::skinsPorObjeto),
        Campo("skinsGorro_Desbloqueado", &D::skinsGorro_Desbloqueado),
        Campo("skinsArma_Desbloqueado", &D::skinsArma_Desbloqueado),
        Campo("skinsPuerta_Desbloqueado", &D::skinsPuerta_Desbloqueado),
        Campo("skinsMu\xC3\xB1" "eco_Desbloqueado", &D::skinsMuñeco_Desbloqueado),
        Campo("skinsPantallaCine_Desbloqueado", &D::skinsPantallaCine_Desbloqueado),
        Campo("skinsDron_Desbloqueado", &D::skinsDron_Desbloqueado),
        Campo("skinsGorro_Seleccionado", &D::skinsGorro_Seleccionado),
        Campo("skinsArma_Seleccionado", &D::skinsArma_Seleccionado),
        Campo("skinsPuerta_Seleccionado", &D::skinsPuerta_Seleccionado),
        Campo("skinsMu\xC3\xB1" "eco_Seleccionado", &D::skinsMuñeco_Seleccionado),
        Campo("skinsPantallaCine_Seleccionado", &D::skinsPantallaCine_Seleccionado),
        Campo("skinsDron_Seleccionado", &D::skinsDron_Seleccionado),
        Campo("cartas_Desbloqueado", &D::cartas_Desbloqueado),
    };
}

// Returns the text of the first bad selection, or an empty string when all six are in range. A
// value of 10 for the hats gives "skinsGorro_Seleccionado is 10, outside 0..9".
std::string RegistroArchivo<ES_Datos>::validar(const ES_Datos& d) {
    const std::pair<const char*, std::int32_t> seleccion[] = {
        {"skinsGorro_Seleccionado", d.skinsGorro_Seleccionado},
        {"skinsArma_Seleccionado", d.skinsArma_Seleccionado},
        {"skinsPuerta_Seleccionado", d.skinsPuerta_Seleccionado},
        {"skinsMu\xC3\xB1" "eco_Seleccionado", d.skinsMuñeco_Seleccionado},
        {"skinsPantallaCine_Seleccionado", d.skinsPantallaCine_Seleccionado},
        {"skinsDron_Seleccionado", d.skinsDron_Seleccionado},
    };
    for (const auto& [nombre, valor] : seleccion)
        if (valor < 0 || valor >= ES_Datos::kSkinsPorObjeto)
            return std::string(nombre) + " is " + std::to_string(valor) + ", outside 0.." +
                   std::to_string(ES_Datos::kSkinsPorObjeto - 1);
    return {};
}
