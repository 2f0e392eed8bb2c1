// The player record: owned and selected skins of the six kinds of object, and the card flags.
// Stored by ES_Almacen; the member order and names below are the file format.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/ES_Almacen.h"

inline constexpr std::string_view kLlaveDatos = "datos";

struct ES_Datos {
    static constexpr std::int32_t kSkinsPorObjeto = 10;
    static constexpr std::size_t kCartas = 300;
    using Skins = std::array<bool, kSkinsPorObjeto>;
    // A new player owns the first skin of every kind.
    static constexpr Skins kSkinsIniciales = {true};

    std::int32_t skinsPorObjeto = kSkinsPorObjeto;
    Skins skinsGorro_Desbloqueado = kSkinsIniciales;
    Skins skinsArma_Desbloqueado = kSkinsIniciales;
    Skins skinsPuerta_Desbloqueado = kSkinsIniciales;
    Skins skinsMuñeco_Desbloqueado = kSkinsIniciales;
    Skins skinsPantallaCine_Desbloqueado = kSkinsIniciales;
    Skins skinsDron_Desbloqueado = kSkinsIniciales;
    std::int32_t skinsGorro_Seleccionado = 0;
    std::int32_t skinsArma_Seleccionado = 0;
    std::int32_t skinsPuerta_Seleccionado = 0;
    std::int32_t skinsMuñeco_Seleccionado = 0;
    std::int32_t skinsPantallaCine_Seleccionado = 0;
    std::int32_t skinsDron_Seleccionado = 0;
    std::array<bool, kCartas> cartas_Desbloqueado{};

    bool operator==(const ES_Datos&) const = default;
};

template <>
struct RegistroArchivo<ES_Datos> {
    static constexpr std::string_view clase = "ES_Datos";
    static std::vector<CampoArchivo<ES_Datos>> campos();
    // Selected indexes outside the kind's skins would index past the catalogue.
    static std::string validar(const ES_Datos& d);
};
