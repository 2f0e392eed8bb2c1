// The physics system and the state behind it: the Bullet world, the pair filter, and colliders,
// bodies and joints registering as they switch on and off. Shapes, keeping Bullet in step with
// the transforms, joints and contacts have files of their own (PhysicsShapes, PhysicsSync,
// PhysicsJoints, PhysicsContacts).
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsInternal.h"

namespace eng {

namespace detail {

namespace {

// Once installed, this callback replaces Bullet's own group and mask test. That is why objects can
// be added with AllFilter on both sides and still be told apart: the decision rests on
// pairAllowed.
struct Filter : btOverlapFilterCallback {
    const PhysicsImpl* impl;
    explicit Filter(const PhysicsImpl* i) : impl(i) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        auto* i0 = static_cast<const ObjectInfo*>(o0->getUserPointer());
        auto* i1 = static_cast<const ObjectInfo*>(o1->getUserPointer());
        // An object without a user pointer pairs with nothing, so the pointer must be set before
        // the object enters the world.
        if (!i0 || !i1) return false;
        return impl->pairAllowed(*i0, *i1);
    }
};

}  // namespace

// ---- the impl -----------------------------------------------------------------------------------
PhysicsImpl::PhysicsImpl(World& w) : world(w) {
    filter = std::make_unique<Filter>(this);
    // Bullet keeps only the raw pointer, so the filter member has to live as long as the pair
    // cache uses it.
    dynamics.getPairCache()->setOverlapFilterCallback(filter.get());
    dynamics.setGravity(toBt(gravity));
}

PhysicsImpl::~PhysicsImpl() {
    // Components normally leave first (the world destroys objects before systems); whatever is
    // still registered is dropped without callbacks.
    for (JointSlot* j : joints) {
        // Constraints go before the bodies, because Bullet's constraints refer to the bodies they
        // join.
        if (j->constraint) dynamics.removeConstraint(j->constraint.get());
        j->joint->slot_ = nullptr;
        delete j;
    }
    for (ColliderSlot* s : colliders) {
        if (s->object) dynamics.removeCollisionObject(s->object.get());
        // With slot_ null, a later removeCollider for this component returns at once instead of
        // reaching a freed slot.
        s->col->slot_ = nullptr;
    }
    for (BodySlot* b : bodies) {
        if (b->inWorld) dynamics.removeRigidBody(b->body.get());
        b->rb->slot_ = nullptr;
    }
    // Slots are freed only after everything has left the Bullet world, since bodies and colliders
    // point at each other and a body may be using a shape that a collider slot owns.
    for (ColliderSlot* s : colliders) delete s;
    for (BodySlot* b : bodies) delete b;
}

bool PhysicsImpl::layersCollide(int a, int b) const {
    // A layer outside 0 to 31 collides with nothing. The check also guards the array index and the
    // shift below.
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    // The mask bit says whether an override exists, the collide bit what it says. With bit 5 set
    // in layerOverrideMask[3] and clear in layerOverrideCollide[3], layers 3 and 5 do not collide,
    // whatever the project settings are. Only row a is read, so an override must be in both rows
    // to hold in either order.
    if ((layerOverrideMask[a] >> b) & 1u) return (layerOverrideCollide[a] >> b) & 1u;
    return world.project().layersCollide(a, b);
}

bool PhysicsImpl::isIgnored(const Collider* a, const Collider* b) const {
    for (const auto& [x, y] : ignored)
        if ((x.get() == a && y.get() == b) || (x.get() == b && y.get() == a)) return true;
    return false;
}

// Decides from the slots' cached state, not the components. Bullet caches the pairs it accepted,
// so a change to layer, trigger or ignore state reaches an existing pair only after refresh.
bool PhysicsImpl::pairAllowed(const ObjectInfo& a, const ObjectInfo& b) const {
    struct Side {
        Rigidbody* rb = nullptr;
        bool trigger = false, moving = false, dynamic = false;
        int layer = 0;
    };
    auto side = [](const ObjectInfo& i, Side& s) {
        if (i.collider) {
            s.rb = i.collider->attached;
            s.trigger = i.collider->trigger;
            // A controller counts as moving even without a body, and so does a trigger that hangs
            // under one.
            s.moving = i.collider->controller || i.collider->attached;
            s.layer = i.collider->layer;
            return true;
        }
        // A body that has only its placeholder sphere must not touch anything.
        if (!i.body || !i.body->hasMembers()) return false;
        s.rb = i.body->rb;
        s.moving = true;
        s.dynamic = !i.body->isKinematic;
        s.layer = i.body->layer;
        return true;
    };
    Side sa, sb;
    if (!side(a, sa) || !side(b, sb)) return false;
    // Parts of one body never meet. The null test matters: a controller and a trigger that both
    // have no body would otherwise compare equal and be rejected.
    if (sa.rb && sa.rb == sb.rb) return false;
    if (!layersCollide(sa.layer, sb.layer)) return false;
    // The member lists allocate, so they are built only when some pair is ignored at all.
    if (!ignored.empty()) {
        auto members = [](const ObjectInfo& i) {
            std::vector<const Collider*> out;
            if (i.collider)
                out.push_back(i.collider->col);
            else
                for (auto* m : i.body->members) out.push_back(m->col);
            return out;
        };
        for (const Collider* x : members(a))
            for (const Collider* y : members(b))
                if (isIgnored(x, y)) return false;
    }
    // A trigger needs one side that can move: a bodiless trigger and a static collider make no
    // pair, while a trigger and a kinematic body do.
    if (sa.trigger || sb.trigger) return sa.moving || sb.moving;
    // Solid pairs need a dynamic body. Kinematic against static, or a controller against static,
    // gives no pair here.
    return sa.dynamic || sb.dynamic;
}

Collider* PhysicsImpl::colliderOf(const btCollisionObject* o, int childIndex) const {
    auto* info = static_cast<const ObjectInfo*>(o->getUserPointer());
    if (!info) return nullptr;
    if (info->collider) return info->collider->col;
    if (!info->body || info->body->members.empty()) return nullptr;
    // Child indices follow the order of members. A body that uses its single collider's shape
    // directly has no compound child, so an index such as -1 falls through to the first member.
    if (childIndex >= 0 && childIndex < int(info->body->members.size())) return info->body->members[childIndex]->col;
    return info->body->members.front()->col;
}

// The search starts at the collider's own object and climbs, so the nearest body wins. A disabled
// body is passed over and the climb goes on to its ancestors.
Rigidbody* PhysicsImpl::findBody(const Collider* c) {
    // Asked on every sync of a moved collider: over the components themselves, no list made.
    for (const Transform* t = c->transform(); t; t = t->parent())
        for (const auto& comp : t->object()->components())
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->alive() && rb->isActiveAndEnabled())
                return rb;
    return nullptr;
}

void PhysicsImpl::refresh(btCollisionObject* o) {
    // No broadphase handle means the object is not in the world, so there are no pairs to drop.
    if (!o->getBroadphaseHandle()) return;
    // Re-inserting drops the cached pairs, so the filter is asked again.
    dynamics.getPairCache()->cleanProxyFromPairs(o->getBroadphaseHandle(), &dispatcher);
    auto* info = static_cast<ObjectInfo*>(o->getUserPointer());
    if (info && info->body) {
        auto* rb = static_cast<btRigidBody*>(o);
        dynamics.removeRigidBody(rb);
        dynamics.addRigidBody(rb, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    } else {
        dynamics.removeCollisionObject(o);
        dynamics.addCollisionObject(o, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    }
}

// ---- registration -------------------------------------------------------------------------------
void PhysicsImpl::addCollider(Collider* c) {
    if (c->slot_) return;
    if (stepping) {
        Log::Error(pathOf(c), ": a collider cannot be switched on while the physics world steps");
        return;
    }
    auto* s = new ColliderSlot;
    s->impl = this;
    s->col = c;
    s->controller = dynamic_cast<CharacterController*>(c);
    s->info.collider = s;
    c->slot_ = s;
    colliders.push_back(s);
    freshColliders.push_back(s);
    // Balanced by watch(false) in removeCollider.
    c->transform()->watch(true);
    rebuildCollider(s);
}

void PhysicsImpl::removeCollider(Collider* c, bool notify) {
    ColliderSlot* s = c->slot_;
    if (!s) return;
    if (stepping) {
        Log::Error(pathOf(c), ": a collider cannot leave while the physics world steps");
        return;
    }
    // Bullet must let go of the object and shape before the slot that owns them is deleted.
    detachCollider(s);
    c->slot_ = nullptr;
    if (notify) c->transform()->watch(false);  // from a destructor the transform may be gone
    eraseValue(colliders, s);
    // These lists hold raw slot pointers; the flags tell which ones contain this slot, so the
    // others need no search.
    if (s->fresh) eraseValue(freshColliders, s);
    if (s->touched) eraseValue(touchedColliders, s);
    delete s;
    if (!notify) {
        // On the destructor path the pairs vanish silently: no exit events are raised for a
        // component that is being destroyed.
        pairs.erase(
            std::remove_if(pairs.begin(), pairs.end(), [&](const PairState& p) { return p.a == c || p.b == c; }),
            pairs.end());
        return;
    }
    dropPairsOf(c);
    // Comes last because delivery can run game code that adds or removes components; by now this
    // collider's slot is completely gone.
    deliverEvents();
}

// A collider with its own object is refreshed alone; a compound member needs its whole body
// re-inserted.
void PhysicsImpl::refresh(Collider* c) {
    ColliderSlot* s = c ? c->slot_ : nullptr;
    if (!s) return;
    if (s->object)
        refresh(s->object.get());
    else if (s->owner && s->owner->inWorld)
        refresh(s->owner->body.get());
}

void PhysicsImpl::forget(const Collider* c) {
    ignored.erase(std::remove_if(ignored.begin(), ignored.end(),
                                 [&](const auto& pr) {
                                     // Entries whose collider no longer exists are swept out along
                                     // with those naming c.
                                     return !pr.first || !pr.second || pr.first.get() == c || pr.second.get() == c;
                                 }),
                  ignored.end());
}

void PhysicsImpl::addBody(Rigidbody* rb) {
    if (rb->slot_) return;
    if (stepping) {
        Log::Error(pathOf(rb), ": a rigid body cannot be switched on while the physics world steps");
        return;
    }
    auto* b = new BodySlot;
    b->impl = this;
    b->rb = rb;
    b->info.body = b;
    b->placeholder = std::make_unique<btSphereShape>(0.05f);
    b->motion = std::make_unique<KinematicMotion>();
    Transform* t = rb->transform();
    // Set before construction, because the btRigidBody constructor takes its starting transform
    // from the motion state.
    b->motion->pose = toBt(t->position(), t->rotation());
    btRigidBody::btRigidBodyConstructionInfo ci(1.0f, b->motion.get(), b->placeholder.get(), btVector3(1, 1, 1));
    // The body keeps raw pointers to the motion state and shape. BodySlot declares body after
    // both, so it is destroyed before them.
    b->body = std::make_unique<btRigidBody>(ci);
    b->body->setUserPointer(&b->info);
    b->body->setSleepingThresholds(0.05f, 0.05f);
    b->version = t->version();
    b->layer = rb->object()->layer();
    rb->slot_ = b;
    bodies.push_back(b);
    freshBodies.push_back(b);
    t->watch(true);
    ++bodiesEpoch;
    rebuildBody(b);
    // Restores the velocity removeBody saved, so a body switched off while moving at 3 units per
    // second resumes at 3.
    if (rb->pendingVelocity_ != glm::vec3(0)) b->body->setLinearVelocity(toBt(rb->pendingVelocity_));
    if (rb->pendingAngular_ != glm::vec3(0)) b->body->setAngularVelocity(toBt(rb->pendingAngular_));
}

void PhysicsImpl::removeBody(Rigidbody* rb, bool live) {
    BodySlot* b = rb->slot_;
    if (!b) return;
    // Constraints on the body go first: Bullet keeps raw pointers to both bodies.
    for (JointSlot* j : joints)
        if (j->constraint && (j->builtA == b->body.get() || j->builtB == b->body.get())) {
            dynamics.removeConstraint(j->constraint.get());
            j->constraint.reset();
            // The JointSlot stays registered with no constraint and no built bodies; only the
            // Bullet side is dropped.
            j->builtA = j->builtB = nullptr;
        }
    // Must be read before the Bullet body is deleted below.
    rb->pendingVelocity_ = toGlm(b->body->getLinearVelocity());
    rb->pendingAngular_ = toGlm(b->body->getAngularVelocity());
    if (b->inWorld) dynamics.removeRigidBody(b->body.get());
    // Former members outlive the body: each is unlinked, marked for rebuilding and put on the
    // touched list.
    for (ColliderSlot* m : b->members) {
        m->owner = nullptr;
        m->childIndex = -1;
        m->needsRebuild = true;
        m->shape.reset();  // the compound went with the body; rebuilt as a static shape
        touch(m);
    }
    b->members.clear();
    rb->slot_ = nullptr;
    // As with notify in removeCollider, the transform is used only when the caller says it still
    // exists.
    if (live) rb->transform()->watch(false);
    eraseValue(bodies, b);
    if (b->fresh) eraseValue(freshBodies, b);
    if (b->touched) eraseValue(touchedBodies, b);
    delete b;
    ++bodiesEpoch;
}

// Only registers the joint; no Bullet constraint is made here, so constraint stays null until it
// is built elsewhere.
void PhysicsImpl::addJoint(Joint* j) {
    if (j->slot_) return;
    auto* s = new JointSlot;
    s->impl = this;
    s->joint = j;
    j->slot_ = s;
    joints.push_back(s);
}

void PhysicsImpl::removeJoint(Joint* j) {
    JointSlot* s = j->slot_;
    if (!s) return;
    // Taken out of the world first, since deleting the slot frees the constraint.
    if (s->constraint) dynamics.removeConstraint(s->constraint.get());
    j->slot_ = nullptr;
    eraseValue(joints, s);
    delete s;
}

}  // namespace detail

// ---- the system ---------------------------------------------------------------------------------
PhysicsWorld::PhysicsWorld(World& w) : world_(w), impl_(std::make_unique<detail::PhysicsImpl>(w)) {}
// Defined here because the header only forward-declares PhysicsImpl, and unique_ptr needs the full
// type to delete it.
PhysicsWorld::~PhysicsWorld() = default;

bool PhysicsWorld::stepping() const { return impl_->stepping; }

void PhysicsWorld::physicsStep(float dt) { impl_->step(dt); }

void PhysicsWorld::physicsCallbacks() { impl_->deliverEvents(); }

// Clears the queued events only; the pairs list stays, as later exits depend on it.
void PhysicsWorld::sceneUnloading() {
    // The outgoing scene's colliders leave one by one as they are destroyed; what they touched
    // in the surviving objects gets its exits then. Nothing queued from the last step is kept.
    impl_->events.clear();
}

// ---- Collision ----------------------------------------------------------------------------------
namespace {
// tag() returns a reference, so the empty case needs a string that outlives the call.
const std::string kNoTag;
}
SceneObject* Collision::object() const { return collider ? collider->object() : nullptr; }
Transform* Collision::transform() const { return collider ? collider->transform() : nullptr; }
const std::string& Collision::tag() const {
    return collider && collider->object() ? collider->object()->tag() : kNoTag;
}

}  // namespace eng
