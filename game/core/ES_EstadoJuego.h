// The persistent game state: the first instance survives every scene load and carries the
// menu's choices into the game; later copies destroy themselves.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/ES_Anuncios_Controlador.h"
#include "game/core/ES_Datos_Contenido.h"
#include "game/core/ES_Datos_Controlador.h"

enum class Dificultad { Extremo, Dificil, Normal, Facil, Fantasma };
enum class ZonaPreferida { Cocina, SalaPrincipal, Sotano, Cine, PuertaFinal, General };
enum class Idioma { Español, Ingles };

class ES_EstadoJuego : public eng::Component {
public:
    static eng::Ref<ES_EstadoJuego> estadoJuego;

    std::optional<Dificultad> dificultad = Dificultad::Fantasma;
    std::optional<ZonaPreferida> preferenciasEnemigo = ZonaPreferida::General;
    std::optional<Idioma> idioma = Idioma::Español;
    std::string NombreYoutuber;
    ES_Anuncios_Controlador AnunciosControlador;
    eng::Ref<ES_Datos_Contenido> DatosContenido;

    // Initialises the player record on first use.
    ES_Datos_Controlador& DatosControlador();

    void AsignarDificultad(Dificultad d) { dificultad = d; }
    void AsignarPreferenciaDelEnemigo(ZonaPreferida z) { preferenciasEnemigo = z; }
    void AsignarIdioma(Idioma i) { idioma = i; }
    void AsignarNombreYoutuber(std::string nombre) { NombreYoutuber = std::move(nombre); }
    // Finds the scene's catalogue again (the persistent instance keeps the first one otherwise).
    void InicializarEstadoJuego();

private:
    void Awake() override;
    ES_Datos_Controlador datosControlador_;
};
