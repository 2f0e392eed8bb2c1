/*
 * Puts the texture of the selected skin on an object's renderer. Awake fetches the renderer and
 * Start then applies the skin; the registered Cargar_Skin can be called again to pick up a later
 * selection. The index comes from the game state's record and the texture from its catalogue; a
 * missing link leaves the materials untouched.
 */
#include "game/core/ES_ExtrasSkin.h"

#include "engine/core/Trace.h"
#include "engine/render/Material.h"
#include "game/core/ES_Datos_Contenido.h"
#include "game/core/ES_EstadoJuego.h"

void ES_ExtrasSkin::Cargar_Skin() {
    ES_EstadoJuego* estado = ES_EstadoJuego::estadoJuego.get();
    if (!estado || !renderer_) return;
    int indice = estado->DatosControlador().Consultar_Skin_Seleccionada(tipoSkin);
    // The catalogue is a handle: one left behind in an earlier scene reads as none.
    const ES_Datos_Contenido* catalogo = estado->DatosContenido.get();
    const ES_Skin_Contenedor* skin = catalogo ? catalogo->ObtenerSkin_Contenedor(indice, tipoSkin) : nullptr;
    if (!skin) return;
    // A skin without a texture is still applied: it sets mainTexture to null and is traced with an
    // empty path.
    for (eng::Material* m : renderer_->instanceMaterials()) m->mainTexture = skin->textura;
    eng::Trace::Record("skin_worn", {{"object", object()->path()},
                                     {"kind", static_cast<int>(tipoSkin)},
                                     {"index", indice},
                                     {"texture", skin->textura ? skin->textura->path : std::string()}});
}

ENG_REGISTER(ES_ExtrasSkin) {
    r.field("tipoSkin", &ES_ExtrasSkin::tipoSkin);
    r.method("Cargar_Skin", &ES_ExtrasSkin::Cargar_Skin);
}
