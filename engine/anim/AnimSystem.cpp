/*
 * Keeps a list of handles for each kind of animation component and advances whatever is registered
 * once per animate call. Components enter and leave through Add and Remove. animate copies each
 * list into its snapshot before walking it, so a change of membership during the walk touches the
 * list and not the walk.
 */
#include "engine/anim/AnimSystem.h"

#include <algorithm>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/TimelinePlayer.h"

namespace eng {

float AnimSystem::unscaledDelta() const {
    return std::min(world_.time().unscaledDeltaTime, world_.time().maximumDeltaTime);
}

namespace {
// Also drops handles of components already destroyed.
template <class T>
void erase(std::vector<Ref<T>>& v, T* p) {
    std::erase_if(v, [p](const Ref<T>& r) { return !r.get() || r.get() == p; });
}

// Over a snapshot (an advance may switch players on or off), in storage kept between frames.
template <class T>
void advanceAll(const std::vector<Ref<T>>& list, std::vector<Ref<T>>& snapshot, float scaled, float unscaled) {
    snapshot.assign(list.begin(), list.end());
    for (auto& r : snapshot) {
        T* c = r.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        // The legacy player has no update mode, so game time is its only clock; the other two
        // kinds choose per component.
        if constexpr (std::is_same_v<T, Animation>)
            c->Advance(scaled);
        else
            c->Advance(c->updateMode == AnimatorUpdateMode::UnscaledTime ? unscaled : scaled);
    }
}
}  // namespace

// Add does not look for duplicates: a component added twice would be advanced twice per frame.
void AnimSystem::Add(Animator* a) { animators_.emplace_back(a); }
void AnimSystem::Remove(Animator* a) { erase(animators_, a); }
void AnimSystem::Add(Animation* a) { players_.emplace_back(a); }
void AnimSystem::Remove(Animation* a) { erase(players_, a); }
void AnimSystem::Add(TimelinePlayer* t) { timelines_.emplace_back(t); }
void AnimSystem::Remove(TimelinePlayer* t) { erase(timelines_, t); }

void AnimSystem::animate(float dt) {
    float unscaled = unscaledDelta();
    advanceAll(players_, playerSnapshot_, dt, unscaled);
    advanceAll(animators_, animatorSnapshot_, dt, unscaled);
    advanceAll(timelines_, timelineSnapshot_, dt, unscaled);
    playerSnapshot_.clear();  // no handles kept past the stage
    animatorSnapshot_.clear();
    timelineSnapshot_.clear();
}

}  // namespace eng
