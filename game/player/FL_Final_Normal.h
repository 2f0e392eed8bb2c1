// The ending cut-scenes' steps, each an operation that an animation event of the cut-scene calls.
// FL_Final_Normal serves the escape ending (glass breaks, the sound is muted, the shot changes to
// the door, the enemy and the broken window, running footsteps fade away, the end screen comes
// up); CamaraEscenaMorir serves an ending cut-scene of the enemy. Both load the after-ending scene
// through the loading screen 5 s after their end screen is shown.
#pragma once

#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/render/Camera.h"
#include "game/core/ES_Preferencias.h"

class FL_Final_Normal : public eng::Component {
public:
    static constexpr float kSilencio = -60.0f;  // dB
    static constexpr float kAtenuacion = 0.5f;  // per second, of the remaining volume
    static constexpr float kEsperaEscena = 5.0f;

    eng::Ref<eng::Camera> camara;
    eng::Ref<eng::AudioSource> vidrioRompiendose, corriendoConcreto, boom, boomInstantaneo, vozFinal, suspenso;
    std::string audioMixer;  // the mixer group whose mixer receives the mute
    eng::Ref<eng::SceneObject> enemigo, ventanaSana, ventanaRota, canvas;
    eng::Ref<eng::Transform> puerta;
    bool atenuandoCarrera = false;

    void Escapar();
    void CambiarToma();
    void ReproducirCorriendoConcreto();
    void Boom();
    void ReproducirSuspenso();
    void ReproducirVozFinal();
    void ActivarCanvas();
    void RedireccionarEscenaMenu();

private:
    void Update() override;
};

class CamaraEscenaMorir : public eng::Component {
public:
    static constexpr float kEsperaEscena = 5.0f;

    eng::Ref<eng::Animator> animatorEnemigo;
    eng::Ref<eng::AudioSource> audioFuente;
    eng::Ref<eng::SceneObject> canvas;
    eng::Ref<eng::AudioSource> boom;

    void Mover_Enemigo();
    void Activar_Audio();
    void Fin_Del_Juego();
    eng::Routine FinDelJuego();
};
