#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsInternal.h"

namespace eng {

namespace detail {

namespace {

// A solid pair touches while its nearest point is closer than this, metres.
constexpr float kTouchDistance = 0.01f;
// A kinematic body whose transform jumps further than this in one step is teleported rather
// than swept (so it does not fling what it touches).
constexpr float kKinematicFollowDistance = 1.0f;
constexpr float kKinematicFollowAngle = 0.8f;  // radians
// Metres a convex hull grows beyond its points (Bullet's default of 0.04 shows).
constexpr float kHullMargin = 0.004f;

struct Filter : btOverlapFilterCallback {
    const PhysicsImpl* impl;
    explicit Filter(const PhysicsImpl* i) : impl(i) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        auto* i0 = static_cast<const ObjectInfo*>(o0->getUserPointer());
        auto* i1 = static_cast<const ObjectInfo*>(o1->getUserPointer());
        if (!i0 || !i1) return false;
        return impl->pairAllowed(*i0, *i1);
    }
};

template <class T>
void eraseValue(std::vector<T>& v, const T& x) {
    v.erase(std::remove(v.begin(), v.end(), x), v.end());
}

std::string pathOf(const Component* c) {
    return c->object() ? c->object()->path() + "/" + c->typeName() : c->typeName();
}

ShapeKey keyOf(const Collider* c) {
    ShapeKey k;
    k.center = c->center;
    if (auto* cc = dynamic_cast<const CharacterController*>(c)) {
        k.kind = 4;
        glm::vec3 a, b;
        cc->worldSegment(a, b);
        k.a = {cc->worldRadius(), glm::length(a - b) * 0.5f, 0};
    } else if (auto* box = dynamic_cast<const BoxCollider*>(c)) {
        k.kind = 0;
        k.a = box->worldHalfExtents();
    } else if (auto* s = dynamic_cast<const SphereCollider*>(c)) {
        k.kind = 1;
        k.a = {s->worldRadius(), 0, 0};
    } else if (auto* cap = dynamic_cast<const CapsuleCollider*>(c)) {
        k.kind = 2;
        glm::vec3 a, b;
        cap->worldSegment(a, b);
        k.a = {cap->worldRadius(), glm::length(a - b) * 0.5f, float(std::clamp(cap->direction, 0, 2))};
    } else if (auto* m = dynamic_cast<const MeshCollider*>(c)) {
        k.kind = 3;
        k.a = glm::abs(c->transform()->lossyScale());
        k.mesh = m->sharedMesh.get();
        k.meshVersion = m->sharedMesh ? m->sharedMesh->version : 0;
        k.convex = m->convex;
    }
    return k;
}

bool samePose(const btTransform& a, const btTransform& b) {
    if ((a.getOrigin() - b.getOrigin()).length2() > 1e-10f) return false;
    btQuaternion qa = a.getRotation(), qb = b.getRotation();
    return std::abs(std::abs(qa.dot(qb)) - 1.0f) < 1e-7f;
}

}  // namespace

// ---- shapes -------------------------------------------------------------------------------------
btTransform ShapePose(const Collider* c) {
    if (dynamic_cast<const CharacterController*>(c)) return toBt(c->worldCenter(), glm::quat(1, 0, 0, 0));
    return toBt(c->worldCenter(), c->transform()->rotation());
}

std::unique_ptr<btCollisionShape> MakeShape(const Collider* c, bool convexOnly, std::unique_ptr<btTriangleMesh>& tris,
                                            ShapeKey& key) {
    key = keyOf(c);
    tris.reset();
    constexpr float kMin = 1e-3f;  // metres: smaller shapes are grown to this
    switch (key.kind) {
        case 0: {
            btVector3 h = toBt(glm::max(key.a, glm::vec3(kMin)));
            auto s = std::make_unique<btBoxShape>(h);
            s->setMargin(std::min(0.04f, 0.5f * std::min(h.x(), std::min(h.y(), h.z()))));
            return s;
        }
        case 1: return std::make_unique<btSphereShape>(std::max(key.a.x, kMin));
        case 2: {
            float r = std::max(key.a.x, kMin), h = 2 * key.a.y;
            int d = int(key.a.z);
            if (d == 0) return std::make_unique<btCapsuleShapeX>(r, h);
            if (d == 2) return std::make_unique<btCapsuleShapeZ>(r, h);
            return std::make_unique<btCapsuleShape>(r, h);
        }
        case 4: return std::make_unique<btCapsuleShape>(std::max(key.a.x, kMin), 2 * key.a.y);
        case 3: {
            auto* mc = static_cast<const MeshCollider*>(c);
            if (!mc->sharedMesh || mc->sharedMesh->triangleCount() == 0) return nullptr;
            const Mesh& m = *mc->sharedMesh;
            glm::vec3 scale = key.a;
            if (convexOnly || mc->convex) {
                auto hull = std::make_unique<btConvexHullShape>();
                for (const auto& v : m.vertices) hull->addPoint(toBt(v * scale), false);
                hull->optimizeConvexHull();
                hull->setMargin(kHullMargin);  // Bullet grows hulls by their margin: keep it thin
                hull->recalcLocalAabb();
                return hull;
            }
            tris = std::make_unique<btTriangleMesh>(true, false);
            const auto n = m.vertices.size();
            size_t bad = 0;
            for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
                std::uint32_t a = m.indices[i], b = m.indices[i + 1], cc = m.indices[i + 2];
                if (a >= n || b >= n || cc >= n) { ++bad; continue; }
                tris->addTriangle(toBt(m.vertices[a] * scale), toBt(m.vertices[b] * scale), toBt(m.vertices[cc] * scale));
            }
            if (bad)
                Log::Error(pathOf(c), ": mesh '", m.path, "' has ", bad, " triangle(s) with vertex indices out of range; skipped");
            if (tris->getNumTriangles() == 0) { tris.reset(); return nullptr; }
            return std::make_unique<btBvhTriangleMeshShape>(tris.get(), true);
        }
        default: return nullptr;
    }
}

// ---- the impl -----------------------------------------------------------------------------------
PhysicsImpl::PhysicsImpl(World& w) : world(w) {
    filter = std::make_unique<Filter>(this);
    dynamics.getPairCache()->setOverlapFilterCallback(filter.get());
    dynamics.setGravity(toBt(gravity));
}

PhysicsImpl::~PhysicsImpl() {
    // Components normally leave first (the world destroys objects before systems); whatever is
    // still registered is dropped without callbacks.
    for (JointSlot* j : joints) {
        if (j->constraint) dynamics.removeConstraint(j->constraint.get());
        j->joint->slot_ = nullptr;
        delete j;
    }
    for (ColliderSlot* s : colliders) {
        if (s->object) dynamics.removeCollisionObject(s->object.get());
        s->col->slot_ = nullptr;
    }
    for (BodySlot* b : bodies) {
        if (b->inWorld) dynamics.removeRigidBody(b->body.get());
        b->rb->slot_ = nullptr;
    }
    for (ColliderSlot* s : colliders) delete s;
    for (BodySlot* b : bodies) delete b;
}

bool PhysicsImpl::layersCollide(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    if ((layerOverrideMask[a] >> b) & 1u) return (layerOverrideCollide[a] >> b) & 1u;
    return world.project().layersCollide(a, b);
}

bool PhysicsImpl::isIgnored(const Collider* a, const Collider* b) const {
    for (const auto& [x, y] : ignored)
        if ((x.get() == a && y.get() == b) || (x.get() == b && y.get() == a)) return true;
    return false;
}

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
            s.moving = i.collider->controller || i.collider->attached;
            s.layer = i.collider->layer;
            return true;
        }
        if (!i.body || !i.body->hasMembers()) return false;
        s.rb = i.body->rb;
        s.moving = true;
        s.dynamic = !i.body->isKinematic;
        s.layer = i.body->layer;
        return true;
    };
    Side sa, sb;
    if (!side(a, sa) || !side(b, sb)) return false;
    if (sa.rb && sa.rb == sb.rb) return false;
    if (!layersCollide(sa.layer, sb.layer)) return false;
    if (!ignored.empty()) {
        auto members = [](const ObjectInfo& i) {
            std::vector<const Collider*> out;
            if (i.collider) out.push_back(i.collider->col);
            else
                for (auto* m : i.body->members) out.push_back(m->col);
            return out;
        };
        for (const Collider* x : members(a))
            for (const Collider* y : members(b))
                if (isIgnored(x, y)) return false;
    }
    if (sa.trigger || sb.trigger) return sa.moving || sb.moving;
    return sa.dynamic || sb.dynamic;
}

Collider* PhysicsImpl::colliderOf(const btCollisionObject* o, int childIndex) const {
    auto* info = static_cast<const ObjectInfo*>(o->getUserPointer());
    if (!info) return nullptr;
    if (info->collider) return info->collider->col;
    if (!info->body || info->body->members.empty()) return nullptr;
    if (childIndex >= 0 && childIndex < int(info->body->members.size())) return info->body->members[childIndex]->col;
    return info->body->members.front()->col;
}

Rigidbody* PhysicsImpl::findBody(const Collider* c) {
    for (const Transform* t = c->transform(); t; t = t->parent())
        for (Rigidbody* rb : t->object()->GetComponents<Rigidbody>())
            if (rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

void PhysicsImpl::refresh(btCollisionObject* o) {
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

bool PhysicsImpl::pointInsideConvex(const WorldTriangles& t, const glm::vec3& p) {
    if (t.indices.size() < 12) return false;
    for (size_t i = 0; i + 2 < t.indices.size(); i += 3) {
        const glm::vec3& a = t.vertices[t.indices[i]];
        glm::vec3 n = glm::cross(t.vertices[t.indices[i + 1]] - a, t.vertices[t.indices[i + 2]] - a);
        float len = glm::length(n);
        if (len < 1e-12f) continue;
        if (glm::dot(n / len, p - a) > 1e-5f) return false;
    }
    return true;
}

bool PhysicsImpl::containsPoint(const Collider* c, const glm::vec3& p) const {
    if (auto* mc = dynamic_cast<const MeshCollider*>(c)) {
        // An open or concave mesh is a surface (room walls): it contains nothing.
        if (!mc->convex && !mc->attachedRigidbody()) return false;
        return pointInsideConvex(mc->worldTriangles(), p);
    }
    return c->ClosestPoint(p) == p;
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
    rebuildCollider(s);
}

void PhysicsImpl::removeCollider(Collider* c, bool notify) {
    ColliderSlot* s = c->slot_;
    if (!s) return;
    if (stepping) {
        Log::Error(pathOf(c), ": a collider cannot leave while the physics world steps");
        return;
    }
    detachCollider(s);
    c->slot_ = nullptr;
    eraseValue(colliders, s);
    delete s;
    if (!notify) {
        pairs.erase(std::remove_if(pairs.begin(), pairs.end(), [&](const PairState& p) { return p.a == c || p.b == c; }),
                    pairs.end());
        return;
    }
    dropPairsOf(c);
    deliverEvents();
}

void PhysicsImpl::refresh(Collider* c) {
    ColliderSlot* s = c ? c->slot_ : nullptr;
    if (!s) return;
    if (s->object) refresh(s->object.get());
    else if (s->owner && s->owner->inWorld) refresh(s->owner->body.get());
}

void PhysicsImpl::forget(const Collider* c) {
    ignored.erase(std::remove_if(ignored.begin(), ignored.end(),
                                 [&](const auto& pr) {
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
    b->motion->pose = toBt(t->position(), t->rotation());
    btRigidBody::btRigidBodyConstructionInfo ci(1.0f, b->motion.get(), b->placeholder.get(), btVector3(1, 1, 1));
    b->body = std::make_unique<btRigidBody>(ci);
    b->body->setUserPointer(&b->info);
    b->body->setSleepingThresholds(0.05f, 0.05f);
    b->version = t->version();
    b->layer = rb->object()->layer();
    rb->slot_ = b;
    bodies.push_back(b);
    ++bodiesEpoch;
    rebuildBody(b);
    if (rb->pendingVelocity_ != glm::vec3(0)) b->body->setLinearVelocity(toBt(rb->pendingVelocity_));
    if (rb->pendingAngular_ != glm::vec3(0)) b->body->setAngularVelocity(toBt(rb->pendingAngular_));
}

void PhysicsImpl::removeBody(Rigidbody* rb) {
    BodySlot* b = rb->slot_;
    if (!b) return;
    // Constraints on the body go first: Bullet keeps raw pointers to both bodies.
    for (JointSlot* j : joints)
        if (j->constraint && (j->builtA == b->body.get() || j->builtB == b->body.get())) {
            dynamics.removeConstraint(j->constraint.get());
            j->constraint.reset();
            j->builtA = j->builtB = nullptr;
        }
    rb->pendingVelocity_ = toGlm(b->body->getLinearVelocity());
    rb->pendingAngular_ = toGlm(b->body->getAngularVelocity());
    if (b->inWorld) dynamics.removeRigidBody(b->body.get());
    for (ColliderSlot* m : b->members) {
        m->owner = nullptr;
        m->childIndex = -1;
        m->needsRebuild = true;
        m->shape.reset();  // the compound went with the body; rebuilt as a static shape
    }
    b->members.clear();
    rb->slot_ = nullptr;
    eraseValue(bodies, b);
    delete b;
    ++bodiesEpoch;
}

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
    if (s->constraint) dynamics.removeConstraint(s->constraint.get());
    j->slot_ = nullptr;
    eraseValue(joints, s);
    delete s;
}

// ---- colliders ----------------------------------------------------------------------------------
void PhysicsImpl::detachCollider(ColliderSlot* s) {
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
    s->version = t->version();
    if (!s->object) return;
    btTransform pose = ShapePose(s->col);
    s->object->setWorldTransform(pose);
    s->object->setInterpolationWorldTransform(pose);
    if (s->object->getBroadphaseHandle()) dynamics.updateSingleAabb(s->object.get());
}

static btTransform relativePose(const BodySlot* b, const ColliderSlot* m) {
    Transform* bt = b->rb->transform();
    return toBt(bt->position(), bt->rotation()).inverse() * ShapePose(m->col);
}

void PhysicsImpl::rebuildCollider(ColliderSlot* s) {
    detachCollider(s);
    Collider* c = s->col;
    s->needsRebuild = false;
    s->trigger = c->isTrigger && !s->controller;
    s->layer = c->object()->layer();
    s->attached = s->controller ? nullptr : findBody(c);
    s->bodiesEpoch = bodiesEpoch;
    s->version = c->transform()->version();
    BodySlot* owner = (!s->trigger && s->attached) ? s->attached->slot_ : nullptr;
    s->shape = MakeShape(c, owner != nullptr, s->triangles, s->key);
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
        owner->membersDirty = true;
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
    placeOwnObject(s);
    dynamics.addCollisionObject(s->object.get(), btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
}

void PhysicsImpl::syncCollider(ColliderSlot* s) {
    Collider* c = s->col;
    Transform* t = c->transform();
    unsigned long long v = t->version();
    bool moved = v != s->version;
    if ((moved || s->bodiesEpoch != bodiesEpoch) && !s->controller) {
        s->bodiesEpoch = bodiesEpoch;
        if (findBody(c) != s->attached) s->needsRebuild = true;
    }
    if (!s->needsRebuild) {
        bool trig = c->isTrigger && !s->controller;
        if (trig != s->trigger || keyOf(c) != s->key) s->needsRebuild = true;
    }
    if (s->needsRebuild) {
        rebuildCollider(s);
        return;
    }
    int layer = c->object()->layer();
    if (layer != s->layer) {
        s->layer = layer;
        if (s->object) refresh(s->object.get());
        else if (s->owner) s->owner->layer = -1;  // body refreshes its filter
    }
    if (!moved) return;
    s->version = v;
    if (s->object) {
        placeOwnObject(s);
    } else if (s->owner && !s->owner->compound) {
        if (!samePose(relativePose(s->owner, s), s->owner->offset)) s->owner->membersDirty = true;
    } else if (s->owner && s->owner->compound && s->childIndex >= 0 &&
               s->childIndex < s->owner->compound->getNumChildShapes()) {
        btTransform rel = relativePose(s->owner, s);
        if (!samePose(rel, s->owner->compound->getChildTransform(s->childIndex)))
            s->owner->compound->updateChildTransform(s->childIndex, rel, true);
    }
}

// ---- bodies -------------------------------------------------------------------------------------
void PhysicsImpl::rebuildBody(BodySlot* b) {
    btRigidBody* body = b->body.get();
    if (b->inWorld) {
        dynamics.removeRigidBody(body);
        b->inWorld = false;
    }
    Transform* t = b->rb->transform();
    btTransform objectPose = toBt(t->position(), t->rotation());
    std::unique_ptr<btCompoundShape> compound;
    btCollisionShape* shape = b->placeholder.get();
    b->offset = btTransform::getIdentity();
    if (b->members.size() == 1) {
        b->members[0]->childIndex = 0;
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
    b->compound = std::move(compound);
    btTransform pose = b->bodyPoseFor(objectPose);
    body->setWorldTransform(pose);
    body->setInterpolationWorldTransform(pose);
    b->motion->pose = pose;
    b->version = t->version();
    b->membersDirty = false;
    b->mass = -1;  // settings are applied again
    applyBodySettings(b);
    dynamics.addRigidBody(body, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    b->inWorld = true;
    b->layer = b->rb->object()->layer();
    // addRigidBody sets gravity for dynamic bodies; respect useGravity.
    if (!b->useGravity || b->isKinematic) body->setGravity(btVector3(0, 0, 0));
}

void PhysicsImpl::applyBodySettings(BodySlot* b) {
    Rigidbody* rb = b->rb;
    btRigidBody* body = b->body.get();
    float mass = rb->mass;
    if (!(mass > 0) || !std::isfinite(mass)) {
        if (mass != b->mass)
            Log::Warn(pathOf(rb), ": mass ", mass, " must be a positive number of kilograms; using 0.001");
        mass = 0.001f;
    }
    b->mass = rb->mass;
    b->drag = rb->drag;
    b->angularDrag = rb->angularDrag;
    b->useGravity = rb->useGravity;
    b->isKinematic = rb->isKinematic;
    b->constraints = rb->constraints;
    b->mode = rb->collisionDetectionMode;

    int flags = body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT & ~btCollisionObject::CF_STATIC_OBJECT;
    if (b->isKinematic) {
        body->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body->setMassProps(0, btVector3(0, 0, 0));
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
        body->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body->setCollisionFlags(flags);
        btVector3 inertia(0, 0, 0);
        body->getCollisionShape()->calculateLocalInertia(mass, inertia);
        body->setMassProps(mass, inertia);
        if (body->getActivationState() == DISABLE_DEACTIVATION) body->forceActivationState(ACTIVE_TAG);
        body->activate(true);
    }
    body->updateInertiaTensor();
    auto damping = [](float perSecond) {
        if (!(perSecond > 0)) return 0.0f;
        return std::clamp(1.0f - std::exp(-perSecond), 0.0f, 1.0f);
    };
    body->setDamping(damping(b->drag), damping(b->angularDrag));
    if (b->useGravity && !b->isKinematic) {
        body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(toBt(gravity));
    } else {
        body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(btVector3(0, 0, 0));
    }
    using RC = RigidbodyConstraints;
    auto free = [&](RC f) { return HasFlag(b->constraints, f) ? 0.0f : 1.0f; };
    body->setLinearFactor(btVector3(free(RC::FreezePositionX), free(RC::FreezePositionY), free(RC::FreezePositionZ)));
    body->setAngularFactor(btVector3(free(RC::FreezeRotationX), free(RC::FreezeRotationY), free(RC::FreezeRotationZ)));
    if (b->mode != CollisionDetectionMode::Discrete) {
        btVector3 mn, mx;
        body->getCollisionShape()->getAabb(btTransform::getIdentity(), mn, mx);
        btVector3 e = (mx - mn) * 0.5f;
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
    if (v == b->version) return;
    b->version = v;
    btTransform pose = b->bodyPoseFor(toBt(t->position(), t->rotation()));
    btRigidBody* body = b->body.get();
    btTransform old = body->getWorldTransform();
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

// ---- joints -------------------------------------------------------------------------------------
btRigidBody* PhysicsImpl::bulletBody(Rigidbody* rb) {
    if (!rb || !rb->alive() || !rb->slot_ || !rb->slot_->inWorld) return nullptr;
    return rb->slot_->body.get();
}

namespace {

// A frame whose X axis is a and Y axis is as close to b as can be.
btMatrix3x3 frameFromAxes(glm::vec3 a, glm::vec3 b) {
    if (glm::length(a) < 1e-6f) a = {1, 0, 0};
    a = glm::normalize(a);
    b = b - a * glm::dot(a, b);
    if (glm::length(b) < 1e-6f) b = std::abs(a.y) < 0.9f ? glm::vec3(0, 1, 0) - a * a.y : glm::vec3(1, 0, 0) - a * a.x;
    b = glm::normalize(b);
    glm::vec3 c = glm::cross(a, b);
    return btMatrix3x3(a.x, b.x, c.x, a.y, b.y, c.y, a.z, b.z, c.z);
}
}  // namespace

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
    if (j->autoConfigureConnectedAnchor && !s->autoDone) {
        glm::vec3 worldAnchor = a->transform()->TransformPoint(j->anchor);
        j->connectedAnchor = b ? b->transform()->InverseTransformPoint(worldAnchor) : worldAnchor;
        s->autoDone = true;
    }
    // The frames (where and how the bodies are joined) make the constraint; limits and motor are
    // changed on it in place, so its rest pose (angle 0) stays where it was made.
    std::vector<float> frame = {j->anchor.x, j->anchor.y, j->anchor.z, j->axis.x, j->axis.y, j->axis.z,
                                j->connectedAnchor.x, j->connectedAnchor.y, j->connectedAnchor.z,
                                float(j->enableCollision), j->breakForce, j->breakTorque};
    std::vector<float> drive;
    if (auto* h = dynamic_cast<HingeJoint*>(j))
        drive = {float(h->useLimits), h->limits.min, h->limits.max, h->limits.bounciness,
                 float(h->useMotor), h->motor.targetVelocity, h->motor.force, float(h->motor.freeSpin)};
    if (auto* c = dynamic_cast<CharacterJoint*>(j)) {
        frame.insert(frame.end(), {c->swingAxis.x, c->swingAxis.y, c->swingAxis.z});
        drive = {c->lowTwistLimit.limit, c->highTwistLimit.limit, c->swing1Limit.limit, c->swing2Limit.limit,
                 c->lowTwistLimit.bounciness, c->highTwistLimit.bounciness, c->swing1Limit.bounciness,
                 c->swing2Limit.bounciness};
    }
    bool spring = dynamic_cast<SpringJoint*>(j) != nullptr;
    bool same = frame == s->config && a == s->a && b == s->b && s->builtA == ba && s->builtB == bb;
    if (same && (s->constraint || spring)) {
        if (drive != s->drive) {
            s->drive = drive;
            applyDrive(s);
        }
        return;
    }
    if (s->constraint) {
        dynamics.removeConstraint(s->constraint.get());
        s->constraint.reset();
    }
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
            if (kHingeSign > 0) hinge->setLimit(lo, hi, 0.9f, 0.3f, bounce);
            else hinge->setLimit(-hi, -lo, 0.9f, 0.3f, bounce);
        } else {
            hinge->setLimit(1, -1);  // low above high: free
        }
        hinge->enableAngularMotor(h->useMotor, kHingeSign * glm::radians(h->motor.targetVelocity),
                                  std::max(0.0f, h->motor.force) * world.time().fixedDeltaTime);
    } else if (auto* cj = dynamic_cast<CharacterJoint*>(s->joint)) {
        auto* d = static_cast<btGeneric6DofSpring2Constraint*>(s->constraint.get());
        float lo = glm::radians(std::min(cj->lowTwistLimit.limit, cj->highTwistLimit.limit));
        float hi = glm::radians(std::max(cj->lowTwistLimit.limit, cj->highTwistLimit.limit));
        float s1 = glm::radians(std::clamp(std::abs(cj->swing1Limit.limit), 0.0f, 89.0f));
        float s2 = glm::radians(std::clamp(std::abs(cj->swing2Limit.limit), 0.0f, 179.0f));
        d->setAngularLowerLimit(btVector3(lo, -s1, -s2));
        d->setAngularUpperLimit(btVector3(hi, s1, s2));
        auto bounce = [](float b) { return std::clamp(b, 0.0f, 1.0f); };
        d->setBounce(3, bounce(std::max(cj->lowTwistLimit.bounciness, cj->highTwistLimit.bounciness)));
        d->setBounce(4, bounce(cj->swing1Limit.bounciness));
        d->setBounce(5, bounce(cj->swing2Limit.bounciness));
    }
    s->builtA->activate(true);
}

void PhysicsImpl::buildJoint(JointSlot* s) {
    Joint* j = s->joint;
    Transform* ta = s->a->transform();
    btTransform poseA = s->builtA->getWorldTransform();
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
    float breakAt = std::min(j->breakForce, j->breakTorque);
    if (breakAt < kNever && breakAt >= 0) c->setBreakingImpulseThreshold(breakAt * world.time().fixedDeltaTime);
    dynamics.addConstraint(c.get(), !j->enableCollision);
    s->builtA->activate(true);
    s->constraint = std::move(c);
}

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

void PhysicsImpl::applySprings() {
    for (JointSlot* s : joints) {
        auto* sp = dynamic_cast<SpringJoint*>(s->joint);
        if (!sp || !s->builtA || s->joint->isBroken()) continue;
        if (s->b && !s->builtB) continue;
        btRigidBody* a = s->builtA;
        btRigidBody* b = s->builtB;
        glm::vec3 wa = toGlm(s->a->slot_->objectPose() * toBt(sp->anchor * glm::abs(sp->transform()->lossyScale())));
        glm::vec3 wb = b ? toGlm(s->b->slot_->objectPose() *
                                 toBt(sp->connectedAnchor * glm::abs(s->b->transform()->lossyScale())))
                         : sp->connectedAnchor;
        glm::vec3 d = wb - wa;
        float dist = glm::length(d);
        if (dist < 1e-6f) continue;
        glm::vec3 dir = d / dist;
        float lo = std::max(0.0f, std::min(sp->minDistance, sp->maxDistance));
        float hi = std::max(sp->minDistance, sp->maxDistance);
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
        float magnitude = sp->spring * stretch + sp->damper * glm::dot(vb - va, dir);
        glm::vec3 f = dir * magnitude;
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

// ---- the step -----------------------------------------------------------------------------------
void PhysicsImpl::sync(bool full) {
    if (stepping) return;
    if (full) forget(nullptr);  // drops ignore entries whose colliders are gone
    for (size_t i = 0; i < colliders.size(); ++i) {
        ColliderSlot* s = colliders[i];
        if (!s->col->alive()) continue;
        // Objects marked static never move (a moved one is caught at the next step).
        if (!full && s->staticObject && !s->fresh) continue;
        if (full || s->fresh || s->needsRebuild || s->col->transform()->version() != s->version ||
            s->col->object()->layer() != s->layer) {
            syncCollider(s);
            if (full) {
                s->fresh = false;
                s->staticObject = s->col->object()->isStatic;
            }
        }
    }
    for (BodySlot* b : bodies) {
        if (!b->rb->alive()) continue;
        if (full || b->fresh || b->membersDirty || b->rb->transform()->version() != b->version) {
            syncBody(b);
            if (full) b->fresh = false;
        }
    }
}

void PhysicsImpl::step(float dt) {
    holdEvents = true;
    // Destroyed components are still in memory until the end of the frame; they leave now, so
    // their exits are delivered in this step's callbacks.
    for (size_t i = 0; i < colliders.size();) {
        if (!colliders[i]->col->alive()) { removeCollider(colliders[i]->col); continue; }
        ++i;
    }
    for (size_t i = 0; i < bodies.size();) {
        if (!bodies[i]->rb->alive()) { removeBody(bodies[i]->rb); continue; }
        ++i;
    }
    for (size_t i = 0; i < joints.size();) {
        if (!joints[i]->joint->alive()) { removeJoint(joints[i]->joint); continue; }
        ++i;
    }
    sync();
    for (JointSlot* j : joints) {
        syncJoint(j);
        freeSpin(j);
    }
    for (BodySlot* b : bodies) b->preStepVelocity = toGlm(b->body->getLinearVelocity());
    applySprings();
    stepping = true;
    dynamics.stepSimulation(dt, 0, dt);
    stepping = false;
    ++stepCount;
    writeBack();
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
    std::vector<std::pair<int, BodySlot*>> moved;
    for (BodySlot* b : bodies) {
        if (!b->inWorld) continue;
        if (b->isKinematic ? !b->hasMoveTarget : !b->body->isActive()) continue;
        int depth = 0;
        for (const Transform* t = b->rb->transform()->parent(); t; t = t->parent()) ++depth;
        moved.emplace_back(depth, b);
    }
    std::stable_sort(moved.begin(), moved.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    auto write = [](BodySlot* b) {
        btTransform p = b->objectPose();
        b->rb->transform()->SetPositionAndRotation(toGlm(p.getOrigin()), toGlm(p.getRotation()));
    };
    for (auto& [depth, b] : moved) {
        b->hasMoveTarget = false;
        write(b);
    }
    if (moved.empty()) return;
    for (BodySlot* b : bodies) {
        if (!b->inWorld) continue;
        // A resting body under a moved one was carried along: it stays where it lies.
        if (!b->isKinematic && b->rb->transform()->version() != b->version &&
            std::none_of(moved.begin(), moved.end(), [&](const auto& m) { return m.second == b; }))
            write(b);
        b->version = b->rb->transform()->version();
    }
}

Rigidbody* PhysicsImpl::bodyOf(const Collider* c) {
    if (const ColliderSlot* s = c->slot_) return s->attached;
    return c->attachedRigidbody();
}

glm::vec3 PhysicsImpl::velocityOf(const Collider* c, bool preStep) {
    if (const ColliderSlot* s = c->slot_; s && s->controller) return s->controller->velocity();
    Rigidbody* rb = bodyOf(c);
    if (!rb || !rb->slot_) return glm::vec3(0);
    return preStep ? rb->slot_->preStepVelocity : toGlm(rb->slot_->body->getLinearVelocity());
}

bool PhysicsImpl::asleep(const Collider* c) {
    const ColliderSlot* s = c->slot_;
    if (!s) return false;
    if (s->object) return !s->object->isActive() || s->object->isStaticObject();
    return s->owner && !s->owner->body->isActive();
}

void PhysicsImpl::collectContacts() {
    struct Acc {
        PairState state;
        Collision forA, forB;
    };
    std::vector<Acc> now;
    std::unordered_map<PairKey, size_t, PairKeyHash> index;
    index.reserve(pairs.size() + 16);
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        for (int k = 0; k < m->getNumContacts(); ++k) {
            const btManifoldPoint& p = m->getContactPoint(k);
            Collider* c0 = colliderOf(o0, p.m_index0);
            Collider* c1 = colliderOf(o1, p.m_index1);
            if (!c0 || !c1 || c0 == c1 || !c0->alive() || !c1->alive()) continue;
            bool trig = (c0->slot_ && c0->slot_->trigger) || (c1->slot_ && c1->slot_->trigger);
            if (p.getDistance() > (trig ? 0.0f : kTouchDistance)) continue;
            bool swap = c1 < c0;
            Collider* a = swap ? c1 : c0;
            Collider* b = swap ? c0 : c1;
            PairKey key{a, b};
            auto [it, fresh] = index.try_emplace(key, now.size());
            if (fresh) {
                Acc acc;
                acc.state = {a, b, trig};
                now.push_back(std::move(acc));
            }
            Acc& acc = now[it->second];
            if (trig) continue;
            // Bullet's normal points from body 1 toward body 0.
            glm::vec3 n0 = toGlm(p.m_normalWorldOnB);
            glm::vec3 normalA = swap ? -n0 : n0;
            glm::vec3 onB = toGlm(swap ? p.getPositionWorldOnA() : p.getPositionWorldOnB());
            glm::vec3 onA = toGlm(swap ? p.getPositionWorldOnB() : p.getPositionWorldOnA());
            acc.forA.contacts.push_back({onB, normalA, p.getDistance(), a, b});
            acc.forB.contacts.push_back({onA, -normalA, p.getDistance(), b, a});
            acc.forA.impulse += normalA * p.getAppliedImpulse();
            acc.forB.impulse -= normalA * p.getAppliedImpulse();
        }
    }
    std::vector<PairState> previous = std::move(pairs);
    pairs.clear();
    std::unordered_map<PairKey, const PairState*, PairKeyHash> before;
    before.reserve(previous.size());
    for (const auto& p : previous) before[{p.a, p.b}] = &p;

    auto makeEvent = [&](Phase ph, const PairState& st, Acc* acc, bool preStep) {
        ContactEvent e;
        e.phase = ph;
        e.trigger = st.trigger;
        e.a = st.a;
        e.b = st.b;
        e.bodyA = bodyOf(st.a);
        e.bodyB = bodyOf(st.b);
        if (!st.trigger) {
            if (acc) {
                e.forA = std::move(acc->forA);
                e.forB = std::move(acc->forB);
            }
            e.forA.collider = st.b;
            e.forA.rigidbody = e.bodyB.get();
            e.forB.collider = st.a;
            e.forB.rigidbody = e.bodyA.get();
            if (ph != Phase::Exit) {
                glm::vec3 va = velocityOf(st.a, preStep), vb = velocityOf(st.b, preStep);
                e.forA.relativeVelocity = vb - va;
                e.forB.relativeVelocity = va - vb;
            }
        }
        events.push_back(std::move(e));
    };

    for (Acc& acc : now) {
        PairKey k{acc.state.a, acc.state.b};
        auto it = before.find(k);
        if (it == before.end()) {
            makeEvent(Phase::Enter, acc.state, &acc, true);
        } else if (it->second->trigger != acc.state.trigger) {
            makeEvent(Phase::Exit, *it->second, nullptr, false);
            makeEvent(Phase::Enter, acc.state, &acc, true);
        } else {
            makeEvent(Phase::Stay, acc.state, &acc, false);
        }
        pairs.push_back(acc.state);
    }
    for (const PairState& p : previous) {
        PairKey k{p.a, p.b};
        if (index.count(k)) continue;
        // Bullet stops testing a pair whose bodies sleep: the touch goes on.
        if (asleep(p.a) && asleep(p.b)) {
            pairs.push_back(p);
            continue;
        }
        makeEvent(Phase::Exit, p, nullptr, false);
    }
}

void PhysicsImpl::queueExit(const PairState& p) {
    ContactEvent e;
    e.phase = Phase::Exit;
    e.trigger = p.trigger;
    e.a = p.a;
    e.b = p.b;
    e.bodyA = bodyOf(p.a);
    e.bodyB = bodyOf(p.b);
    e.forA.collider = p.b;
    e.forA.rigidbody = e.bodyB.get();
    e.forB.collider = p.a;
    e.forB.rigidbody = e.bodyA.get();
    events.push_back(std::move(e));
}

void PhysicsImpl::dropPairsOf(const Collider* c, const Collider* other) {
    std::vector<PairState> kept;
    for (const PairState& p : pairs) {
        bool hit = other ? ((p.a == c && p.b == other) || (p.a == other && p.b == c)) : (p.a == c || p.b == c);
        if (hit) queueExit(p);
        else kept.push_back(p);
    }
    pairs = std::move(kept);
}

namespace {
// Every switched-on component of the collider's object, then of its body's object.
std::vector<Ref<Component>> receiversOf(Collider* c, const Ref<Rigidbody>& body) {
    std::vector<Ref<Component>> out;
    std::vector<SceneObject*> objects;
    if (c->object()) objects.push_back(c->object());
    if (Rigidbody* rb = body.get(); rb && rb->object() != c->object()) objects.push_back(rb->object());
    for (SceneObject* o : objects) {
        if (!o->alive()) continue;
        for (const auto& comp : o->components()) out.emplace_back(comp.get());
    }
    return out;
}

template <class F>
void callEach(const std::vector<Ref<Component>>& rs, const char* hook, F&& f) {
    for (const auto& r : rs) {
        Component* c = r.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        try {
            f(c);
        } catch (const std::exception& ex) {
            Log::Error(pathOf(c), ".", hook, ": ", ex.what());
        }
    }
}
}  // namespace

void PhysicsImpl::deliverEvents() {
    if (delivering || stepping || holdEvents) return;
    delivering = true;
    while (!events.empty()) {
        ContactEvent e = std::move(events.front());
        events.pop_front();
        auto ra = receiversOf(e.a, e.bodyA);
        auto rb = receiversOf(e.b, e.bodyB);
        if (e.trigger) {
            switch (e.phase) {
                case Phase::Enter:
                    callEach(ra, "OnTriggerEnter", [&](Component* c) { c->OnTriggerEnter(e.b); });
                    callEach(rb, "OnTriggerEnter", [&](Component* c) { c->OnTriggerEnter(e.a); });
                    break;
                case Phase::Stay:
                    callEach(ra, "OnTriggerStay", [&](Component* c) { c->OnTriggerStay(e.b); });
                    callEach(rb, "OnTriggerStay", [&](Component* c) { c->OnTriggerStay(e.a); });
                    break;
                case Phase::Exit:
                    callEach(ra, "OnTriggerExit", [&](Component* c) { c->OnTriggerExit(e.b); });
                    callEach(rb, "OnTriggerExit", [&](Component* c) { c->OnTriggerExit(e.a); });
                    break;
            }
        } else {
            switch (e.phase) {
                case Phase::Enter:
                    callEach(ra, "OnCollisionEnter", [&](Component* c) { c->OnCollisionEnter(e.forA); });
                    callEach(rb, "OnCollisionEnter", [&](Component* c) { c->OnCollisionEnter(e.forB); });
                    break;
                case Phase::Stay:
                    callEach(ra, "OnCollisionStay", [&](Component* c) { c->OnCollisionStay(e.forA); });
                    callEach(rb, "OnCollisionStay", [&](Component* c) { c->OnCollisionStay(e.forB); });
                    break;
                case Phase::Exit:
                    callEach(ra, "OnCollisionExit", [&](Component* c) { c->OnCollisionExit(e.forA); });
                    callEach(rb, "OnCollisionExit", [&](Component* c) { c->OnCollisionExit(e.forB); });
                    break;
            }
        }
    }
    delivering = false;
}

}  // namespace detail

// ---- the system ---------------------------------------------------------------------------------
PhysicsWorld::PhysicsWorld(World& w) : world_(w), impl_(std::make_unique<detail::PhysicsImpl>(w)) {}
PhysicsWorld::~PhysicsWorld() = default;

bool PhysicsWorld::stepping() const { return impl_->stepping; }

void PhysicsWorld::physicsStep(float dt) { impl_->step(dt); }

void PhysicsWorld::physicsCallbacks() { impl_->deliverEvents(); }

void PhysicsWorld::sceneUnloading() {
    // The outgoing scene's colliders leave one by one as they are destroyed; what they touched
    // in the surviving objects gets its exits then. Nothing queued from the last step is kept.
    impl_->events.clear();
}

// ---- Collision ----------------------------------------------------------------------------------
namespace {
const std::string kNoTag;
}
SceneObject* Collision::object() const { return collider ? collider->object() : nullptr; }
Transform* Collision::transform() const { return collider ? collider->transform() : nullptr; }
const std::string& Collision::tag() const { return collider && collider->object() ? collider->object()->tag() : kNoTag; }

}  // namespace eng
