// Muffles an emitter's own sources while a wall stands between it and the player.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

class ST_AudioHD : public eng::Component {
public:
    static constexpr float kAmortiguado = 0.5f;
    static constexpr float kVelocidad = 5.0f;

    std::vector<eng::Ref<eng::AudioSource>> audioSources;
    eng::Ref<eng::Transform> jugador;
    std::vector<std::string> layer;  // layers that block sound

    // True when the way to the player is blocked (the name says the opposite).
    bool CaminoLibre() const;

private:
    void OnEnable() override;
    void OnDisable() override;
    eng::Routine Amortiguar();
    std::vector<float> base_;
    eng::RoutineHandle rutina_;
};
