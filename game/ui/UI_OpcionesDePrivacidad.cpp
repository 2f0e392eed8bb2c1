/*
 * Shows and hides the consent panel and passes the player's answer on to the game state. Both
 * answer buttons go through Responder, which stores the answer first and closes the panel only
 * after that. The policy button stands apart from this and just hands its address to the system.
 */
#include "game/ui/UI_OpcionesDePrivacidad.h"

#include "engine/core/Log.h"
#include "engine/services/Application.h"
#include "game/core/ES_EstadoJuego.h"

void UI_OpcionesDePrivacidad::Activar_OpcionesDePrivacidad() {
    if (panelOpcionesDePrivacidad) panelOpcionesDePrivacidad->SetActive(true);
}

void UI_OpcionesDePrivacidad::Desactivar_OpcionesDePrivacidad() {
    if (panelOpcionesDePrivacidad) panelOpcionesDePrivacidad->SetActive(false);
}

void UI_OpcionesDePrivacidad::Responder(bool aceptar) {
    ES_EstadoJuego* estado = ES_EstadoJuego::estadoJuego.get();
    if (!estado) {
        eng::Log::Error(object()->path(), ": UI_OpcionesDePrivacidad: no game state to keep the advertising consent");
        return;
    }
    // The answer is handed over before the panel closes, so a panel closed from here means that
    // Establecer_GDPR was called.
    estado->AnunciosControlador.Establecer_GDPR(aceptar);
    Desactivar_OpcionesDePrivacidad();
}

void UI_Politica_De_Privacidad::Abrir_Politica_De_Privacidad() { eng::Application::Get().OpenURL(urlPolitica); }

ENG_REGISTER(UI_OpcionesDePrivacidad) {
    r.field("panelOpcionesDePrivacidad", &UI_OpcionesDePrivacidad::panelOpcionesDePrivacidad);
    r.method("Activar_OpcionesDePrivacidad", &UI_OpcionesDePrivacidad::Activar_OpcionesDePrivacidad);
    r.method("Desactivar_OpcionesDePrivacidad", &UI_OpcionesDePrivacidad::Desactivar_OpcionesDePrivacidad);
    r.method("Boton_Aceptar", &UI_OpcionesDePrivacidad::Boton_Aceptar);
    r.method("Boton_Rechazar", &UI_OpcionesDePrivacidad::Boton_Rechazar);
}

// urlPolitica is registered so that the scene can replace the default address.
ENG_REGISTER(UI_Politica_De_Privacidad) {
    r.field("urlPolitica", &UI_Politica_De_Privacidad::urlPolitica);
    r.method("Abrir_Politica_De_Privacidad", &UI_Politica_De_Privacidad::Abrir_Politica_De_Privacidad);
}
