/*
 * Runs the opening of a chest and draws the skin it awards. SC_Cofre swaps the menu for the
 * animation, counts presses in a routine, bursts the chest and then asks SC_SistemaCofre for a
 * prize to show. Each draw starts from lists rebuilt from the catalogue and the player's unlocked
 * skins, and records its result before returning. cofreActivo ties the steps together: while it is
 * set no second chest starts, and it stays set after the routine ends until Desactivar brings the
 * menu back.
 */
#include "game/core/SC_Cofre.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "game/core/ES_EstadoJuego.h"
#include "game/core/ES_Probabilidades.h"
#include "game/core/ES_Utilidades.h"
#include "game/ui/UI_VisualizadorSkins.h"

// ---- the draw ---------------------------------------------------------------------------

void SC_SistemaCofre::Awake() { visualizador = world().FindObjectOfType<UI_VisualizadorSkins>(true); }

// Without a game state or catalogue tipos stays empty, which GenerarSkin takes as having nothing
// to draw from.
void SC_SistemaCofre::Actualizar_Datos() {
    tipos.clear();
    ES_EstadoJuego* estado = ES_EstadoJuego::estadoJuego.get();
    const ES_Datos_Contenido* catalogo = estado ? estado->DatosContenido.get() : nullptr;
    if (!catalogo) return;
    ES_Datos_Controlador& datos = estado->DatosControlador();
    for (int k = 0; k < ES_Datos_Controlador::kTipos; ++k) {
        auto tipo = static_cast<TipoSkin>(k);
        ContenedorTipo c;
        // The kind is stored with its list because GenerarSkin shuffles tipos, after which the
        // position no longer tells the kind.
        c.index = tipo;
        // A skin the catalogue does not describe cannot be awarded: there is nothing to show.
        const int n = std::min(ES_Datos::kSkinsPorObjeto, static_cast<int>(catalogo->Lista(tipo)->size()));
        for (int i = 0; i < n; ++i) {
            float peso = catalogo->ObtenerSkin_Contenedor(i, tipo)->probabilidad;
            // Weights are scene data: one that is not a number, or negative, counts as none.
            if (!std::isfinite(peso) || peso < 0) peso = 0;
            c.skinsEstados.push_back({i, datos.Consultar_Skin_Desbloqueada(i, tipo), peso});
        }
        tipos.push_back(std::move(c));
    }
}

// An empty list counts as all unlocked, so GenerarSkin drops a kind without skins before trying to
// draw from it.
bool SC_SistemaCofre::Esta_Todo_Desbloqueado(const std::vector<EstadoSkin>& estados) {
    for (const EstadoSkin& e : estados)
        if (!e.valor) return false;
    return true;
}

const ES_Skin_Contenedor* SC_SistemaCofre::GenerarSkin(SC_SkinPremio* skin_Informaicion) {
    Actualizar_Datos();
    if (tipos.empty()) {
        eng::Log::Error(object()->path(), ": SC_SistemaCofre: no game state or skin catalogue to draw from");
        return nullptr;
    }
    // The shuffle decides which kind is tried first; the weights matter only between skins of the
    // same kind. Later kinds get their turn only when the earlier ones have nothing to give.
    ES_Utilidades::Mezclar(tipos);
    while (!tipos.empty()) {
        ContenedorTipo& k = tipos.front();
        if (Esta_Todo_Desbloqueado(k.skinsEstados)) {
            // Erasing invalidates k, so the loop has to start over at once and take the new front.
            tipos.erase(tipos.begin());
            continue;
        }
        // Unlocked skins take part in the draw and are removed when hit, so each turn either
        // shortens the list or leaves the loop. With weights 0.5 (unlocked), 0.3 and 0.2, a hit on
        // the first leaves 0.3 and 0.2; position 1 is then the skin with index 2.
        for (;;) {
            std::vector<float> pesos;
            for (const EstadoSkin& e : k.skinsEstados) pesos.push_back(e.probabilidad);
            int i = ES_Probabilidades::GenerarIndex(pesos);
            if (i < 0) break;  // weights that add up to no number: nothing of this kind can be drawn
            // The drawn position is one of the shrinking list: the skin is the entry's own index.
            const EstadoSkin e = k.skinsEstados[i];
            if (e.valor) {
                k.skinsEstados.erase(k.skinsEstados.begin() + i);
                continue;
            }
            // Not tested again: tipos has entries only if Actualizar_Datos found both the state
            // and its catalogue.
            ES_EstadoJuego* estado = ES_EstadoJuego::estadoJuego.get();
            // Recorded before the event below, so its listeners already find the skin unlocked.
            estado->DatosControlador().Registrar_Skin(e.index, k.index, ES_Datos_Controlador::AccionSkin::Desbloquear);
            eng::Trace::Record("skin_awarded", {{"kind", static_cast<int>(k.index)}, {"index", e.index}});
            if (visualizador) visualizador->visualizador_Skins_Aplicar_Cambios.Invoke();
            if (skin_Informaicion) {
                skin_Informaicion->index = e.index;
                skin_Informaicion->tipoSkin = k.index;
            }
            return estado->DatosContenido->ObtenerSkin_Contenedor(e.index, k.index);
        }
        tipos.erase(tipos.begin());
    }
    return nullptr;
}

// The result is a position in this list, so the order of the weights matters as much as their
// values. They add up to 1.
int SC_SistemaCofre::GenerarPildora() { return ES_Probabilidades::GenerarIndex({0.8f, 0.15f, 0.05f}); }

// ---- the chest's scene ------------------------------------------------------------------

void SC_Cofre::Grupos(float alfa) {
    for (auto* g : {canvas_Group_Inicio.get(), canvas_Group_Tienda.get()}) {
        if (!g) continue;
        g->alpha = alfa;
        // Being invisible does not stop a group from catching presses, so a hidden one must also
        // stop blocking them.
        g->blocksRaycasts = alfa > 0;
    }
}

// A trigger that no transition has used stays pending. Clearing them before a new one is set keeps
// an old press from playing late.
void SC_Cofre::ReiniciarDisparadores() {
    if (animatorCofre) {
        animatorCofre->ResetTrigger(kToque);
        animatorCofre->ResetTrigger(kReventar);
    }
    if (animatorCamaraCofre) animatorCamaraCofre->ResetTrigger(kCamara);
}

void SC_Cofre::VideoRecompensadoCerrado(bool) {
    if (cofreActivo) return;
    // Puts the animator back to its initial state, so a chest that has already burst starts closed
    // again.
    if (animatorCofre) animatorCofre->Rebind();
    if (camaraAnimacion) camaraAnimacion->SetActive(true);
    if (camaraMenu) camaraMenu->SetActive(false);
    Grupos(0);
    rutina_ = StartRoutine(Secuencia());
}

eng::Routine SC_Cofre::Secuencia() {
    cofreActivo = true;
    contadorToques = 0;
    bool tocado = true;
    float temporizador = 0;
    while (!ES_Utilidades::PunteroPulsado()) co_await eng::NextFrame();
    // The press that starts it counts now and, through tocado, once more in the next frame.
    do {
        if (tocado) {
            ++contadorToques;
            // Each counted press restarts the wait. The chest therefore bursts either after
            // kToquesParaAbrir presses or once kSegundosSinToque pass without one, so fewer
            // presses open it too, only later.
            temporizador = 0;
            ReiniciarDisparadores();
            if (animatorCofre) animatorCofre->SetTrigger(kToque);
        }
        tocado = ES_Utilidades::PunteroPulsado();
        temporizador += eng::Time::deltaTime();
        co_await eng::NextFrame();
    } while (contadorToques < kToquesParaAbrir && temporizador < kSegundosSinToque);
    ReiniciarDisparadores();
    if (animatorCofre) animatorCofre->SetTrigger(kReventar);
    if (animatorCamaraCofre) animatorCamaraCofre->SetTrigger(kCamara);
    eng::Trace::Record("chest", {{"taps", contadorToques}});
    // The skin is drawn only after this second. If Desactivar stops the routine before then,
    // nothing is awarded.
    co_await eng::WaitSeconds(1);
    Ganar_Skin();
}

void SC_Cofre::Ganar_Skin() {
    SC_SkinPremio premio;
    const ES_Skin_Contenedor* skin = sistema_Cofre ? sistema_Cofre->GenerarSkin(&premio) : nullptr;
    // Done before the early return, so the button is disabled even when there is no skin to show.
    // By this point a drawn skin is already unlocked, whether or not a viewer is there to display
    // it.
    if (botonUsar) botonUsar->Asigar_Estado(UI_Usar::EstadoBoton::Desactivar);
    if (!skin || !visualizador_Skins) return;
    visualizador_Skins->Configurar(UI_VisualizadorSkins::Configuracion::Sin_Interaccion);
    visualizador_Skins->Visualizar_Skin(premio.index, static_cast<int>(premio.tipoSkin));
}

void SC_Cofre::Desactivar() {
    if (!cofreActivo) return;
    // Stopped first, so the routine cannot go on to award a skin once the menu is back.
    StopRoutine(rutina_);
    contadorToques = 0;
    if (camaraMenu) camaraMenu->SetActive(true);
    if (camaraAnimacion) camaraAnimacion->SetActive(false);
    Grupos(1);
    cofreActivo = false;
}

ENG_ENUM(SC_SistemaCofre::ColorPildora, "Roja", "Azul", "Amarilla");

ENG_REGISTER(SC_SistemaCofre) {
    // Awake assigns this again from a search of the world.
    r.field("visualizador", &SC_SistemaCofre::visualizador);
    r.method("Actualizar_Datos", &SC_SistemaCofre::Actualizar_Datos);
    r.method("GenerarPildora", &SC_SistemaCofre::GenerarPildora);
}

ENG_REGISTER(SC_Cofre) {
    r.field("animatorCofre", &SC_Cofre::animatorCofre);
    r.field("animatorCamaraCofre", &SC_Cofre::animatorCamaraCofre);
    r.field("visualizador_Skins", &SC_Cofre::visualizador_Skins);
    r.field("sistema_Cofre", &SC_Cofre::sistema_Cofre);
    r.field("canvas_Group_Inicio", &SC_Cofre::canvas_Group_Inicio);
    r.field("canvas_Group_Tienda", &SC_Cofre::canvas_Group_Tienda);
    r.field("camaraMenu", &SC_Cofre::camaraMenu);
    r.field("camaraAnimacion", &SC_Cofre::camaraAnimacion);
    r.field("botonUsar", &SC_Cofre::botonUsar);
    // This and cofreActivo are running state and not scene references: Secuencia sets both when it
    // begins.
    r.field("contadorToques", &SC_Cofre::contadorToques);
    r.field("cofreActivo", &SC_Cofre::cofreActivo);
    r.method("VideoRecompensadoCerrado", &SC_Cofre::VideoRecompensadoCerrado);
    r.method("Activar", &SC_Cofre::Activar);
    r.method("Desactivar", &SC_Cofre::Desactivar);
    // Called by name, it awards a skin directly: it checks neither cofreActivo nor the press
    // count.
    r.method("Ganar_Skin", &SC_Cofre::Ganar_Skin);
}
