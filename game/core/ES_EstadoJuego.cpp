#include "game/core/ES_EstadoJuego.h"

#include "engine/core/World.h"

eng::Ref<ES_EstadoJuego> ES_EstadoJuego::estadoJuego;

ES_Datos_Controlador& ES_EstadoJuego::DatosControlador() {
    datosControlador_.Inicializar();
    return datosControlador_;
}

void ES_EstadoJuego::Awake() {
    if (!estadoJuego) {
        estadoJuego = this;
        world().DontDestroyOnLoad(object());
    } else if (estadoJuego->object() != object()) {
        // The catalogue found in an earlier scene went with it: the new scene's one serves the
        // skins from now on.
        if (!estadoJuego->DatosContenido) estadoJuego->InicializarEstadoJuego();
        world().Destroy(object());
    }
    InicializarEstadoJuego();
    AnunciosControlador.Inicializar();
}

// The catalogue is data: found whether or not its object has been switched on yet (a scene's
// objects wake in file order, and the game state may come before it).
void ES_EstadoJuego::InicializarEstadoJuego() { DatosContenido = world().FindObjectOfType<ES_Datos_Contenido>(true); }

ENG_ENUM(Dificultad, "Extremo", "Dificil", "Normal", "Facil", "Fantasma");
ENG_ENUM(ZonaPreferida, "Cocina", "SalaPrincipal", "Sotano", "Cine", "PuertaFinal", "General");
ENG_ENUM(Idioma, "Español", "Ingles");

ENG_REGISTER(ES_EstadoJuego) {
    r.field("dificultad", &ES_EstadoJuego::dificultad);
    r.field("preferenciasEnemigo", &ES_EstadoJuego::preferenciasEnemigo);
    r.field("idioma", &ES_EstadoJuego::idioma);
    r.field("NombreYoutuber", &ES_EstadoJuego::NombreYoutuber);
    r.method("AsignarDificultad", &ES_EstadoJuego::AsignarDificultad);
    r.method("AsignarPreferenciaDelEnemigo", &ES_EstadoJuego::AsignarPreferenciaDelEnemigo);
    r.method("AsignarIdioma", &ES_EstadoJuego::AsignarIdioma);
    r.method("AsignarNombreYoutuber", &ES_EstadoJuego::AsignarNombreYoutuber);
    r.method("InicializarEstadoJuego", &ES_EstadoJuego::InicializarEstadoJuego);
}
