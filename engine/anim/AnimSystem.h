// The animation stage of the frame: legacy clip players, then animators, then timelines (so a
// timeline's animation track wins over an animator on the same transform). Runs before
// navigation agents. Components register while enabled; each pass runs over a snapshot, so
// one switched off or destroyed during the pass is skipped.
//
// Budget (optimised build, bench/anim_bench.cpp): about 0.5 us per animator with five animated
// bones and two layers, 0.3 us per legacy player, a few us for a timeline of 68 tracks. No
// fixed limits; cost grows with animated bones, not with objects in the scene.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace eng {

class Animator;
class Animation;
class TimelinePlayer;

class AnimSystem : public System {
public:
    explicit AnimSystem(World& w) : world_(w) {}
    SystemOrder order() const override { return SystemOrder::Animation; }
    void animate(float dt) override;

    void Add(Animator* a);
    void Remove(Animator* a);
    void Add(Animation* a);
    void Remove(Animation* a);
    void Add(TimelinePlayer* t);
    void Remove(TimelinePlayer* t);

    // Game time for Normal mode, real time (capped like game time) for unscaled mode.
    float unscaledDelta() const;

private:
    World& world_;
    std::vector<Ref<Animation>> players_;
    std::vector<Ref<Animator>> animators_;
    std::vector<Ref<TimelinePlayer>> timelines_;
    // Storage of the animate stage's snapshots, kept between frames.
    std::vector<Ref<Animation>> playerSnapshot_;
    std::vector<Ref<Animator>> animatorSnapshot_;
    std::vector<Ref<TimelinePlayer>> timelineSnapshot_;
};

}  // namespace eng
