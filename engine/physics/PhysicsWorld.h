// The physics world of a World: a Bullet dynamics world stepped at the fixed step, kept in step
// with transforms both ways, with contact and trigger callbacks delivered after each step.
//
// Made on first use (World::system<PhysicsWorld>(); colliders, bodies and controllers do it
// when they switch on). Limits: 32 layers; bodies and colliders are not capped. Budget: a step
// of 200 bodies and 3 controllers takes about 0.6 ms (see bench/physics_bench.cpp).
// No game code runs inside the Bullet step: contacts found there are delivered afterwards, in
// physicsCallbacks, where components may add, switch off or destroy physics components freely
// (exits caused that way follow the event being delivered). Adding or removing while the step
// itself runs is refused with an error.
#pragma once

#include <memory>

#include "engine/core/World.h"

namespace eng {

namespace detail {
class PhysicsImpl;
}

class PhysicsWorld : public System {
public:
    explicit PhysicsWorld(World& w);
    ~PhysicsWorld() override;

    SystemOrder order() const override { return SystemOrder::Physics; }
    void physicsStep(float dt) override;
    void physicsCallbacks() override;
    void sceneUnloading() override;

    World& world() const { return world_; }
    // True between the start and end of the simulation inside physicsStep.
    bool stepping() const;

    detail::PhysicsImpl& impl() { return *impl_; }

private:
    World& world_;
    std::unique_ptr<detail::PhysicsImpl> impl_;
};

}  // namespace eng
