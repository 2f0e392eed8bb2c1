// The physics world of a World: a Bullet dynamics world stepped at the fixed step, kept in step
// with transforms both ways, with contact and trigger callbacks delivered after each step.
//
// Made on first use (World::system<PhysicsWorld>(); colliders, bodies and controllers do it
// when they switch on). Limits: 32 layers; bodies and colliders are not capped. Budget: a step
// of a few hundred bodies is well under a millisecond (see bench/physics_bench.cpp).
// While it steps, structural changes (adding, switching off or destroying physics components)
// are deferred to the end of the step.
#pragma once

#include <memory>

#include "engine/core/World.h"

namespace eng {

namespace detail { class PhysicsImpl; }

class PhysicsWorld : public System {
public:
    explicit PhysicsWorld(World& w);
    ~PhysicsWorld() override;

    int order() const override { return -100; }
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
