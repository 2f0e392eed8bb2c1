// The two advertising records: advertising switched off, and consent to personalised
// advertising. Stored by ES_Almacen, each under its own key; member names are the file format.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/core/ES_Almacen.h"

inline constexpr std::string_view kLlaveAnuncios = "anuncios";
inline constexpr std::string_view kLlaveAnunciosPersonalizados = "anuncios_personalizados";

struct ES_Anuncios {
    bool desactivados = false;
    bool operator==(const ES_Anuncios&) const = default;
};

struct ES_Anuncios_Personalizados {
    bool activado = true;
    bool operator==(const ES_Anuncios_Personalizados&) const = default;
};

template <>
struct RegistroArchivo<ES_Anuncios> {
    static constexpr std::string_view clase = "ES_Anuncios";
    static std::vector<CampoArchivo<ES_Anuncios>> campos();
    static std::string validar(const ES_Anuncios&) { return {}; }
};

template <>
struct RegistroArchivo<ES_Anuncios_Personalizados> {
    static constexpr std::string_view clase = "ES_Anuncios_Personalizados";
    static std::vector<CampoArchivo<ES_Anuncios_Personalizados>> campos();
    static std::string validar(const ES_Anuncios_Personalizados&) { return {}; }
};
