// The menu's privacy screens: the panel where the player accepts or declines personalised
// advertising (stored at once by the game state's consent record), and the button that opens
// the privacy policy in the system's browser.
#pragma once

#include <string>

#include "engine/core/Component.h"

class UI_OpcionesDePrivacidad : public eng::Component {
public:
    eng::Ref<eng::SceneObject> panelOpcionesDePrivacidad;

    void Activar_OpcionesDePrivacidad();
    // Closes the panel; the stored consent stays as it was.
    void Desactivar_OpcionesDePrivacidad();
    void Boton_Aceptar() { Responder(true); }
    void Boton_Rechazar() { Responder(false); }

private:
    // Without a game state nothing can be stored: the panel stays open (logged) rather than
    // close as if the answer had been kept.
    void Responder(bool aceptar);
};

class UI_Politica_De_Privacidad : public eng::Component {
public:
    // Placeholder address of the policy page; the release sets the real one in the scene.
    std::string urlPolitica = "https://house-escape.example/privacy";

    void Abrir_Politica_De_Privacidad();
};
