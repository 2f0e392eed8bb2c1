// Hover and click sounds of a menu button (bound in the scene to its pointer events).
#pragma once

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

class ButtonFX : public eng::Component {
public:
    eng::Ref<eng::AudioSource> myFx;
    std::shared_ptr<eng::AudioClip> hoverFx, clickFx;

    void HoverSound() { play(hoverFx); }
    void ClickSound() { play(clickFx); }

private:
    void play(const std::shared_ptr<eng::AudioClip>& clip) {
        if (myFx && clip) myFx->PlayOneShot(clip, 1.0f);
    }
};
