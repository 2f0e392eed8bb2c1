// The pool of ten positional sources through which the world's one-shot sounds play: a sound
// takes the first idle source and is dropped when all ten are busy.
#pragma once

#include <array>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

class ST_Audio : public eng::Component {
public:
    static constexpr int kFuentes = 10;
    static constexpr float kDistanciaMaxima = 7.0f;

    static eng::Ref<ST_Audio> audio;

    void ReproducirAudioEnPosicion(std::shared_ptr<eng::AudioClip> clip, glm::vec3 posicion, float volumen,
                                   const std::string& grupo);
    // Also sets the chosen source's fall-off distance, which it keeps for later sounds.
    void ReproducirAudioEnPosicionRa(std::shared_ptr<eng::AudioClip> clip, glm::vec3 posicion, float volumen,
                                     const std::string& grupo, float range);
    eng::AudioSource* fuente(int i) const { return fuentes_[i].get(); }
    // The scene's pool plays a clip on the per-scene state's global output group (nothing
    // without a pool); with alcance above 0 the source also takes that fall-off distance.
    static void EnPosicionGlobal(std::shared_ptr<eng::AudioClip> clip, glm::vec3 posicion, float volumen,
                                 float alcance = 0);

private:
    void Awake() override;
    eng::AudioSource* reproducir(std::shared_ptr<eng::AudioClip> clip, glm::vec3 posicion, float volumen,
                                 const std::string& grupo);
    eng::Ref<eng::SceneObject> contenedor_;
    std::array<eng::Ref<eng::AudioSource>, kFuentes> fuentes_;
};
