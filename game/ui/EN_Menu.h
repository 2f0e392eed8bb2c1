// The enemy figure of the menu: it types at a desk and now and then turns to a second pose,
// alternating two animator triggers (the first after 5 to 8 s, then every 15 to 20 s).
#pragma once

#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

class EN_Menu : public eng::Component {
public:
    eng::Ref<eng::Animator> animator;
    eng::Ref<eng::AudioSource> tecleando;  // typing
    eng::Ref<eng::AudioSource> murmullo;   // murmur
    std::string primerTrigger = "Teclear";
    std::string segundoTrigger = "Voltear";
    int paso = 0;  // 1: the first trigger comes next, 2: the second

    void ReproducirTrigger();
    void ResetearTriggers();
    void ReactivarAudioSource();
    void DesactivarAudioSource();

private:
    void Start() override;
};
