// Loader and keeper of the player record: which skins are owned and selected per kind of
// object. Loaded from its save file on first use, saved after every change.
#pragma once

#include <cstdint>

#include "game/core/ES_Datos.h"

// The record of active extras; set only by Activar_Extra_Unicamente, never stored.
struct ES_Datos_Extras {
    std::int32_t poder_Activado = 0;
    std::int32_t huevoDeOro_Activado = 0;
};

class ES_Datos_Controlador {
public:
    enum class TipoSkin { Gorro, Arma, Puerta, Muñeco, PantallaCine, Dron };
    enum class AccionSkin { Desbloquear, Seleccionar };
    enum class TipoExtra { Poder, HuevoDeOro };
    static constexpr int kTipos = 6;

    ES_Datos datos;
    ES_Datos_Extras extras;

    // The first call loads the record if its file exists, else writes the fresh one.
    void Inicializar();
    bool inicializado() const { return inicializado_; }

    // An index or a kind outside the record answers false (or 0), never reads past it.
    bool Consultar_Skin_Desbloqueada(int index, TipoSkin skin) const;
    int Consultar_Skin_Seleccionada(TipoSkin skin) const;
    // Every flag of all six kinds set, on the game state's own controller.
    static bool Consultar_Todas_Las_Skins_Desbloqueadas();
    // Changes the record and saves it. An index outside the kind's skins changes nothing
    // (logged) but the record is still saved, as for a kind or action outside the enums.
    void Registrar_Skin(int index, TipoSkin skin, AccionSkin accion);
    void GuardarPaquete();
    void CargarPaquete();
    void Activar_Extra_Unicamente(int identificador, TipoExtra tipo);

private:
    ES_Datos::Skins* desbloqueadas(TipoSkin skin);
    const ES_Datos::Skins* desbloqueadas(TipoSkin skin) const;
    std::int32_t* seleccionada(TipoSkin skin);
    bool inicializado_ = false;
    bool sinLeer_ = false;  // the stored record exists but could not be read
};

using TipoSkin = ES_Datos_Controlador::TipoSkin;
