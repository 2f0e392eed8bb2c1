// The battery lever: a battery put into it is used up and shows in the lever; then a pull
// unbolts and opens its door, whose own sound follows 1.75 s later. A battery carried once one
// is installed counts as a pull.
#pragma once

#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "game/interaction/IT_Recogible.h"

class IT_Puerta;

class PZ_Bateria : public IT_Recogible {
protected:
    void OnEnable() override { VisibleParaMano(true); }
};

class PZ_Palanca : public IT_Interactivo {
public:
    static constexpr float kVolumenBateria = 0.3f, kVolumenPalanca = 0.2f;
    static constexpr float kEsperaSonidoPuerta = 1.75f;
    static inline const std::string kEstadoBajar = "Pull";

    eng::Ref<IT_Puerta> puerta;
    eng::Ref<eng::Animator> animator;
    eng::Ref<eng::SceneObject> bateria;  // the installed battery's object
    eng::Ref<eng::AudioSource> audioSourcePuerta;
    bool bajada = false;
    bool bateriaColocada = false;
    std::string observacion = "It will not move without power.";

    void Interaccionar(Accion_Interaccion accion, bool seSolto) override;
    void ReproducirSonido();

private:
    void Update() override { VisibleParaMano(!bajada); }
};
