// Joints as Bullet constraints: built from their settings, rebuilt when those change, and their
// limits, motors and springs applied each step.
#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsInternal.h"

namespace eng::detail {

// ---- joints -------------------------------------------------------------------------------------
btRigidBody* PhysicsImpl::bulletBody(Rigidbody* rb) {
    // A body counts if it is alive, registered and in the Bullet world at this moment. syncJoint
    // relies on the null for every other case, so no constraint is built on a body the solver does
    // not hold.
    if (!rb || !rb->alive() || !rb->slot_ || !rb->slot_->inWorld) return nullptr;
    return rb->slot_->body.get();
}

namespace {

// A frame whose X axis is a and Y axis is as close to b as can be.
btMatrix3x3 frameFromAxes(glm::vec3 a, glm::vec3 b) {
    if (glm::length(a) < 1e-6f) a = {1, 0, 0};
    a = glm::normalize(a);
    // Removing the part of b along a leaves the two at right angles: a = (1,0,0) and b = (1,1,0)
    // give b = (0,1,0), and then c = (0,0,1).
    b = b - a * glm::dot(a, b);
    // b was zero or parallel to a. Y replaces it unless a lies close to Y itself, in which case X
    // does, so there is a length left to normalize.
    if (glm::length(b) < 1e-6f) b = std::abs(a.y) < 0.9f ? glm::vec3(0, 1, 0) - a * a.y : glm::vec3(1, 0, 0) - a * a.x;
    b = glm::normalize(b);
    glm::vec3 c = glm::cross(a, b);
    // btMatrix3x3 takes its values row by row, so this order makes a, b and c the columns.
    return btMatrix3x3(a.x, b.x, c.x, a.y, b.y, c.y, a.z, b.z, c.z);
}
}  // namespace

// Runs for each joint in every step, after sync() has settled the bodies and before applySprings()
// reads builtA and builtB. Changed frame settings or bodies mean a new constraint; a changed drive
// alone is applied to the existing one.
void PhysicsImpl::syncJoint(JointSlot* s) {
    Joint* j = s->joint;
    Rigidbody* a = j->GetComponent<Rigidbody>();
    Rigidbody* b = j->connectedBody.get();
    btRigidBody* ba = bulletBody(a);
    if (!ba) {
        if (!s->warnedNoBody) {
            Log::Warn(pathOf(j), ": a joint needs a switched-on Rigidbody on its own object; it waits for one");
            s->warnedNoBody = true;
        }
        // The constraint refers to a body that is no longer in the world, so it goes as well. It
        // is built again once bulletBody() finds a body.
        if (s->constraint) {
            dynamics.removeConstraint(s->constraint.get());
            s->constraint.reset();
        }
        return;
    }
    btRigidBody* bb = bulletBody(b);
    if (b && !bb) return;  // connected body not in the world yet
    if (b == a) {
        if (!s->warnedNoBody) Log::Warn(pathOf(j), ": connectedBody is the joint's own body; ignored");
        s->warnedNoBody = true;
        return;
    }
    if (b != s->b || a != s->a) s->autoDone = false;
    // Worked out once per pair of bodies, from their poses now: recomputing it each step would
    // move the anchor along with any drift, and the joint would have nothing to correct. With the
    // anchor at world (2,1,0) and an unrotated, unscaled b at (2,3,0), connectedAnchor becomes
    // (0,-2,0). Without b it is the world point itself.
    if (j->autoConfigureConnectedAnchor && !s->autoDone) {
        glm::vec3 worldAnchor = a->transform()->TransformPoint(j->anchor);
        j->connectedAnchor = b ? b->transform()->InverseTransformPoint(worldAnchor) : worldAnchor;
        s->autoDone = true;
    }
    // The frames (where and how the bodies are joined) make the constraint; limits and motor are
    // changed on it in place, so its rest pose (angle 0) stays where it was made.
    JointSlot::Frame frame{j->anchor.x,
                           j->anchor.y,
                           j->anchor.z,
                           j->axis.x,
                           j->axis.y,
                           j->axis.z,
                           j->connectedAnchor.x,
                           j->connectedAnchor.y,
                           j->connectedAnchor.z,
                           float(j->enableCollision),
                           j->breakForce,
                           j->breakTorque};
    JointSlot::Drive drive{};
    if (auto* h = dynamic_cast<HingeJoint*>(j))
        drive = {float(h->useLimits), h->limits.min,           h->limits.max,  h->limits.bounciness,
                 float(h->useMotor),  h->motor.targetVelocity, h->motor.force, float(h->motor.freeSpin)};
    if (auto* c = dynamic_cast<CharacterJoint*>(j)) {
        frame[12] = c->swingAxis.x;
        frame[13] = c->swingAxis.y;
        frame[14] = c->swingAxis.z;
        drive = {c->lowTwistLimit.limit,    c->highTwistLimit.limit,     c->swing1Limit.limit,
                 c->swing2Limit.limit,      c->lowTwistLimit.bounciness, c->highTwistLimit.bounciness,
                 c->swing1Limit.bounciness, c->swing2Limit.bounciness};
    }
    bool spring = dynamic_cast<SpringJoint*>(j) != nullptr;
    // The Bullet bodies are compared as well as the components, because the constraint holds
    // references to the Bullet objects. A spring has no constraint, so for it a null one still
    // counts as up to date.
    bool same = frame == s->config && a == s->a && b == s->b && s->builtA == ba && s->builtB == bb;
    if (same && (s->constraint || spring)) {
        if (drive != s->drive) {
            s->drive = drive;
            applyDrive(s);
        }
        return;
    }
    // The world keeps a plain pointer to the constraint, so it must be removed there before it is
    // freed.
    if (s->constraint) {
        dynamics.removeConstraint(s->constraint.get());
        s->constraint.reset();
    }
    // Recorded before building, since buildJoint and applyDrive read the bodies from the slot. For
    // a spring this record is all that applySprings needs.
    s->a = a;
    s->b = b;
    s->builtA = ba;
    s->builtB = bb;
    s->config = frame;
    s->drive = drive;
    if (!spring) {
        buildJoint(s);
        applyDrive(s);
    }
}

void PhysicsImpl::applyDrive(JointSlot* s) {
    if (!s->constraint) return;
    if (auto* h = dynamic_cast<HingeJoint*>(s->joint)) {
        auto* hinge = static_cast<btHingeConstraint*>(s->constraint.get());
        if (h->useLimits) {
            float lo = glm::radians(std::min(h->limits.min, h->limits.max));
            float hi = glm::radians(std::max(h->limits.min, h->limits.max));
            // Bullet's hinge uses its relaxation factor as the bounce off the limit.
            float bounce = std::clamp(h->limits.bounciness, 0.0f, 1.0f);
            if (kHingeSign > 0)
                hinge->setLimit(lo, hi, 0.9f, 0.3f, bounce);
            else
                hinge->setLimit(-hi, -lo, 0.9f, 0.3f, bounce);
        } else {
            hinge->setLimit(1, -1);  // low above high: free
        }
        // Bullet's hinge motor takes a speed in radians per second and the largest impulse per
        // step, so the force is multiplied by the step length: 50 at 0.02 s becomes 1. A negative
        // force counts as 0.
        hinge->enableAngularMotor(h->useMotor, kHingeSign * glm::radians(h->motor.targetVelocity),
                                  std::max(0.0f, h->motor.force) * world.time().fixedDeltaTime);
    } else if (auto* cj = dynamic_cast<CharacterJoint*>(s->joint)) {
        auto* d = static_cast<btGeneric6DofSpring2Constraint*>(s->constraint.get());
        float lo = glm::radians(std::min(cj->lowTwistLimit.limit, cj->highTwistLimit.limit));
        float hi = glm::radians(std::max(cj->lowTwistLimit.limit, cj->highTwistLimit.limit));
        // Swing 1 turns about Y, the middle angle of the XYZ order, which is only well defined
        // within 90 degrees either way; hence the tighter clamp of 89.
        float s1 = glm::radians(std::clamp(std::abs(cj->swing1Limit.limit), 0.0f, 89.0f));
        float s2 = glm::radians(std::clamp(std::abs(cj->swing2Limit.limit), 0.0f, 179.0f));
        d->setAngularLowerLimit(btVector3(lo, -s1, -s2));
        d->setAngularUpperLimit(btVector3(hi, s1, s2));
        auto bounce = [](float b) { return std::clamp(b, 0.0f, 1.0f); };
        // Axes 3 to 5 are the angular X, Y and Z. Bullet has one bounce per axis, so twist uses
        // the larger of its two values.
        d->setBounce(3, bounce(std::max(cj->lowTwistLimit.bounciness, cj->highTwistLimit.bounciness)));
        d->setBounce(4, bounce(cj->swing1Limit.bounciness));
        d->setBounce(5, bounce(cj->swing2Limit.bounciness));
    }
    s->builtA->activate(true);
}

// Expects syncJoint to have filled in a, b, builtA and builtB, with builtA not null. The poses at
// this moment become the joint's rest pose.
void PhysicsImpl::buildJoint(JointSlot* s) {
    Joint* j = s->joint;
    Transform* ta = s->a->transform();
    btTransform poseA = s->builtA->getWorldTransform();
    // Without a connected body the joint hangs on Bullet's shared fixed body at the identity pose,
    // so connectedAnchor is then read as a world point.
    btTransform poseB = s->builtB ? s->builtB->getWorldTransform() : btTransform::getIdentity();
    btRigidBody& rbB = s->builtB ? *s->builtB : btTypedConstraint::getFixedBody();
    glm::vec3 worldAnchor = ta->TransformPoint(j->anchor);
    glm::vec3 worldConnected = s->b ? s->b->transform()->TransformPoint(j->connectedAnchor) : j->connectedAnchor;
    glm::vec3 worldAxis = ta->rotation() * j->axis;
    glm::vec3 worldSwing = ta->rotation() * glm::vec3(0, 1, 0);
    if (auto* c = dynamic_cast<CharacterJoint*>(j)) worldSwing = ta->rotation() * c->swingAxis;

    // Both frames share the world orientation of the rest pose; origins at each anchor.
    btMatrix3x3 basis = frameFromAxes(worldAxis, worldSwing);
    btTransform worldFrameA(basis, toBt(worldAnchor)), worldFrameB(basis, toBt(worldConnected));
    // Both frames start from the same world basis and are then expressed in their own body, so the
    // relative angle is zero now and limits count from here.
    btTransform frameA = poseA.inverse() * worldFrameA, frameB = poseB.inverse() * worldFrameB;

    std::unique_ptr<btTypedConstraint> c;
    if (dynamic_cast<HingeJoint*>(j)) {
        // Bullet turns hinges about the frame's Z axis: columns (u, v, axis).
        btMatrix3x3 xb = frameFromAxes(worldAxis, worldSwing);
        btVector3 ax = xb.getColumn(0), u = xb.getColumn(1), v = xb.getColumn(2);
        btMatrix3x3 hingeBasis(u.x(), v.x(), ax.x(), u.y(), v.y(), ax.y(), u.z(), v.z(), ax.z());
        btTransform fa = poseA.inverse() * btTransform(hingeBasis, toBt(worldAnchor));
        btTransform fb = poseB.inverse() * btTransform(hingeBasis, toBt(worldConnected));
        c = std::make_unique<btHingeConstraint>(*s->builtA, rbB, fa, fb, false);
    } else if (dynamic_cast<CharacterJoint*>(j)) {
        auto d = std::make_unique<btGeneric6DofSpring2Constraint>(*s->builtA, rbB, frameA, frameB, RO_XYZ);
        d->setLinearLowerLimit(btVector3(0, 0, 0));
        d->setLinearUpperLimit(btVector3(0, 0, 0));
        c = std::move(d);
    } else {
        c = std::make_unique<btFixedConstraint>(*s->builtA, rbB, frameA, frameB);
    }
    constexpr float kNever = std::numeric_limits<float>::max();
    // Bullet has one threshold per constraint, and it is an impulse: the smaller break limit is
    // used, times the step length. A limit of 500 at 0.02 s gives 10. Unlimited or negative values
    // leave the threshold unset.
    float breakAt = std::min(j->breakForce, j->breakTorque);
    if (breakAt < kNever && breakAt >= 0) c->setBreakingImpulseThreshold(breakAt * world.time().fixedDeltaTime);
    dynamics.addConstraint(c.get(), !j->enableCollision);
    s->builtA->activate(true);
    // Moving the pointer does not move the constraint, so the address just given to the world
    // stays valid while the slot owns it.
    s->constraint = std::move(c);
}

// Decided anew each step because it depends on the current speed, while applyDrive runs only on
// changed settings. With a target of 90, a speed of 60 keeps the motor on and 120 switches it off;
// with -90, a speed of -60 keeps it on.
void PhysicsImpl::freeSpin(JointSlot* s) {
    auto* h = dynamic_cast<HingeJoint*>(s->joint);
    if (!h || !s->constraint || !h->useMotor || !h->motor.freeSpin) return;
    // A free-spinning motor drives up to its speed and never brakes.
    float target = h->motor.targetVelocity, now = h->velocity();
    bool drive = target > 0 ? now < target : now > target;
    static_cast<btHingeConstraint*>(s->constraint.get())
        ->enableAngularMotor(drive, kHingeSign * glm::radians(target),
                             std::max(0.0f, h->motor.force) * world.time().fixedDeltaTime);
}

// Springs have no constraint: they are plain forces, added before stepSimulation, which uses them
// for that step and then clears them. They must therefore be applied again every step.
void PhysicsImpl::applySprings() {
    for (JointSlot* s : joints) {
        auto* sp = dynamic_cast<SpringJoint*>(s->joint);
        if (!sp || !s->builtA || s->joint->isBroken()) continue;
        if (s->b && !s->builtB) continue;
        btRigidBody* a = s->builtA;
        btRigidBody* b = s->builtB;
        // The pose comes from the Bullet body and carries no scale, so the anchor is scaled first.
        glm::vec3 wa = toGlm(s->a->slot_->objectPose() * toBt(sp->anchor * glm::abs(sp->transform()->lossyScale())));
        glm::vec3 wb =
            b ? toGlm(s->b->slot_->objectPose() * toBt(sp->connectedAnchor * glm::abs(s->b->transform()->lossyScale())))
              : sp->connectedAnchor;
        glm::vec3 d = wb - wa;
        float dist = glm::length(d);
        if (dist < 1e-6f) continue;
        glm::vec3 dir = d / dist;
        float lo = std::max(0.0f, std::min(sp->minDistance, sp->maxDistance));
        float hi = std::max(sp->minDistance, sp->maxDistance);
        // With a range of 1 to 2, a distance of 2.5 gives 0.5 (pull), 0.4 gives -0.6 (push) and
        // 1.5 gives 0.
        float stretch = dist > hi ? dist - hi : (dist < lo ? dist - lo : 0.0f);
        // Within the tolerance the spring is at rest.
        if (std::abs(stretch) <= std::max(0.0f, sp->tolerance)) continue;
        btVector3 ra = toBt(wa) - a->getCenterOfMassPosition();
        glm::vec3 va = toGlm(a->getVelocityInLocalPoint(ra));
        glm::vec3 vb(0);
        btVector3 rbv(0, 0, 0);
        if (b) {
            rbv = toBt(wb) - b->getCenterOfMassPosition();
            vb = toGlm(b->getVelocityInLocalPoint(rbv));
        }
        // Positive pulls the ends together. Spring 100 stretched by 0.5 with damper 5 and ends
        // parting at 2 m/s gives 50 + 10 = 60.
        float magnitude = sp->spring * stretch + sp->damper * glm::dot(vb - va, dir);
        glm::vec3 f = dir * magnitude;
        // With no constraint for Bullet to disable, the break is tested here. The force that broke
        // the spring is not applied, and broken_ keeps later passes from using it.
        if (std::abs(magnitude) > sp->breakForce) {
            sp->broken_ = true;
            world.Destroy(sp);
            continue;
        }
        if (!a->isStaticOrKinematicObject()) {
            a->activate(true);
            a->applyForce(toBt(f), ra);
        }
        if (b && !b->isStaticOrKinematicObject()) {
            b->activate(true);
            b->applyForce(toBt(-f), rbv);
        }
    }
}

}  // namespace eng::detail
