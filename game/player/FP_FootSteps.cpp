/*
 * Picks step clips by the tag of the surface the controller last touched and plays them on the
 * caller's source. The clip lists double as memory: playing a step reorders them, and the replay
 * after a landing relies on that order.
 */
#include "game/player/FP_FootSteps.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Trace.h"
#include "game/player/FP_Controller.h"

void FP_FootSteps::Start() { ownerController = GetComponent<FP_Controller>(); }

const std::string& FP_FootSteps::superficie() const {
    // Static because the method returns a reference, which must outlive the call.
    static const std::string none;
    return ownerController ? ownerController->SurfaceTag() : none;
}

namespace {
void play(eng::AudioSource* source, const std::shared_ptr<eng::AudioClip>& clip, const std::string& surface) {
    if (!source || !clip) return;
    source->clip = clip;
    source->Play();
    if (eng::Trace::Enabled()) eng::Trace::Record("footstep", {{"clip", clip->path}, {"surface", surface}});
}
}  // namespace

void FP_FootSteps::PlayFootstepSounds(eng::AudioSource* source) {
    for (auto& entry : footsteps) {
        if (entry.SurfaceTag != superficie()) continue;
        auto& clips = entry.stepSounds;
        if (clips.empty()) continue;
        if (clips.size() == 1) {
            play(source, clips[0], entry.SurfaceTag);
            continue;
        }
        // Drawing from slot 1 up leaves out the last clip played.
        lastStepIndex = eng::Random::Range(1, static_cast<int>(clips.size()));
        auto clip = clips[lastStepIndex];
        play(source, clip, entry.SurfaceTag);
        // Swaps the drawn clip into slot 0: from A, B, C a draw of 2 plays C and leaves C, B, A.
        // The local copy keeps the clip while its slot is overwritten.
        clips[lastStepIndex] = clips[0];
        clips[0] = clip;
    }
}

// Before a step has been drawn, slot 0 is simply the first clip listed.
void FP_FootSteps::ResetFootstepSounds(eng::AudioSource* source) {
    for (auto& entry : footsteps)
        if (entry.SurfaceTag == superficie() && !entry.stepSounds.empty())
            play(source, entry.stepSounds[0], entry.SurfaceTag);
}

ENG_REGISTER(Footsteps) {
    r.field("SurfaceTag", &Footsteps::SurfaceTag);
    r.field("stepSounds", &Footsteps::stepSounds);
}

ENG_REGISTER(FP_FootSteps) {
    r.field("jumpSound", &FP_FootSteps::jumpSound);
    r.field("landSound", &FP_FootSteps::landSound);
    r.field("footsteps", &FP_FootSteps::footsteps);
}
