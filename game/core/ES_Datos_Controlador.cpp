/*
 * Loads the player record once, answers questions about skins and writes the whole record back
 * after a change. Queries and changes reach the right member of datos through the kMiembros table,
 * indexed by kind, with dentro guarding the index. The flag sinLeer_ ties loading to saving: once
 * a stored record has failed to load, GuardarPaquete refuses to write until a later CargarPaquete
 * succeeds. Extras live only in memory.
 */
#include "game/core/ES_Datos_Controlador.h"

#include "engine/core/Log.h"
#include "game/core/ES_EstadoJuego.h"

namespace {
template <class E>
bool dentro(E v, int n) {
    int i = static_cast<int>(v);
    return i >= 0 && i < n;
}
}  // namespace

void ES_Datos_Controlador::Inicializar() {
    if (inicializado_) return;
    // Raised before the attempt, so a failed load is not tried again by the next call.
    inicializado_ = true;
    bool existe = false;
    try {
        // Declared outside the try so the handler can tell the cases apart: if Existe itself
        // throws, existe is still false and later saves stay allowed.
        existe = ES_Almacen::Existe(kLlaveDatos, ES_Almacen::kExtension);
        if (existe) CargarPaquete();
        else GuardarPaquete();
    } catch (const std::exception& e) {
        // A store that cannot be read or written leaves the defaults in play for this run. A
        // file that exists but could not be read is kept: saving the defaults over it would
        // lose every skin the player owns.
        eng::Log::Error("player record: ", e.what());
        sinLeer_ = existe;
    }
}

namespace {
// The record's members of each kind, in kind order.
struct MiembrosDeTipo {
    ES_Datos::Skins ES_Datos::*desbloqueadas;
    std::int32_t ES_Datos::*seleccionada;
};
// Rows must follow the order of TipoSkin, since the kind's number is the row: Arma is 1 and picks
// the two skinsArma members. Swapped rows would compile and silently mix up the kinds.
constexpr MiembrosDeTipo kMiembros[ES_Datos_Controlador::kTipos] = {
    {&ES_Datos::skinsGorro_Desbloqueado, &ES_Datos::skinsGorro_Seleccionado},
    {&ES_Datos::skinsArma_Desbloqueado, &ES_Datos::skinsArma_Seleccionado},
    {&ES_Datos::skinsPuerta_Desbloqueado, &ES_Datos::skinsPuerta_Seleccionado},
    {&ES_Datos::skinsMuñeco_Desbloqueado, &ES_Datos::skinsMuñeco_Seleccionado},
    {&ES_Datos::skinsPantallaCine_Desbloqueado, &ES_Datos::skinsPantallaCine_Seleccionado},
    {&ES_Datos::skinsDron_Desbloqueado, &ES_Datos::skinsDron_Seleccionado},
};
}  // namespace

ES_Datos::Skins* ES_Datos_Controlador::desbloqueadas(TipoSkin skin) {
    return dentro(skin, kTipos) ? &(datos.*kMiembros[static_cast<int>(skin)].desbloqueadas) : nullptr;
}
const ES_Datos::Skins* ES_Datos_Controlador::desbloqueadas(TipoSkin skin) const {
    // Casting const away is harmless here because the non-const overload only computes an address
    // and the result is const again.
    return const_cast<ES_Datos_Controlador*>(this)->desbloqueadas(skin);
}
std::int32_t* ES_Datos_Controlador::seleccionada(TipoSkin skin) {
    return dentro(skin, kTipos) ? &(datos.*kMiembros[static_cast<int>(skin)].seleccionada) : nullptr;
}

bool ES_Datos_Controlador::Consultar_Skin_Desbloqueada(int index, TipoSkin skin) const {
    const ES_Datos::Skins* s = desbloqueadas(skin);
    if (!s || index < 0 || index >= static_cast<int>(s->size())) return false;
    return (*s)[index];
}

int ES_Datos_Controlador::Consultar_Skin_Seleccionada(TipoSkin skin) const {
    auto* self = const_cast<ES_Datos_Controlador*>(this);
    std::int32_t* s = self->seleccionada(skin);
    return s ? *s : 0;
}

// Without a game state the answer is false. The loop stays below kTipos, so desbloqueadas cannot
// return null and is dereferenced unchecked.
bool ES_Datos_Controlador::Consultar_Todas_Las_Skins_Desbloqueadas() {
    ES_EstadoJuego* estado = ES_EstadoJuego::estadoJuego.get();
    if (!estado) return false;
    ES_Datos_Controlador& c = estado->DatosControlador();
    for (int k = 0; k < kTipos; ++k)
        for (bool b : *c.desbloqueadas(static_cast<TipoSkin>(k)))
            if (!b) return false;
    return true;
}

// Unlocking skin 3 of Arma sets skinsArma_Desbloqueado[3] and leaves the selection alone;
// selecting writes the index without looking at the unlocked flag.
void ES_Datos_Controlador::Registrar_Skin(int index, TipoSkin skin, AccionSkin accion) {
    // Must be settled before the branches below, which dereference the member pointers without a
    // null check.
    bool valido = dentro(skin, kTipos) && index >= 0 && index < ES_Datos::kSkinsPorObjeto;
    if (!valido) {
        eng::Log::Error("Registrar_Skin: skin ", index, " of kind ", static_cast<int>(skin), " does not exist");
    } else if (accion == AccionSkin::Seleccionar) {
        *seleccionada(skin) = index;
    } else if (accion == AccionSkin::Desbloquear) {
        (*desbloqueadas(skin))[index] = true;
    }
    GuardarPaquete();
}

void ES_Datos_Controlador::GuardarPaquete() {
    if (sinLeer_) {
        eng::Log::Error("player record not saved: the stored record could not be read this run and is kept as it is");
        return;
    }
    try {
        ES_Almacen::Guardar(kLlaveDatos, datos);
    } catch (const std::exception& e) {
        eng::Log::Error("player record not saved: ", e.what());
    }
}

void ES_Datos_Controlador::CargarPaquete() {
    if (auto d = ES_Almacen::Cargar<ES_Datos>(kLlaveDatos)) datos = *d;
    // Not reached when Cargar throws, so a block on saving set earlier stays in force.
    sinLeer_ = false;
}

void ES_Datos_Controlador::Activar_Extra_Unicamente(int identificador, TipoExtra tipo) {
    if (tipo == TipoExtra::Poder) extras.poder_Activado = identificador;
    else if (tipo == TipoExtra::HuevoDeOro) extras.huevoDeOro_Activado = identificador;
}

// The names stand in the order of the enumerators, so a new kind goes in the same place in both.
ENG_ENUM(ES_Datos_Controlador::TipoSkin, "Gorro", "Arma", "Puerta", "Muñeco", "PantallaCine", "Dron");
ENG_ENUM(ES_Datos_Controlador::AccionSkin, "Desbloquear", "Seleccionar");
ENG_ENUM(ES_Datos_Controlador::TipoExtra, "Poder", "HuevoDeOro");
