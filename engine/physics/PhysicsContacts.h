// Inside the physics module only: the pairs that touch and the events waiting to be delivered.
#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace eng::detail {

struct PairKey {
    const Collider* a;
    const Collider* b;
    bool operator<(const PairKey& o) const { return a != o.a ? a < o.a : b < o.b; }
    bool operator==(const PairKey& o) const = default;
};
struct PairKeyHash {
    size_t operator()(const PairKey& k) const {
        return std::hash<const void*>()(k.a) * 31u ^ std::hash<const void*>()(k.b);
    }
};

struct PairState {
    Collider* a = nullptr;
    Collider* b = nullptr;
    bool trigger = false;
};

enum class Phase { Enter, Stay, Exit };

struct ContactEvent {
    Phase phase = Phase::Enter;
    bool trigger = false;
    Collider* a = nullptr;  // memory stays valid until the end of the frame
    Collider* b = nullptr;
    Ref<Rigidbody> bodyA, bodyB;
    Collision forA, forB;  // solid contacts only
};

}  // namespace eng::detail
