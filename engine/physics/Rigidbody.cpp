/*
 * Connects a component to its Bullet body through slot_, which the physics world's implementation
 * fills in when the component is enabled and gives up on disable or destroy. Calls that change
 * motion first ask live() for the body, which brings the settings up to date outside a step and
 * yields null when the body is not in the world. Without a live body, velocities are kept as
 * pending values, forces are dropped and moves go to the transform. Kinematic bodies ignore
 * velocities and forces, and take moves as a target for the next step. The codec at the top turns
 * constraint flags into JSON and back.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsInternal.h"

namespace eng {

using detail::toBt;
using detail::toGlm;

namespace {
// The combined names stand for sums of the single flags: FreezePosition is 2 + 4 + 8 = 14,
// FreezeRotation is 16 + 32 + 64 = 112.
const std::pair<const char*, RigidbodyConstraints> kConstraintNames[] = {
    {"None", RigidbodyConstraints::None},
    {"FreezePositionX", RigidbodyConstraints::FreezePositionX},
    {"FreezePositionY", RigidbodyConstraints::FreezePositionY},
    {"FreezePositionZ", RigidbodyConstraints::FreezePositionZ},
    {"FreezeRotationX", RigidbodyConstraints::FreezeRotationX},
    {"FreezeRotationY", RigidbodyConstraints::FreezeRotationY},
    {"FreezeRotationZ", RigidbodyConstraints::FreezeRotationZ},
    {"FreezePosition", RigidbodyConstraints::FreezePosition},
    {"FreezeRotation", RigidbodyConstraints::FreezeRotation},
    {"FreezeAll", RigidbodyConstraints::FreezeAll},
};
// 2 + 4 + 8 + 16 + 32 + 64. Bit 1 is not part of it, so every odd number is refused on reading.
constexpr std::uint32_t kAllConstraintBits = 126;

// Exact, case-sensitive match. LoadContext::fail must not return, since no value is returned after
// it; read() below leans on the same rule.
RigidbodyConstraints constraintByName(const std::string& n, LoadContext& c) {
    for (const auto& [name, v] : kConstraintNames)
        if (n == name) return v;
    c.fail("unknown constraint '" + n +
           "' (FreezePositionX/Y/Z, FreezeRotationX/Y/Z, FreezePosition, FreezeRotation, FreezeAll, None)");
}
}  // namespace

// Takes three forms. As a number, 80 is 16 + 64 and freezes rotation about X and Z, while 3 fails
// because of bit 1. A list is joined with OR, so a repeated name changes nothing and an empty list
// means None.
void Codec<RigidbodyConstraints>::read(RigidbodyConstraints& o, const json& j, LoadContext& c) {
    if (j.is_number_integer()) {
        long long v = j.get<long long>();
        // The sign is tested first: a negative value cast to unsigned would set high bits and say
        // nothing useful about the flags.
        if (v < 0 || (static_cast<std::uint64_t>(v) & ~std::uint64_t(kAllConstraintBits)))
            c.fail("constraint bits " + std::to_string(v) + " are not a sum of 2, 4, 8, 16, 32 and 64");
        o = static_cast<RigidbodyConstraints>(v);
    } else if (j.is_string()) {
        o = constraintByName(j.get<std::string>(), c);
    } else if (j.is_array()) {
        RigidbodyConstraints all = RigidbodyConstraints::None;
        for (const auto& e : j) {
            if (!e.is_string()) c.fail("expected a list of constraint names");
            all = all | constraintByName(e.get<std::string>(), c);
        }
        // Stored after the whole list has been read, so a bad entry does not leave half a list in
        // the field.
        o = all;
    } else {
        c.fail("expected a number, a constraint name or a list of names");
    }
}

// Writes the number whichever form was read: a list of FreezeRotationX and FreezeRotationZ is
// saved as 80.
json Codec<RigidbodyConstraints>::write(const RigidbodyConstraints& v, SaveContext&) {
    return static_cast<std::uint32_t>(v);
}

Rigidbody::~Rigidbody() {
    if (slot_) slot_->impl->removeBody(this, false);
}

void Rigidbody::OnEnable() { world().system<PhysicsWorld>().impl().addBody(this); }
// Leaves through the slot's own impl, without looking up the physics system again; a component
// without a slot has nothing to remove.
void Rigidbody::OnDisable() {
    if (slot_) slot_->impl->removeBody(this);
}
void Rigidbody::OnDestroy() {
    if (slot_) slot_->impl->removeBody(this);
}

namespace {
// The body with this frame's settings applied, or null when it is not in the world.
btRigidBody* live(detail::BodySlot* s) {
    if (!s || !s->inWorld) return nullptr;
    // While a step runs the settings are not applied again, so a call made from inside the step
    // gets the body as the step has it.
    if (!s->impl->stepping) s->impl->syncBody(s);
    return s->body.get();
}
// Guards the vector setters: one NaN handed to the solver would spread to whatever the body
// touches. The caller returns at once on false, leaving the old state.
bool usable(const glm::vec3& v, const Rigidbody* rb, const char* what) {
    if (detail::finite(v)) return true;
    Log::Warn(rb->object()->path(), ": Rigidbody.", what, " given a value that is not a finite number; ignored");
    return false;
}
}  // namespace

glm::vec3 Rigidbody::velocity() const { return slot_ ? toGlm(slot_->body->getLinearVelocity()) : pendingVelocity_; }

// Without a live body the value is kept as pending. On a live kinematic body it is dropped, not
// kept for later.
void Rigidbody::setVelocity(const glm::vec3& v) {
    if (!usable(v, this, "setVelocity")) return;
    btRigidBody* b = live(slot_);
    if (!b) {
        pendingVelocity_ = v;
        return;
    }
    if (isKinematic) return;
    b->setLinearVelocity(toBt(v));
    // Bullet does not move a sleeping body, so a nonzero velocity has to wake it. A zero one
    // leaves a resting body asleep.
    if (v != glm::vec3(0)) b->activate(true);
}

glm::vec3 Rigidbody::angularVelocity() const {
    return slot_ ? toGlm(slot_->body->getAngularVelocity()) : pendingAngular_;
}

void Rigidbody::setAngularVelocity(const glm::vec3& w) {
    if (!usable(w, this, "setAngularVelocity")) return;
    btRigidBody* b = live(slot_);
    if (!b) {
        pendingAngular_ = w;
        return;
    }
    if (isKinematic) return;
    b->setAngularVelocity(toBt(w));
    if (w != glm::vec3(0)) b->activate(true);
}

glm::vec3 Rigidbody::position() const { return transform()->position(); }
glm::quat Rigidbody::rotation() const { return transform()->rotation(); }

void Rigidbody::MovePosition(const glm::vec3& p) {
    if (!usable(p, this, "MovePosition")) return;
    btRigidBody* b = live(slot_);
    if (b && isKinematic) {
        // Only the origin is replaced, so the rotation stays as it was. The result is the object's
        // pose and must go through bodyPoseFor before Bullet gets it.
        btTransform o = slot_->objectPose();
        o.setOrigin(toBt(p));
        btTransform t = slot_->bodyPoseFor(o);
        slot_->motion->pose = t;
        b->setWorldTransform(t);
        slot_->hasMoveTarget = true;
        return;
    }
    // Reached by dynamic bodies and by any body that is not in the world: the transform is set
    // directly.
    transform()->setPosition(p);
}

void Rigidbody::MoveRotation(const glm::quat& r) {
    // Normalised before the check, so a quaternion of another length is accepted and it is the
    // value actually used that is tested.
    glm::quat q = glm::normalize(r);
    if (!std::isfinite(q.w) || !std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z)) {
        Log::Warn(object()->path(), ": Rigidbody.MoveRotation given a rotation that is not finite; ignored");
        return;
    }
    btRigidBody* b = live(slot_);
    if (b && isKinematic) {
        btTransform o = slot_->objectPose();
        o.setRotation(toBt(q));
        btTransform t = slot_->bodyPoseFor(o);
        slot_->motion->pose = t;
        b->setWorldTransform(t);
        slot_->hasMoveTarget = true;
        return;
    }
    transform()->setRotation(q);
}

void Rigidbody::AddForce(const glm::vec3& f, ForceMode mode) {
    if (!usable(f, this, "AddForce")) return;
    btRigidBody* b = live(slot_);
    if (!b || isKinematic) return;
    b->activate(true);
    // Mass from Bullet's inverse mass; the floor avoids a division by zero. Modes that ignore mass
    // multiply by it so that Bullet's own division cancels out: an acceleration of 3 on 2 kg
    // becomes a force of 6, which gives 3 again.
    float m = 1.0f / std::max(b->getInvMass(), 1e-12f);
    switch (mode) {
        case ForceMode::Force:
            b->applyCentralForce(toBt(f));
            break;
        case ForceMode::Acceleration:
            b->applyCentralForce(toBt(f * m));
            break;
        case ForceMode::Impulse:
            b->applyCentralImpulse(toBt(f));
            break;
        case ForceMode::VelocityChange:
            b->applyCentralImpulse(toBt(f * m));
            break;
    }
}

// Turns f from the body's axes to world axes; AddForce then makes the finite check on the rotated
// vector.
void Rigidbody::AddRelativeForce(const glm::vec3& f, ForceMode mode) { AddForce(rotation() * f, mode); }

void Rigidbody::AddForceAtPosition(const glm::vec3& f, const glm::vec3& worldPoint, ForceMode mode) {
    if (!usable(f, this, "AddForceAtPosition") || !usable(worldPoint, this, "AddForceAtPosition")) return;
    btRigidBody* b = live(slot_);
    if (!b || isKinematic) return;
    b->activate(true);
    // Bullet wants the offset from the centre of mass in world axes, not the point itself. The
    // offset gives the spin: (1, 0, 0) with a force of (0, 5, 0) adds a torque of (0, 0, 5).
    btVector3 rel = toBt(worldPoint) - b->getCenterOfMassPosition();
    float m = 1.0f / std::max(b->getInvMass(), 1e-12f);
    switch (mode) {
        case ForceMode::Force:
            b->applyForce(toBt(f), rel);
            break;
        case ForceMode::Acceleration:
            b->applyForce(toBt(f * m), rel);
            break;
        case ForceMode::Impulse:
            b->applyImpulse(toBt(f), rel);
            break;
        case ForceMode::VelocityChange:
            b->applyImpulse(toBt(f * m), rel);
            break;
    }
}

void Rigidbody::AddTorque(const glm::vec3& t, ForceMode mode) {
    if (!usable(t, this, "AddTorque")) return;
    btRigidBody* b = live(slot_);
    if (!b || isKinematic) return;
    b->activate(true);
    btVector3 torque = toBt(t);
    // Both mass-independent modes need this. With a local inertia of 2 about each axis, asking for
    // 3 about Y yields a torque of 6.
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) {
        // Angular acceleration to torque: through the world inertia tensor.
        const btMatrix3x3& r = b->getWorldTransform().getBasis();
        btVector3 li = b->getLocalInertia();
        btMatrix3x3 inertia = r * btMatrix3x3(li.x(), 0, 0, 0, li.y(), 0, 0, 0, li.z()) * r.transpose();
        torque = inertia * torque;
    }
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
        b->applyTorque(torque);
    else
        b->applyTorqueImpulse(torque);
}

// A kinematic body or one outside the world reports false, whatever its activation state.
bool Rigidbody::IsSleeping() const {
    return slot_ && slot_->inWorld && !isKinematic && slot_->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
    if (btRigidBody* b = live(slot_)) b->activate(true);
}

void Rigidbody::Sleep() {
    btRigidBody* b = live(slot_);
    if (!b || isKinematic) return;
    // Velocities are cleared before the state changes, so the body does not resume its old motion
    // when something wakes it.
    b->setLinearVelocity(btVector3(0, 0, 0));
    b->setAngularVelocity(btVector3(0, 0, 0));
    b->setActivationState(ISLAND_SLEEPING);
}

glm::vec3 Rigidbody::worldCenterOfMass() const {
    return slot_ ? toGlm(slot_->body->getCenterOfMassPosition()) : transform()->position();
}

ENG_ENUM(CollisionDetectionMode, "Discrete", "Continuous", "ContinuousDynamic", "ContinuousSpeculative");
ENG_ENUM(ForceMode, "Force", "Acceleration", "Impulse", "VelocityChange");

ENG_REGISTER(Rigidbody) {
    r.field("mass", &Rigidbody::mass);
    r.field("drag", &Rigidbody::drag);
    r.field("angularDrag", &Rigidbody::angularDrag);
    r.field("useGravity", &Rigidbody::useGravity);
    r.field("isKinematic", &Rigidbody::isKinematic);
    r.field("constraints", &Rigidbody::constraints);
    r.field("collisionDetectionMode", &Rigidbody::collisionDetectionMode);
    r.method("WakeUp", &Rigidbody::WakeUp);
    r.method("Sleep", &Rigidbody::Sleep);
}

}  // namespace eng
