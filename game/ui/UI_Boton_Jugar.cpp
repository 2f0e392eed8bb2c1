/*
 * Starts the game from the menu and opens or closes the settings object, with a menu sound for
 * each. The Play routine hands the difficulty to the game state before it asks for the scene load,
 * so the choice is already stored when loading begins.
 */
#include "game/ui/UI_Boton_Jugar.h"

#include "engine/core/Trace.h"
#include "game/core/ES_EstadoJuego.h"
#include "game/core/ES_Preferencias.h"
#include "game/ui/UI_Paneles.h"

void UI_Boton_Jugar::Boton_Jugar() {
    // Without this a double tap would ask for the load twice.
    if (jugarPresionado) return;
    StartRoutine(CargarEscenaJuego());
    jugarPresionado = true;
}

eng::Routine UI_Boton_Jugar::CargarEscenaJuego() {
    // No picker means difficulty 0. The cast below checks no range, so dificultad has to match a
    // value of Dificultad.
    const int d = seleccionDificultad ? seleccionDificultad->dificultad : 0;
    if (ES_EstadoJuego::estadoJuego) ES_EstadoJuego::estadoJuego->AsignarDificultad(static_cast<Dificultad>(d));
    if (canvasMenu) canvasMenu->setEnabled(false);
    if (eng::Trace::Enabled()) eng::Trace::Record("play", {{"difficulty", d}, {"scene", ES_Escenas::Juego}});
    if (cargadorEscena) cargadorEscena->CargarEscenaAsyncronica(ES_Escenas::Juego);
    SonidoMenu(&SD_SonidosMenu::seleccionar_2, 0.8f);
    // The only co_await in the body, and what makes the function a coroutine; without it an
    // eng::Routine would have to be returned.
    co_await eng::NextFrame();
}

void UI_Boton_Ajustes::Abrir_Ajustes() {
    if (ajustes) {
        ajustes->SetActive(true);
        TrazarPanel(ajustes.get(), true);
    }
    // Outside the test: the sound plays even when ajustes is not set.
    SonidoMenu(&SD_SonidosMenu::seleccionar_1, 0.6f);
}

void UI_Boton_Ajustes::Cerrar_Ajustes() {
    if (ajustes) {
        ajustes->SetActive(false);
        TrazarPanel(ajustes.get(), false);
    }
    SonidoMenu(&SD_SonidosMenu::seleccionar_2, 0.8f);
}

ENG_REGISTER(UI_Boton_Jugar) {
    r.field("cargadorEscena", &UI_Boton_Jugar::cargadorEscena);
    r.field("seleccionDificultad", &UI_Boton_Jugar::seleccionDificultad);
    r.field("canvasMenu", &UI_Boton_Jugar::canvasMenu);
    r.field("jugarPresionado", &UI_Boton_Jugar::jugarPresionado);
    r.method("Boton_Jugar", &UI_Boton_Jugar::Boton_Jugar);
    r.method("CargarEscenaJuego", &UI_Boton_Jugar::CargarEscenaJuego);
}

ENG_REGISTER(UI_Boton_Ajustes) {
    r.field("ajustes", &UI_Boton_Ajustes::ajustes);
    r.method("Abrir_Ajustes", &UI_Boton_Ajustes::Abrir_Ajustes);
    r.method("Cerrar_Ajustes", &UI_Boton_Ajustes::Cerrar_Ajustes);
}
