/*
 * Hands joint components to the physics world and reads the state of built constraints back from
 * it. Enabling registers a joint; disabling, destroying and destruction take it out again, each
 * guarded by slot_. The registrations at the end list the settings by name for the engine's
 * reflection.
 */
#include "engine/physics/Joints.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsInternal.h"

namespace eng {

Joint::~Joint() {
    if (slot_) slot_->impl->removeJoint(this);
}

void Joint::OnEnable() { world().system<PhysicsWorld>().impl().addJoint(this); }
void Joint::OnDisable() {
    if (slot_) slot_->impl->removeJoint(this);
}
// The same guard stands in all three teardown paths, so a joint that holds no slot passes through
// them untouched, whichever runs first.
void Joint::OnDestroy() {
    if (slot_) slot_->impl->removeJoint(this);
}

// Reads 0 until the constraint is built, which can be a physics step after enabling. The cast is
// unchecked and relies on a HingeJoint's slot holding a hinge constraint.
float HingeJoint::angle() const {
    auto* s = detail::PhysicsImpl::slotOf(static_cast<const Joint*>(this));
    if (!s || !s->constraint) return 0;
    auto* h = static_cast<btHingeConstraint*>(s->constraint.get());
    return detail::kHingeSign * glm::degrees(float(h->getHingeAngle()));
}

float HingeJoint::velocity() const {
    auto* s = detail::PhysicsImpl::slotOf(static_cast<const Joint*>(this));
    if (!s || !s->constraint || !s->builtA) return 0;
    // Only the spin difference along the axis counts: 2 rad/s on our body against 0.5 on the other
    // gives 1.5 rad/s, about 86 degrees per second. A null builtB stands for the world, which does
    // not turn.
    glm::vec3 axisWorld = transform()->rotation() * glm::normalize(axis);
    glm::vec3 wa = detail::toGlm(s->builtA->getAngularVelocity());
    glm::vec3 wb = s->builtB ? detail::toGlm(s->builtB->getAngularVelocity()) : glm::vec3(0);
    return glm::degrees(glm::dot(wa - wb, axisWorld));
}

// Works from the transforms alone, so it needs no built constraint. Without a connected body,
// connectedAnchor is already a world position and is used untransformed.
float SpringJoint::currentDistance() const {
    glm::vec3 wa = transform()->TransformPoint(anchor);
    Rigidbody* b = connectedBody.get();
    glm::vec3 wb = b ? b->transform()->TransformPoint(connectedAnchor) : connectedAnchor;
    return glm::length(wb - wa);
}

ENG_REGISTER(JointLimits) {
    r.field("min", &JointLimits::min);
    r.field("max", &JointLimits::max);
    r.field("bounciness", &JointLimits::bounciness);
}
ENG_REGISTER(JointMotor) {
    r.field("targetVelocity", &JointMotor::targetVelocity);
    r.field("force", &JointMotor::force);
    r.field("freeSpin", &JointMotor::freeSpin);
}
ENG_REGISTER(SoftJointLimit) {
    r.field("limit", &SoftJointLimit::limit);
    r.field("bounciness", &SoftJointLimit::bounciness);
}
ENG_REGISTER(Joint) {
    r.field("connectedBody", &Joint::connectedBody);
    r.field("anchor", &Joint::anchor);
    r.field("axis", &Joint::axis);
    r.field("connectedAnchor", &Joint::connectedAnchor);
    r.field("autoConfigureConnectedAnchor", &Joint::autoConfigureConnectedAnchor);
    r.field("enableCollision", &Joint::enableCollision);
    r.field("breakForce", &Joint::breakForce);
    r.field("breakTorque", &Joint::breakTorque);
}
// base<Joint>() brings in the shared fields; a fixed joint adds none.
ENG_REGISTER(FixedJoint) { r.base<Joint>(); }
ENG_REGISTER(HingeJoint) {
    r.base<Joint>();
    r.field("useLimits", &HingeJoint::useLimits);
    r.field("limits", &HingeJoint::limits);
    r.field("useMotor", &HingeJoint::useMotor);
    r.field("motor", &HingeJoint::motor);
}
ENG_REGISTER(SpringJoint) {
    r.base<Joint>();
    r.field("spring", &SpringJoint::spring);
    r.field("damper", &SpringJoint::damper);
    r.field("minDistance", &SpringJoint::minDistance);
    r.field("maxDistance", &SpringJoint::maxDistance);
    r.field("tolerance", &SpringJoint::tolerance);
}
ENG_REGISTER(CharacterJoint) {
    r.base<Joint>();
    r.field("swingAxis", &CharacterJoint::swingAxis);
    r.field("lowTwistLimit", &CharacterJoint::lowTwistLimit);
    r.field("highTwistLimit", &CharacterJoint::highTwistLimit);
    r.field("swing1Limit", &CharacterJoint::swing1Limit);
    r.field("swing2Limit", &CharacterJoint::swing2Limit);
}

}  // namespace eng
