/*
 * Keeps the two advertising records in memory and in step with their files. Inicializar fills both
 * once, and after that the public members are the working copy, which the save methods write out
 * whole. Saving logs a storage exception and carries on, whereas the two Cargar methods let it
 * reach their caller.
 */
#include "game/core/ES_Anuncios_Controlador.h"

#include "engine/core/Log.h"
#include "engine/core/Trace.h"

namespace {
// Handles one record inside its own try, so a failure on the first does not stop the second. If
// loading throws or yields nothing, registro keeps the values it came in with.
template <class T>
void cargarOCrear(std::string_view llave, T& registro) {
    try {
        if (ES_Almacen::Existe(llave, ES_Almacen::kExtension)) {
            if (auto r = ES_Almacen::Cargar<T>(llave)) registro = *r;
        } else {
            ES_Almacen::Guardar(llave, registro);
        }
    } catch (const std::exception& e) {
        eng::Log::Error("advertising record '", std::string(llave), "': ", e.what());
    }
}
template <class T>
void guardar(std::string_view llave, const T& registro) {
    try {
        ES_Almacen::Guardar(llave, registro);
    } catch (const std::exception& e) {
        eng::Log::Error("advertising record '", std::string(llave), "' not saved: ", e.what());
    }
}
}  // namespace

void ES_Anuncios_Controlador::Inicializar() {
    if (inicializado_) return;
    inicializado_ = true;
    cargarOCrear(kLlaveAnuncios, anuncios);
    cargarOCrear(kLlaveAnunciosPersonalizados, anunciosPersonalizados);
}

// The answer takes effect in memory first, so it holds for this run even when the save fails.
void ES_Anuncios_Controlador::Establecer_GDPR(bool activado) {
    anunciosPersonalizados.activado = activado;
    eng::Trace::Record("consent", {{"personalised", activado}});
    Guardar_AnunciosPersonalizados();
}

void ES_Anuncios_Controlador::Guardar_AnunciosActivados() { guardar(kLlaveAnuncios, anuncios); }
void ES_Anuncios_Controlador::Cargar_AnunciosActivados() {
    if (auto r = ES_Almacen::Cargar<ES_Anuncios>(kLlaveAnuncios)) anuncios = *r;
}
void ES_Anuncios_Controlador::Guardar_AnunciosPersonalizados() {
    guardar(kLlaveAnunciosPersonalizados, anunciosPersonalizados);
}
void ES_Anuncios_Controlador::Cargar_AnunciosPersonalizados() {
    if (auto r = ES_Almacen::Cargar<ES_Anuncios_Personalizados>(kLlaveAnunciosPersonalizados))
        anunciosPersonalizados = *r;
}
