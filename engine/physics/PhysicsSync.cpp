// Keeping Bullet in step with the scene: colliders and bodies rebuilt when their settings change,
// moved when their transforms do, the step itself, and the results written back.
#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsInternal.h"

namespace eng::detail {

namespace {

// A kinematic body whose transform jumps further than this in one step is teleported rather
// than swept (so it does not fling what it touches).
constexpr float kKinematicFollowDistance = 1.0f;
// About 46 degrees. A body must be within both limits to be swept.
constexpr float kKinematicFollowAngle = 0.8f;  // radians

bool samePose(const btTransform& a, const btTransform& b) {
    // The distance is squared, so the limit is 1e-5 m.
    if ((a.getOrigin() - b.getOrigin()).length2() > 1e-10f) return false;
    btQuaternion qa = a.getRotation(), qb = b.getRotation();
    // q and -q are the same rotation, so the sign of the dot product is dropped. Within 1e-7 of 1
    // means a turn of less than about 0.0009 radians.
    return std::abs(std::abs(qa.dot(qb)) - 1.0f) < 1e-7f;
}

}  // namespace

// ---- colliders ----------------------------------------------------------------------------------
void PhysicsImpl::detachCollider(ColliderSlot* s) {
    // A collider is in Bullet either through its own object or as a member of a body, and this
    // undoes whichever applies. The shape is freed last, once nothing in Bullet points to it, and
    // the triangles after the shape that reads them.
    if (s->object) {
        dynamics.removeCollisionObject(s->object.get());
        s->object.reset();
    }
    if (BodySlot* o = s->owner) {
        eraseValue(o->members, s);
        s->owner = nullptr;
        s->childIndex = -1;
        rebuildBody(o);  // before the shape goes: the compound points at it
    }
    s->shape.reset();
    s->triangles.reset();
}

void PhysicsImpl::placeOwnObject(ColliderSlot* s) {
    Transform* t = s->col->transform();
    // The version is stored even without an object, so the same move is not handled again.
    s->version = t->version();
    if (!s->object) return;
    btTransform pose = ShapePose(s->col);
    s->object->setWorldTransform(pose);
    // Setting the interpolation pose as well makes this a plain placement, with no motion for
    // Bullet to derive from the difference.
    s->object->setInterpolationWorldTransform(pose);
    // Before the object is added to the world it has no broadphase handle, and there is no box to
    // update; adding it computes the box.
    if (s->object->getBroadphaseHandle()) dynamics.updateSingleAabb(s->object.get());
}

static btTransform relativePose(const BodySlot* b, const ColliderSlot* m) {
    Transform* bt = b->rb->transform();
    // The shape's pose as seen from the body's object. An unrotated object at x = 2 with a shape
    // centred at x = 3 gives an offset of 1 along X. Scale is absent here because the shape's size
    // already includes it.
    return toBt(bt->position(), bt->rotation()).inverse() * ShapePose(m->col);
}

void PhysicsImpl::rebuildCollider(ColliderSlot* s) {
    // Starts from nothing, whichever form the collider had before, so changing between trigger,
    // static and body member needs no special case.
    detachCollider(s);
    Collider* c = s->col;
    s->needsRebuild = false;
    s->trigger = c->isTrigger && !s->controller;
    s->layer = c->object()->layer();
    s->attached = s->controller ? nullptr : findBody(c);
    s->bodiesEpoch = bodiesEpoch;
    s->version = c->transform()->version();
    // Triggers keep an object of their own even under a body, so they do not become part of its
    // solid shape. Without an owner the collider gets its own object below.
    BodySlot* owner = (!s->trigger && s->attached) ? s->attached->slot_ : nullptr;
    // A member of a body is built convex, because Bullet's triangle mesh shape works only for
    // objects that do not move dynamically.
    s->shape = MakeShape(c, owner != nullptr, s->triangles, s->key);
    // The key was stored all the same, so syncCollider does not try again until the mesh or
    // another setting changes. The error is logged once per slot.
    if (!s->shape) {
        if (!s->warnedNoShape) {
            Log::Error(pathOf(c), ": MeshCollider has no triangles (sharedMesh is empty); it collides with nothing");
            s->warnedNoShape = true;
        }
        return;
    }
    if (auto* cap = dynamic_cast<CapsuleCollider*>(c); cap && (cap->direction < 0 || cap->direction > 2))
        Log::Warn(pathOf(c), ": direction ", cap->direction, " is not 0 (X), 1 (Y) or 2 (Z); using ",
                  std::clamp(cap->direction, 0, 2));
    if (owner) {
        s->owner = owner;
        owner->members.push_back(s);
        // The body takes up the shape at its next syncBody, so several new members cost one
        // rebuild.
        markMembersDirty(owner);
        return;
    }
    s->object = std::make_unique<btCollisionObject>();
    s->object->setCollisionShape(s->shape.get());
    s->object->setUserPointer(&s->info);
    int flags = s->controller ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (s->trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    s->object->setCollisionFlags(flags);
    // Triggers and controllers must keep testing against sleeping bodies.
    s->object->forceActivationState((s->trigger || s->controller) ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    // Placed before it is added, so it enters the broadphase at the right spot.
    placeOwnObject(s);
    dynamics.addCollisionObject(s->object.get(), btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
}

void PhysicsImpl::syncCollider(ColliderSlot* s) {
    Collider* c = s->col;
    Transform* t = c->transform();
    unsigned long long v = t->version();
    bool moved = v != s->version;
    // The body above a collider can change through a move or through a new bodiesEpoch, so the
    // search for it is made only then. Controllers do not attach to bodies.
    if ((moved || s->bodiesEpoch != bodiesEpoch) && !s->controller) {
        s->bodiesEpoch = bodiesEpoch;
        if (findBody(c) != s->attached) s->needsRebuild = true;
    }
    if (!s->needsRebuild) {
        bool trig = c->isTrigger && !s->controller;
        // The key comparison is exact. It covers sizes, the local centre and the mesh, so a
        // changed setting needs no notification.
        if (trig != s->trigger || ShapeKeyOf(c) != s->key) s->needsRebuild = true;
    }
    if (s->needsRebuild) {
        rebuildCollider(s);
        return;
    }
    int layer = c->object()->layer();
    // Bullet filters by pair when objects meet in the broadphase, so a new layer needs the object
    // refreshed. For a member, -1 matches no real layer; a full sync handles bodies after
    // colliders and so notices the mismatch in the same pass.
    if (layer != s->layer) {
        s->layer = layer;
        if (s->object)
            refresh(s->object.get());
        else if (s->owner)
            s->owner->layer = -1;  // body refreshes its filter
    }
    if (!moved) return;
    s->version = v;
    if (s->object) {
        placeOwnObject(s);
    } else if (s->owner && !s->owner->compound) {
        // A collider that moves along with its body keeps its relative pose, so ordinary motion
        // stops here without a rebuild. With a single member the offset is part of the body's own
        // pose, so a real change needs the whole body rebuilt.
        if (!samePose(relativePose(s->owner, s), s->owner->offset)) markMembersDirty(s->owner);
    } else if (s->owner && s->owner->compound && s->childIndex >= 0 &&
               s->childIndex < s->owner->compound->getNumChildShapes()) {
        btTransform rel = relativePose(s->owner, s);
        if (!samePose(rel, s->owner->compound->getChildTransform(s->childIndex))) {
            s->owner->compound->updateChildTransform(s->childIndex, rel, true);
            // The body's box in the broadphase grows with it now, or queries miss the moved part.
            if (s->owner->inWorld) dynamics.updateSingleAabb(s->owner->body.get());
        }
    }
}

// ---- bodies -------------------------------------------------------------------------------------
void PhysicsImpl::rebuildBody(BodySlot* b) {
    // The body is taken out of the world, given its shape, pose and settings, and added again, so
    // that Bullet pairs and filters it afresh.
    btRigidBody* body = b->body.get();
    if (b->inWorld) {
        dynamics.removeRigidBody(body);
        b->inWorld = false;
    }
    Transform* t = b->rb->transform();
    btTransform objectPose = toBt(t->position(), t->rotation());
    std::unique_ptr<btCompoundShape> compound;
    // Used when there are no members, so the body still has a shape.
    btCollisionShape* shape = b->placeholder.get();
    b->offset = btTransform::getIdentity();
    if (b->members.size() == 1) {
        b->members[0]->childIndex = 0;
        // A single shape is used directly, without a compound: the body then sits at the shape's
        // centre and offset leads back to the object. With several members the offset stays
        // identity and each child carries its own relative pose.
        b->offset = relativePose(b, b->members[0]);
        shape = b->members[0]->shape.get();
    } else if (b->members.size() > 1) {
        compound = std::make_unique<btCompoundShape>(true, int(b->members.size()));
        for (size_t i = 0; i < b->members.size(); ++i) {
            ColliderSlot* m = b->members[i];
            m->childIndex = int(i);
            compound->addChildShape(relativePose(b, m), m->shape.get());
        }
        shape = compound.get();
    }
    body->setCollisionShape(shape);
    // The old compound is freed here, after the body has been given its new shape.
    b->compound = std::move(compound);
    btTransform pose = b->bodyPoseFor(objectPose);
    body->setWorldTransform(pose);
    body->setInterpolationWorldTransform(pose);
    b->motion->pose = pose;
    b->version = t->version();
    b->membersDirty = false;
    b->mass = -1;  // settings are applied again
    // Comes after setCollisionShape, because inertia and the sweep radius are computed from the
    // shape.
    applyBodySettings(b);
    dynamics.addRigidBody(body, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    b->inWorld = true;
    b->layer = b->rb->object()->layer();
    // addRigidBody sets gravity for dynamic bodies; respect useGravity.
    if (!b->useGravity || b->isKinematic) body->setGravity(btVector3(0, 0, 0));
}

// Copies the settings into the slot and applies them all to Bullet. syncBody compares against
// these copies to see when to call it again.
void PhysicsImpl::applyBodySettings(BodySlot* b) {
    Rigidbody* rb = b->rb;
    btRigidBody* body = b->body.get();
    float mass = rb->mass;
    if (!(mass > 0) || !std::isfinite(mass)) {
        if (mass != b->mass)
            Log::Warn(pathOf(rb), ": mass ", mass, " must be a positive number of kilograms; using 0.001");
        mass = 0.001f;
    }
    // The copy holds the mass as set, not the 0.001 put in its place; otherwise a mass of 0 would
    // look changed, and be applied again, at every step.
    b->mass = rb->mass;
    b->drag = rb->drag;
    b->angularDrag = rb->angularDrag;
    b->useGravity = rb->useGravity;
    b->isKinematic = rb->isKinematic;
    b->constraints = rb->constraints;
    b->mode = rb->collisionDetectionMode;

    // Both flags are cleared because setMassProps with mass 0 also marks a body static; a body
    // turning dynamic must lose both marks.
    int flags =
        body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT & ~btCollisionObject::CF_STATIC_OBJECT;
    if (b->isKinematic) {
        body->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body->setMassProps(0, btVector3(0, 0, 0));
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
        // A kinematic body is moved from outside, so it must not fall asleep between moves.
        body->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body->setCollisionFlags(flags);
        btVector3 inertia(0, 0, 0);
        body->getCollisionShape()->calculateLocalInertia(mass, inertia);
        body->setMassProps(mass, inertia);
        // activate() cannot leave DISABLE_DEACTIVATION, so a body that was kinematic is forced out
        // of it; otherwise it would stay awake for good.
        if (body->getActivationState() == DISABLE_DEACTIVATION) body->forceActivationState(ACTIVE_TAG);
        body->activate(true);
    }
    body->updateInertiaTensor();
    auto damping = [](float perSecond) {
        if (!(perSecond > 0)) return 0.0f;
        // Bullet keeps (1 - damping)^dt of the velocity. A drag of 1 gives a damping of 0.632, so
        // 0.368 is left after one second, whatever the step length.
        return std::clamp(1.0f - std::exp(-perSecond), 0.0f, 1.0f);
    };
    body->setDamping(damping(b->drag), damping(b->angularDrag));
    if (b->useGravity && !b->isKinematic) {
        // With the flag set, Bullet leaves the body out when it hands the world's gravity to
        // bodies, so a body without gravity keeps its zero.
        body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(toBt(gravity));
    } else {
        body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(btVector3(0, 0, 0));
    }
    using RC = RigidbodyConstraints;
    // A factor of 0 cancels motion on that axis and 1 leaves it as it is.
    auto free = [&](RC f) { return HasFlag(b->constraints, f) ? 0.0f : 1.0f; };
    body->setLinearFactor(btVector3(free(RC::FreezePositionX), free(RC::FreezePositionY), free(RC::FreezePositionZ)));
    body->setAngularFactor(btVector3(free(RC::FreezeRotationX), free(RC::FreezeRotationY), free(RC::FreezeRotationZ)));
    if (b->mode != CollisionDetectionMode::Discrete) {
        btVector3 mn, mx;
        body->getCollisionShape()->getAabb(btTransform::getIdentity(), mn, mx);
        btVector3 e = (mx - mn) * 0.5f;
        // Half extents of 0.5, 0.5 and 0.1 give r = 0.1: moves longer than 0.05 m in a step are
        // swept with a sphere of radius 0.08. The lower bound of 0.01 matters because a threshold
        // of 0 switches sweeping off.
        float r = std::max(0.01f, std::min(e.x(), std::min(e.y(), e.z())));
        body->setCcdMotionThreshold(r * 0.5f);
        body->setCcdSweptSphereRadius(r * 0.8f);
    } else {
        body->setCcdMotionThreshold(0);
        body->setCcdSweptSphereRadius(0);
    }
}

void PhysicsImpl::syncBody(BodySlot* b) {
    Rigidbody* rb = b->rb;
    // A change to or from kinematic takes a full rebuild, so the body is added to the world again
    // under its new flags.
    if (b->membersDirty || rb->isKinematic != b->isKinematic) {
        rebuildBody(b);
    } else if (rb->mass != b->mass || rb->drag != b->drag || rb->angularDrag != b->angularDrag ||
               rb->useGravity != b->useGravity || rb->constraints != b->constraints ||
               rb->collisionDetectionMode != b->mode) {
        applyBodySettings(b);
    }
    if (rb->object()->layer() != b->layer && b->inWorld) {
        b->layer = rb->object()->layer();
        refresh(b->body.get());
    }
    Transform* t = rb->transform();
    unsigned long long v = t->version();
    // writeBack stores the version after its own writes, so a difference here means something else
    // moved the transform.
    if (v == b->version) return;
    b->version = v;
    btTransform pose = b->bodyPoseFor(toBt(t->position(), t->rotation()));
    btRigidBody* body = b->body.get();
    btTransform old = body->getWorldTransform();
    // Bullet derives a kinematic body's velocity from its last and its new pose. A 0.5 m move in a
    // 0.02 s step pushes at 25 m/s; a 1.5 m move is a teleport and pushes nothing.
    bool follow = b->isKinematic && (pose.getOrigin() - old.getOrigin()).length() <= kKinematicFollowDistance &&
                  old.getRotation().angleShortestPath(pose.getRotation()) <= kKinematicFollowAngle;
    body->setWorldTransform(pose);
    b->motion->pose = pose;
    // A kinematic body that moves a little sweeps there during the step (pushing what it
    // meets); anything else is a teleport.
    if (!follow) body->setInterpolationWorldTransform(pose);
    if (b->inWorld) dynamics.updateSingleAabb(body);
    body->activate(true);
}

// ---- the step -----------------------------------------------------------------------------------
void PhysicsImpl::touch(ColliderSlot* s) {
    // The flag keeps a slot on the list once, however often it is reported between two syncs.
    if (s->touched) return;
    s->touched = true;
    touchedColliders.push_back(s);
}

void PhysicsImpl::touch(BodySlot* b) {
    if (b->touched) return;
    b->touched = true;
    touchedBodies.push_back(b);
}

void PhysicsImpl::markMembersDirty(BodySlot* b) {
    // Queued as well as marked, since a partial sync visits only the listed bodies.
    b->membersDirty = true;
    touch(b);
}

void PhysicsImpl::sync(bool full) {
    // Bullet's objects must not be changed while it is simulating.
    if (stepping) return;
    world.TakeMovedTransforms(moved);
    if (full) {
        forget(nullptr);  // drops ignore entries whose colliders are gone
        for (ColliderSlot* s : touchedColliders) s->touched = false;
        for (BodySlot* b : touchedBodies) b->touched = false;
        touchedColliders.clear();
        touchedBodies.clear();
        freshColliders.clear();
        freshBodies.clear();
        // Colliders go before bodies: syncing one may mark its body's members dirty, and the body
        // loop then rebuilds that body in the same pass.
        for (ColliderSlot* s : colliders) {
            if (!s->col->alive()) continue;
            syncCollider(s);
            s->fresh = false;
            s->staticObject = s->col->object()->isStatic;
        }
        for (BodySlot* b : bodies) {
            if (!b->rb->alive()) continue;
            syncBody(b);
            b->fresh = false;
        }
        return;
    }
    // The world reports transforms, so the slots to visit are found through the components on each
    // moved object.
    for (Transform* t : moved)
        for (const auto& comp : t->object()->components()) {
            if (auto* c = dynamic_cast<Collider*>(comp.get())) {
                if (c->slot_) touch(c->slot_);
            } else if (auto* rb = dynamic_cast<Rigidbody*>(comp.get())) {
                if (rb->slot_) touch(rb->slot_);
            }
        }
    auto visitCollider = [&](ColliderSlot* s) {
        if (!s->col->alive()) return;
        // Objects marked static never move (a moved one is caught at the next step).
        if (s->staticObject && !s->fresh) return;
        // A changed size or trigger flag alone is not looked for here; that waits for the next
        // full sync.
        if (s->fresh || s->needsRebuild || s->col->transform()->version() != s->version ||
            s->col->object()->layer() != s->layer)
            syncCollider(s);
    };
    // The fresh lists are not cleared here, so new slots are visited by every partial sync until a
    // full one has taken them in.
    for (ColliderSlot* s : freshColliders) visitCollider(s);
    for (ColliderSlot* s : touchedColliders) {
        s->touched = false;
        visitCollider(s);
    }
    touchedColliders.clear();
    auto visitBody = [&](BodySlot* b) {
        if (!b->rb->alive()) return;
        if (b->fresh || b->membersDirty || b->rb->transform()->version() != b->version) syncBody(b);
    };
    for (BodySlot* b : freshBodies) visitBody(b);
    // Runs after the colliders, whose visits may have added bodies to this list.
    for (BodySlot* b : touchedBodies) {
        b->touched = false;
        visitBody(b);
    }
    touchedBodies.clear();
}

void PhysicsImpl::step(float dt) {
    holdEvents = true;
    // Destroyed components are still in memory until the end of the frame; they leave now, so
    // their exits are delivered in this step's callbacks.
    for (size_t i = 0; i < colliders.size();) {
        // The index stays put after a removal, because the next entry has moved into this place.
        // Bodies and joints below are handled the same way.
        if (!colliders[i]->col->alive()) {
            removeCollider(colliders[i]->col);
            continue;
        }
        ++i;
    }
    for (size_t i = 0; i < bodies.size();) {
        if (!bodies[i]->rb->alive()) {
            removeBody(bodies[i]->rb);
            continue;
        }
        ++i;
    }
    for (size_t i = 0; i < joints.size();) {
        if (!joints[i]->joint->alive()) {
            removeJoint(joints[i]->joint);
            continue;
        }
        ++i;
    }
    // The full sync comes before the joints, because they are built from the Bullet bodies and
    // their current poses.
    sync();
    for (JointSlot* j : joints) {
        syncJoint(j);
        freeSpin(j);
    }
    // Taken before springs and solver act, so the speed with which things met is still known after
    // the contacts have changed it.
    for (BodySlot* b : bodies) b->preStepVelocity = toGlm(b->body->getLinearVelocity());
    applySprings();
    stepping = true;
    // With 0 substeps allowed, Bullet makes a single step of exactly dt and carries no remainder
    // over.
    dynamics.stepSimulation(dt, 0, dt);
    stepping = false;
    // Counted before writeBack, which stamps the bodies it writes with this number.
    ++stepCount;
    writeBack();
    // Bullet disables a constraint whose impulse passed its threshold, and that is how a break
    // shows. broken_ keeps one break from being handled twice.
    for (JointSlot* j : joints)
        if (j->constraint && !j->constraint->isEnabled() && !j->joint->broken_) {
            j->joint->broken_ = true;
            world.Destroy(j->joint);
        }
    collectContacts();
    holdEvents = false;
}

void PhysicsImpl::writeBack() {
    // Parents first: writing a parent's pose moves its children, whose own bodies then put
    // them back where the simulation has them (ragdoll bones under one another).
    // Sorted by depth, then by registration order (the key holds both, so no sort buffer is
    // needed); each written body is stamped with the step.
    std::vector<std::pair<unsigned long long, BodySlot*>>& moved = written;
    moved.clear();
    for (size_t i = 0; i < bodies.size(); ++i) {
        BodySlot* b = bodies[i];
        if (!b->inWorld) continue;
        // A kinematic body is written only when it had a move target, a dynamic one only while
        // awake; the others were not moved by this step.
        if (b->isKinematic ? !b->hasMoveTarget : !b->body->isActive()) continue;
        unsigned long long depth = 0;
        for (const Transform* t = b->rb->transform()->parent(); t; t = t->parent()) ++depth;
        // The depth fills the upper 32 bits and the index the lower ones: depth 2 and index 5 give
        // 8589934597, which sorts after everything at depth 1.
        moved.emplace_back(depth << 32 | i, b);
    }
    std::sort(moved.begin(), moved.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    auto write = [](BodySlot* b) {
        btTransform p = b->objectPose();
        b->rb->transform()->SetPositionAndRotation(toGlm(p.getOrigin()), toGlm(p.getRotation()));
    };
    for (auto& [key, b] : moved) {
        b->hasMoveTarget = false;
        b->writtenAt = stepCount;
        write(b);
    }
    if (moved.empty()) return;
    for (BodySlot* b : bodies) {
        if (!b->inWorld) continue;
        // A resting body under a moved one was carried along: it stays where it lies.
        if (!b->isKinematic && b->rb->transform()->version() != b->version && b->writtenAt != stepCount) write(b);
        // Storing the version now keeps syncBody from taking these writes for a move made by game
        // code and teleporting the body.
        b->version = b->rb->transform()->version();
    }
}

Rigidbody* PhysicsImpl::bodyOf(const Collider* c) {
    // For a registered collider this is the body found at its last rebuild, which saves walking up
    // the hierarchy; otherwise it is looked up.
    if (const ColliderSlot* s = c->slot_) return s->attached;
    return c->attachedRigidbody();
}

glm::vec3 PhysicsImpl::velocityOf(const Collider* c, bool preStep) {
    // A controller has no rigid body behind it, so it reports its own velocity. Colliders without
    // a body count as standing still.
    if (const ColliderSlot* s = c->slot_; s && s->controller) return s->controller->velocity();
    Rigidbody* rb = bodyOf(c);
    if (!rb || !rb->slot_) return glm::vec3(0);
    return preStep ? rb->slot_->preStepVelocity : toGlm(rb->slot_->body->getLinearVelocity());
}

bool PhysicsImpl::asleep(const Collider* c) {
    const ColliderSlot* s = c->slot_;
    // An unregistered collider does not count as asleep.
    if (!s) return false;
    // A trigger's own object is flagged static but is never let sleep: it is always tested, so a
    // pair of it missing from this step's touches has ended (a body carrying it was moved away).
    if (s->object) return !s->object->isActive() || (s->object->isStaticObject() && !s->trigger);
    // A member sleeps and wakes with its body. A collider with neither an object nor an owner,
    // such as one with an empty mesh, gives false.
    return s->owner && !s->owner->body->isActive();
}

}  // namespace eng::detail
