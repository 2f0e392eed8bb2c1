// Footstep clips by surface tag, and the jump and landing clips the body plays.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "game/core/ES_Tags.h"

class FP_Controller;

struct Footsteps {
    std::string SurfaceTag = ES_Tags::Default;
    std::vector<std::shared_ptr<eng::AudioClip>> stepSounds;  // at least two to draw from
};

class FP_FootSteps : public eng::Component {
public:
    std::shared_ptr<eng::AudioClip> jumpSound;
    std::shared_ptr<eng::AudioClip> landSound;
    std::vector<Footsteps> footsteps;
    eng::Ref<FP_Controller> ownerController;
    int lastStepIndex = 0;

    // A clip other than the last one played, for the surface under the body. Slot 0 always
    // holds the last clip played; an entry with a single clip plays that clip.
    void PlayFootstepSounds(eng::AudioSource* source);
    // Plays the last clip again (the first step after a landing).
    void ResetFootstepSounds(eng::AudioSource* source);

private:
    void Start() override;
    const std::string& superficie() const;
};
