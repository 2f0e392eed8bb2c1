// The per-scene state of a game scene: the cameras and audio the other parts switch, and the
// count of days used against the maximum.
#pragma once

#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

class ES_EstadoEscena : public eng::Component {
public:
    static eng::Ref<ES_EstadoEscena> estadoEscena;

    eng::Ref<eng::Camera> camaraPrincipal;
    eng::Ref<eng::Camera> camaraJugador;
    eng::Ref<eng::AudioListener> audioListenerJugador;
    std::string audioGlobal;   // mixer output group of nearly every positional sound
    std::string audioJugador;  // mixer output group meant for the player's own sounds
    int vidas = 0;             // days used
    int daysMax = 6;

    void SumarVida();
    void RestarVida();
    // Equality, not at-least: callers add a day only while this is false.
    bool SinVidas() const { return vidas == daysMax; }
    int Vidas() const { return vidas; }
    void daysLeft(int days) { daysMax = days; }

private:
    void Awake() override;
};
