/*
 * Shows one skin at a time on a 3D model with its name, description and rarity, and makes it the
 * selected one on request. Visualizar_Skin remembers index and kind, looks the skin up in the
 * catalogue and starts the Visualizar routine; UI_Usar later calls Seleccionar_Skin_Globalmente,
 * which works on the remembered pair. That writes the record and then fires
 * visualizador_Skins_Aplicar_Cambios, on which the listeners read the record again. _visualizando
 * is true only during the fade-in and keeps a second preview from starting; Cerrar ends the fade
 * at whatever point it has reached.
 */
#include "game/ui/UI_VisualizadorSkins.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "game/core/ES_EstadoJuego.h"
#include "game/core/ES_Preferencias.h"
#include "game/core/ES_Utilidades.h"
#include "game/core/SD_SonidosMenu.h"

void UI_Rareza_Skin::AsignarRareza(int rareza) {
    // A rarity of 3 lights stars 0, 1 and 2; 0 or less lights none, and more than there are stars
    // lights them all. The cast to int matters: compared as unsigned, a negative rarity would
    // light every star.
    for (size_t i = 0; i < estrellas.size(); ++i)
        if (estrellas[i]) estrellas[i]->setEnabled(static_cast<int>(i) < rareza);
}

// ---- the button group ---------------------------------------------------------------------

void UI_Usar::Desactivar_Botones() {
    if (boton_Usar) boton_Usar->SetActive(false);
    if (boton_Usando) boton_Usando->SetActive(false);
}

void UI_Usar::Asigar_Estado(EstadoBoton estadoBoton) {
    // Hiding both first means at most one button shows, and Desactivar needs no case of its own.
    Desactivar_Botones();
    if (estadoBoton == EstadoBoton::Usar && boton_Usar) boton_Usar->SetActive(true);
    if (estadoBoton == EstadoBoton::Usando && boton_Usando) boton_Usando->SetActive(true);
}

void UI_Usar::Reproducir_Sonido() { ES_Utilidades::SonidoMenu(&SD_SonidosMenu::seleccionar_2, 0.7f); }

void UI_Usar::Click(EstadoBoton estadoBoton) {
    Reproducir_Sonido();
    // Saved before the button changes. Only a press on Usar switches to the in-use button; a press
    // in another state saves the same skin again and leaves the buttons alone.
    if (visualizadorSkins) visualizadorSkins->Seleccionar_Skin_Globalmente();
    if (estadoBoton == EstadoBoton::Usar) Boton_Usando();
}

// ---- the preview ------------------------------------------------------------------------

void UI_VisualizadorSkins::Start() {
    // Every tile reads the record once, then the preview starts closed.
    visualizador_Skins_Aplicar_Cambios.Invoke();
    // Closed without the sound, since no one pressed anything.
    Cerrar(false);
}

void UI_VisualizadorSkins::Update() {
    if (world().input().GetKeyDown("escape")) Cerrar(true);
}

void UI_VisualizadorSkins::Configurar(Configuracion configuracion) {
    if (fondoPanel) fondoPanel->setEnabled(configuracion == Configuracion::Con_Interaccion);
}

// The one place that maps a kind to its renderers. Missing renderers are left out, so callers may
// use each pointer untested; a kind outside the enum gives an empty list. A new kind needs a case
// here, or it would be neither shown nor hidden.
std::vector<eng::Renderer*> UI_VisualizadorSkins::Modelos(int tipoSkin) const {
    std::vector<eng::Renderer*> out;
    auto uno = [&](const eng::Ref<eng::Renderer>& r) {
        if (r) out.push_back(r.get());
    };
    switch (static_cast<TipoSkin>(tipoSkin)) {
        case TipoSkin::Gorro:
            uno(meshRenderer_Gorro);
            break;
        case TipoSkin::Arma:
            uno(meshRenderer_Arma);
            break;
        case TipoSkin::Puerta:
            uno(meshRenderer_Puerta);
            break;
        case TipoSkin::Muñeco:
            // This kind is made of several renderers, and all of them get the same texture in
            // Visualizar.
            for (auto& parte : meshRenderer_Muñeco) uno(parte);
            break;
        case TipoSkin::PantallaCine:
            uno(meshRenderer_PantallaCine);
            break;
        case TipoSkin::Dron:
            uno(meshRenderer_Dron);
            break;
    }
    return out;
}

void UI_VisualizadorSkins::Desactivar_Skins() {
    // Runs over the kinds by number, so it relies on the TipoSkin values being 0 to kTipos - 1.
    for (int k = 0; k < ES_Datos_Controlador::kTipos; ++k)
        for (eng::Renderer* r : Modelos(k)) r->object()->SetActive(false);
}

void UI_VisualizadorSkins::Visualizar_Skin(int index, int tipoSkin) {
    // Refused before _index and _tipoSkin are written, so a request during the fade cannot change
    // which skin the Use button would select.
    if (_visualizando || !object()->activeInHierarchy()) return;
    _index = index;
    _tipoSkin = tipoSkin;
    ES_EstadoJuego* estado = ES_EstadoJuego::estadoJuego.get();
    // No game state, no catalogue and an unknown skin all end in the same warning, and the preview
    // does not open.
    const ES_Datos_Contenido* catalogo = estado ? estado->DatosContenido.get() : nullptr;
    const ES_Skin_Contenedor* skin =
        catalogo ? catalogo->ObtenerSkin_Contenedor(index, static_cast<TipoSkin>(tipoSkin)) : nullptr;
    if (!skin) {
        eng::Log::Warn(object()->path(), ": UI_VisualizadorSkins: no skin ", index, " of kind ", tipoSkin,
                       " in the catalogue");
        return;
    }
    StartRoutine(Visualizar(skin));
}

eng::Routine UI_VisualizadorSkins::Visualizar(const ES_Skin_Contenedor* skin) {
    // Set before the first wait, so the guard in Visualizar_Skin holds for the whole fade. The
    // skin pointer is also read only before that wait; the fade itself no longer needs it.
    _visualizando = true;
    if (ui_nombre) ui_nombre->text = skin->nombre;
    if (ui_descripcion) ui_descripcion->text = skin->descripcion;
    if (ui_rareza) ui_rareza->AsignarRareza(skin->rareza);
    // The kind shown last may be a different one, so every model goes off before this kind's
    // models come on.
    Desactivar_Skins();
    for (eng::Renderer* r : Modelos(_tipoSkin)) {
        r->object()->SetActive(true);
        for (eng::Material* m : r->instanceMaterials()) m->mainTexture = skin->textura;
    }
    if (camara) {
        // Cerrar switches this object off, so it has to be active again before its animation is
        // reset and played.
        camara->object()->SetActive(true);
        camara->Rebind();
        camara->Play(ES_Roles::EstadoAbierto);
    }
    ES_Utilidades::SonidoMenu(&SD_SonidosMenu::whoosh, 0.8f);
    ES_Utilidades::SonidoMenu(&SD_SonidosMenu::seleccionar_1, 0.8f);
    // Catches clicks from the start of the fade, while the tiles behind can still be seen.
    if (canvasGroup) canvasGroup->blocksRaycasts = true;
    for (float t = 0; t < 1;) {
        if (canvasGroup) canvasGroup->alpha = t;
        // The divisor is the length of the fade, one second: frames of 0.25 s draw alpha 0, 0.25,
        // 0.5 and 0.75, and the line after the loop adds the 1.
        t += eng::Time::deltaTime() / 1.0f;
        co_await eng::NextFrame();
    }
    // Slow frames would otherwise leave it see-through, at the last alpha below 1.
    if (canvasGroup) canvasGroup->alpha = 1;
    _visualizando = false;
}

void UI_VisualizadorSkins::Seleccionar_Skin_Globalmente() {
    ES_EstadoJuego* estado = ES_EstadoJuego::estadoJuego.get();
    if (!estado) return;
    ES_Datos_Controlador& datos = estado->DatosControlador();
    auto tipo = static_cast<TipoSkin>(_tipoSkin);
    // The record is asked directly, not a tile's flag: a locked skin can be previewed but not
    // selected.
    if (!datos.Consultar_Skin_Desbloqueada(_index, tipo)) return;
    // The record has to change before the event fires, because the tiles answer it by reading the
    // record. The other way round they would mark the old skin.
    datos.Registrar_Skin(_index, tipo, ES_Datos_Controlador::AccionSkin::Seleccionar);
    eng::Trace::Record("skin_selected", {{"kind", _tipoSkin}, {"index", _index}});
    visualizador_Skins_Aplicar_Cambios.Invoke();
    // Called for every kind, not just hats, and after the record has changed.
    if (skinGorroMenu) skinGorroMenu->Cargar_Skin();
}

void UI_VisualizadorSkins::Cerrar(bool reproducirSonidoCerrar) {
    StopAllRoutines();
    // A fade stopped above never reaches its own last line. Without this reset Visualizar_Skin
    // would refuse every later skin.
    _visualizando = false;
    if (camara) camara->object()->SetActive(false);
    if (canvasGroup) {
        canvasGroup->alpha = 0;
        // An alpha of 0 only hides the panel; it must also stop taking clicks, or it would cover
        // the tiles unseen.
        canvasGroup->blocksRaycasts = false;
    }
    if (reproducirSonidoCerrar) ES_Utilidades::SonidoMenu(&SD_SonidosMenu::seleccionar_2, 0.6f);
}

ENG_ENUM(UI_Usar::EstadoBoton, "Usar", "Usando", "Desactivar");
ENG_ENUM(UI_VisualizadorSkins::Configuracion, "Con_Interaccion", "Sin_Interaccion");

ENG_REGISTER(UI_Rareza_Skin) {
    r.field("estrellas", &UI_Rareza_Skin::estrellas);
    r.method("AsignarRareza", &UI_Rareza_Skin::AsignarRareza);
}

ENG_REGISTER(UI_Usar) {
    r.field("visualizadorSkins", &UI_Usar::visualizadorSkins);
    r.field("botonUsar", &UI_Usar::botonUsar);
    r.field("boton_Usar", &UI_Usar::boton_Usar);
    r.field("boton_Usando", &UI_Usar::boton_Usando);
    r.method("Asigar_Estado", &UI_Usar::Asigar_Estado);
    r.method("Boton_Usar", &UI_Usar::Boton_Usar);
    r.method("Boton_Usando", &UI_Usar::Boton_Usando);
    r.method("Boton_Desactivar", &UI_Usar::Boton_Desactivar);
    r.method("Desactivar_Botones", &UI_Usar::Desactivar_Botones);
    r.method("Reproducir_Sonido", &UI_Usar::Reproducir_Sonido);
    r.method("Click", &UI_Usar::Click);
}

// Visualizar_Skin and the state it remembers are not registered; UI_Skin calls it directly.
ENG_REGISTER(UI_VisualizadorSkins) {
    r.field("camara", &UI_VisualizadorSkins::camara);
    r.field("canvasGroup", &UI_VisualizadorSkins::canvasGroup);
    r.field("ui_nombre", &UI_VisualizadorSkins::ui_nombre);
    r.field("ui_descripcion", &UI_VisualizadorSkins::ui_descripcion);
    r.field("ui_rareza", &UI_VisualizadorSkins::ui_rareza);
    r.field("meshRenderer_Gorro", &UI_VisualizadorSkins::meshRenderer_Gorro);
    r.field("meshRenderer_Arma", &UI_VisualizadorSkins::meshRenderer_Arma);
    r.field("meshRenderer_Puerta", &UI_VisualizadorSkins::meshRenderer_Puerta);
    r.field("meshRenderer_Muñeco", &UI_VisualizadorSkins::meshRenderer_Muñeco);
    r.field("meshRenderer_PantallaCine", &UI_VisualizadorSkins::meshRenderer_PantallaCine);
    r.field("meshRenderer_Dron", &UI_VisualizadorSkins::meshRenderer_Dron);
    r.field("fondoPanel", &UI_VisualizadorSkins::fondoPanel);
    r.field("botonUsar", &UI_VisualizadorSkins::botonUsar);
    r.field("skinGorroMenu", &UI_VisualizadorSkins::skinGorroMenu);
    r.field("visualizador_Skins_Aplicar_Cambios", &UI_VisualizadorSkins::visualizador_Skins_Aplicar_Cambios);
    r.method("Configurar", &UI_VisualizadorSkins::Configurar);
    r.method("Seleccionar_Skin_Globalmente", &UI_VisualizadorSkins::Seleccionar_Skin_Globalmente);
    r.method("Cerrar", &UI_VisualizadorSkins::Cerrar);
    r.method("Desactivar_Skins", &UI_VisualizadorSkins::Desactivar_Skins);
}
