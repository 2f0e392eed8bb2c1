/*
 * Stores each source's volume on enabling, then every frame moves the live volume towards that
 * base or a muffled share of it, after a line test to the player. Disabling stops the routine and
 * restores the bases.
 */
#include "game/core/ST_AudioHD.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"

bool ST_AudioHD::CaminoLibre() const {
    if (!jugador) return false;
    return eng::Physics::Linecast(transform()->position(), jugador->position(), eng::Physics::LayerMask(layer));
}

void ST_AudioHD::OnEnable() {
    base_.clear();
    // A missing source still takes a slot, so base_ and audioSources keep matching indexes.
    for (auto& s : audioSources) base_.push_back(s ? s->volume : 0.0f);
    rutina_ = StartRoutine(Amortiguar());
}

void ST_AudioHD::OnDisable() {
    StopRoutine(rutina_);
    for (size_t i = 0; i < audioSources.size() && i < base_.size(); ++i)
        if (audioSources[i]) audioSources[i]->volume = base_[i];
}

eng::Routine ST_AudioHD::Amortiguar() {
    for (;;) {
        bool bloqueado = CaminoLibre();
        // At 0.02 s a frame, k is 0.1; from 0.2 s on it is held at 1, which reaches the target
        // without overshooting.
        float k = std::clamp(eng::Time::deltaTime() * kVelocidad, 0.0f, 1.0f);
        for (size_t i = 0; i < audioSources.size() && i < base_.size(); ++i) {
            auto* s = audioSources[i].get();
            if (!s) continue;
            float objetivo = bloqueado ? base_[i] * kAmortiguado : base_[i];
            s->volume += (objetivo - s->volume) * k;
        }
        co_await eng::NextFrame();
    }
}

ENG_REGISTER(ST_AudioHD) {
    r.field("audioSources", &ST_AudioHD::audioSources);
    r.field("jugador", &ST_AudioHD::jugador);
    r.field("layer", &ST_AudioHD::layer);
}
