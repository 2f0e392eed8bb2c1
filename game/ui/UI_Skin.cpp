/*
 * Handles the skins screen around the preview: opening and closing it, switching tabs, showing
 * each tile's state and passing the chest button's click on. The saved record decides what is
 * unlocked and selected, and the tiles hold a copy of it in two flags. The preview's
 * visualizador_Skins_Aplicar_Cambios event ties them together: tiles and chest button subscribe to
 * it and read the record again when it fires. A click on a tile goes the other way, from the
 * copied flags to the preview and its Use buttons.
 */
#include "game/ui/UI_Skin.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/core/ES_Datos_Controlador.h"
#include "game/core/ES_EstadoJuego.h"
#include "game/core/ES_Preferencias.h"
#include "game/core/ES_Utilidades.h"
#include "game/core/SC_Cofre.h"
#include "game/core/SD_SonidosMenu.h"
#include "game/ui/UI_VisualizadorSkins.h"

// ---- the screen's button ----------------------------------------------------------------

void UI_Boton_Tienda::Clic() {
    // tiendaAbierta is set at the top of the routine and cleared only by CerrarTienda, so clicks
    // during the fade or on an open screen do not start a second fade.
    if (!tiendaAbierta) StartRoutine(ActivarTienda());
}

eng::Routine UI_Boton_Tienda::ActivarTienda() {
    tiendaAbierta = true;
    ES_Utilidades::NivelMezclador(audioMixerGroup, -20);
    // Set before the fade starts, so the screen already takes the clicks while it is still
    // see-through.
    if (tienda) tienda->blocksRaycasts = true;
    for (float t = 0; t < 1;) {
        if (tienda) tienda->alpha = t;
        // The fade lasts 0.45 s: a frame of 0.09 s adds about 0.2. The step that reaches 1 leaves
        // the loop without being drawn.
        t += eng::Time::deltaTime() / 0.45f;
        co_await eng::NextFrame();
    }
    // Whatever the frame rate, the screen ends opaque: the menu behind it is no longer drawn.
    if (tienda) tienda->alpha = 1;
    // Nothing of the menu is drawn behind the screen.
    if (camaraDesactivar) camaraDesactivar->cullingMask = 0;
}

void UI_Boton_Tienda::CerrarTienda() {
    // Must come first: a fade still running would raise the alpha again and, at its end, set the
    // camera's mask to 0 behind a closed screen.
    StopAllRoutines();
    if (tienda) {
        tienda->alpha = 0;
        tienda->blocksRaycasts = false;
    }
    tiendaAbierta = false;
    // Undoes the 0 set by ActivarTienda. The mask is set to the fixed value 1, not to what the
    // camera had before, so a menu camera that needs more layers would lose them here.
    if (camaraDesactivar) camaraDesactivar->cullingMask = 1;
    ES_Utilidades::SonidoMenu(&SD_SonidosMenu::seleccionar_2, 0.6f);
    ES_Utilidades::NivelMezclador(audioMixerGroup, -10);
}

// ---- the tabs ---------------------------------------------------------------------------

void UI_Boton_Dentro_Tienda::Start() {
    // Takes the same path as a click, sound included. Of two paired tabs only one should have the
    // flag, or the last to start decides which section shows.
    if (seleccionadoPorDefecto) Seleccionar();
}

void UI_Boton_Dentro_Tienda::Seleccionar() {
    if (seleccionar_1) seleccionar_1->Play();
    if (estaSeccion) estaSeccion->SetActive(true);
    if (otraSeccion) otraSeccion->SetActive(false);
    // The own graphics are lit first and the other tab's dimmed after, so a graphic in both lists
    // ends up dimmed.
    for (auto& g : coloresBotonEstaSeccion)
        if (g) g->color = {1, 1, 1, 1};
    for (auto& g : coloresBotonOtraSeccion)
        if (g) g->color = colorDeseleccionado;
}

// ---- a tile -----------------------------------------------------------------------------

void UI_Skin::ObtenerReferencias() {
    visualizador = world().FindObjectOfType<UI_VisualizadorSkins>(true);
    botonUsar = world().FindObjectOfType<UI_Usar>(true);
    imagen = GetComponent<eng::Image>();
    const auto& hijos = transform()->children();
    // The marker must be on the first child. A tile without children gets no marker, and the
    // methods that switch it then change only the flag.
    marcaSeleccion = hijos.empty() ? nullptr : hijos.front()->object()->GetComponent<eng::Image>();
}

void UI_Skin::Awake() {
    ObtenerReferencias();
    // The tile starts locked and unmarked until Comprobar_Desbloqueo reads the record, which
    // happens when the preview fires its event.
    Bloqueada();
    if (marcaSeleccion) marcaSeleccion->setEnabled(false);
    seleccionada = false;
    if (visualizador) {
        visualizador->Configurar(UI_VisualizadorSkins::Configuracion::Con_Interaccion);
        // The listener holds a reference that it tests before use, not a bare this, as the event
        // belongs to another object.
        eng::Ref<UI_Skin> yo = this;
        escucha_ = visualizador->visualizador_Skins_Aplicar_Cambios.AddListener([yo](const eng::Value&) {
            if (yo) yo->Comprobar_Desbloqueo();
        });
    }
}

void UI_Skin::OnDestroy() {
    // escucha_ stays 0 when Awake found no preview and nothing was subscribed.
    if (visualizador && escucha_) visualizador->visualizador_Skins_Aplicar_Cambios.RemoveListener(escucha_);
}

void UI_Skin::Desbloqueada() {
    if (imagen) imagen->color = colorDesbloqueada;
    desbloqueada = true;
}

void UI_Skin::Bloqueada() {
    if (imagen) imagen->color = colorBloqueada;
    desbloqueada = false;
}

void UI_Skin::Seleccionar() {
    if (marcaSeleccion) marcaSeleccion->setEnabled(true);
    seleccionada = true;
}

void UI_Skin::Deseleccionar() {
    if (marcaSeleccion) marcaSeleccion->setEnabled(false);
    seleccionada = false;
}

void UI_Skin::Comprobar_Desbloqueo() {
    ES_EstadoJuego* estado = ES_EstadoJuego::estadoJuego.get();
    // Without a game state there is no record to read, and the tile keeps the looks it has.
    if (!estado) return;
    ES_Datos_Controlador& datos = estado->DatosControlador();
    auto tipo = static_cast<TipoSkin>(tipoSkin);
    if (!datos.Consultar_Skin_Desbloqueada(skinIndex, tipo)) {
        Bloqueada();
        return;
    }
    Desbloqueada();
    // The index is compared within the tile's own kind, so each kind has its own selected skin: if
    // the record says 2 for this kind, the tile with skinIndex 2 gets the marker.
    if (skinIndex == datos.Consultar_Skin_Seleccionada(tipo))
        Seleccionar();
    else
        Deseleccionar();
}

void UI_Skin::Boton_VisualizarSkin() {
    if (!visualizador) return;
    visualizador->Configurar(UI_VisualizadorSkins::Configuracion::Con_Interaccion);
    visualizador->Visualizar_Skin(skinIndex, tipoSkin);
    if (!botonUsar) return;
    // Both buttons are hidden first, so a locked skin, which matches neither case below, shows
    // none. The flags are those of the last Comprobar_Desbloqueo; the record is not read here.
    botonUsar->Desactivar_Botones();
    if (desbloqueada && seleccionada)
        botonUsar->Boton_Usando();
    else if (desbloqueada)
        botonUsar->Boton_Usar();
}

// ---- the chest's button -----------------------------------------------------------------

void UI_Boton_Cofre::Consultar_TodasLasSkins() {
    // Only ever raises the flag: once true it stays true for the life of this button, whatever
    // later events bring.
    if (ES_Datos_Controlador::Consultar_Todas_Las_Skins_Desbloqueadas()) todasLasSkinsDesbloqueadas = true;
}

void UI_Boton_Cofre::Start() {
    // Read directly here, so the flag is right even if the first event fired before this button
    // subscribed.
    todasLasSkinsDesbloqueadas = ES_Datos_Controlador::Consultar_Todas_Las_Skins_Desbloqueadas();
    if (visualizadorSkins) {
        eng::Ref<UI_Boton_Cofre> yo = this;
        escucha_ = visualizadorSkins->visualizador_Skins_Aplicar_Cambios.AddListener([yo](const eng::Value&) {
            if (yo) yo->Consultar_TodasLasSkins();
        });
    }
}

void UI_Boton_Cofre::OnDestroy() {
    if (visualizadorSkins && escucha_) visualizadorSkins->visualizador_Skins_Aplicar_Cambios.RemoveListener(escucha_);
}

void UI_Boton_Cofre::Clic() {
    if (cofre) cofre->Activar();
}

ENG_REGISTER(UI_Boton_Tienda) {
    r.field("tienda", &UI_Boton_Tienda::tienda);
    r.field("camaraDesactivar", &UI_Boton_Tienda::camaraDesactivar);
    r.field("audioMixerGroup", &UI_Boton_Tienda::audioMixerGroup);
    r.method("ActivarTienda", &UI_Boton_Tienda::ActivarTienda);
    r.method("CerrarTienda", &UI_Boton_Tienda::CerrarTienda);
}

ENG_REGISTER(UI_Boton_Dentro_Tienda) {
    r.field("estaSeccion", &UI_Boton_Dentro_Tienda::estaSeccion);
    r.field("otraSeccion", &UI_Boton_Dentro_Tienda::otraSeccion);
    r.field("seleccionadoPorDefecto", &UI_Boton_Dentro_Tienda::seleccionadoPorDefecto);
    r.field("coloresBotonEstaSeccion", &UI_Boton_Dentro_Tienda::coloresBotonEstaSeccion);
    r.field("coloresBotonOtraSeccion", &UI_Boton_Dentro_Tienda::coloresBotonOtraSeccion);
    r.field("colorDeseleccionado", &UI_Boton_Dentro_Tienda::colorDeseleccionado);
    r.field("seleccionar_1", &UI_Boton_Dentro_Tienda::seleccionar_1);
    r.method("Seleccionar", &UI_Boton_Dentro_Tienda::Seleccionar);
}

// The references found in Awake and the two state flags are not registered, as they are worked out
// anew at run time.
ENG_REGISTER(UI_Skin) {
    r.field("tipoSkin", &UI_Skin::tipoSkin);
    r.field("skinIndex", &UI_Skin::skinIndex);
    r.field("colorDesbloqueada", &UI_Skin::colorDesbloqueada);
    r.field("colorBloqueada", &UI_Skin::colorBloqueada);
    r.method("Comprobar_Desbloqueo", &UI_Skin::Comprobar_Desbloqueo);
    r.method("Desbloqueada", &UI_Skin::Desbloqueada);
    r.method("Bloqueada", &UI_Skin::Bloqueada);
    r.method("Seleccionar", &UI_Skin::Seleccionar);
    r.method("Deseleccionar", &UI_Skin::Deseleccionar);
    r.method("Boton_VisualizarSkin", &UI_Skin::Boton_VisualizarSkin);
}

ENG_REGISTER(UI_Boton_Cofre) {
    r.field("cofre", &UI_Boton_Cofre::cofre);
    r.field("visualizadorSkins", &UI_Boton_Cofre::visualizadorSkins);
    r.field("boton", &UI_Boton_Cofre::boton);
    r.field("todasLasSkinsDesbloqueadas", &UI_Boton_Cofre::todasLasSkinsDesbloqueadas);
    r.method("Consultar_TodasLasSkins", &UI_Boton_Cofre::Consultar_TodasLasSkins);
}
