/*
 * Moves an upright capsule by sweeping it through the scene and sliding it along what it meets.
 * Move checks its preconditions, passes the motion to PhysicsImpl::moveController, and sends the
 * collected hits to the receivers once the transform is written. moveController pushes the capsule
 * out of overlaps, tries up, across and down as a step, and otherwise slides sideways and then
 * vertically. The grounded_ left by one Move decides whether the next may try a step and whether
 * SimpleMove starts its fall speed again from zero.
 */
#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/ComponentHandles.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsInternal.h"

namespace eng {

using detail::toBt;
using detail::toGlm;

// ---- geometry -----------------------------------------------------------------------------------
float CharacterController::worldRadius() const {
    // The capsule stays upright, so the horizontal scales widen it and the larger one wins: radius
    // 0.5 under scale (2, 1, 3) gives 1.5.
    glm::vec3 s = glm::abs(transform()->lossyScale());
    return std::abs(radius) * std::max(s.x, s.z);
}

float CharacterController::worldHeight() const {
    float h = std::abs(height) * std::abs(transform()->lossyScale().y);
    // Never shorter than the two end caps, so half the height minus the radius cannot go negative
    // in worldSegment or moveController. Height 1 with radius 0.8 counts as 1.6, a sphere.
    return std::max(h, 2 * worldRadius());
}

// a is the upper centre and b the lower one, along world up whatever the object's rotation. Height
// 2 and radius 0.5 put them 0.5 above and below the centre.
void CharacterController::worldSegment(glm::vec3& a, glm::vec3& b) const {
    float half = worldHeight() * 0.5f - worldRadius();
    glm::vec3 c = worldCenter();
    a = c + glm::vec3(0, half, 0);
    b = c - glm::vec3(0, half, 0);
}

Bounds CharacterController::localBounds() const {
    // Unscaled local units; the half height is at least the radius, matching the rule in
    // worldHeight.
    glm::vec3 e(std::abs(radius), std::max(std::abs(height) * 0.5f, std::abs(radius)), std::abs(radius));
    return {center - e, center + e};
}

void CharacterController::AppendWorldTriangles(WorldTriangles& out) const {
    glm::vec3 a, b;
    worldSegment(a, b);
    detail::AppendCapsuleTriangles(out, (a + b) * 0.5f, glm::vec3(0, 1, 0), worldRadius(), glm::length(a - b) * 0.5f);
}

void CharacterController::OnEnable() {
    Collider::OnEnable();
    // Each enabling allows Move one more warning after the next switch-off.
    warnedDisabled_ = false;
}

void CharacterController::OnDisable() {
    Collider::OnDisable();
    // Forget the last move, so a controller enabled again starts in the air, at rest, and its
    // first Move does not try a step.
    grounded_ = false;
    flags_ = CollisionFlags::None;
    velocity_ = glm::vec3(0);
    fallSpeed_ = 0;
}

SceneObject* ControllerColliderHit::object() const { return collider ? collider->object() : nullptr; }
Transform* ControllerColliderHit::transform() const { return collider ? collider->transform() : nullptr; }
const std::string& ControllerColliderHit::tag() const {
    // The function returns a reference, so the empty answer needs a string that outlives the call.
    static const std::string none;
    return collider && collider->object() ? collider->object()->tag() : none;
}

// ---- moving -------------------------------------------------------------------------------------
CollisionFlags CharacterController::Move(const glm::vec3& motion) {
    detail::ColliderSlot* slot = detail::PhysicsImpl::slotOf(this);
    if (!isActiveAndEnabled() || !slot) {
        if (!warnedDisabled_) {
            Log::Warn(object()->path(), ": Move on a switched-off CharacterController does nothing");
            warnedDisabled_ = true;
        }
        return CollisionFlags::None;
    }
    // Stopped here so that a NaN or an infinity never enters the sweeps or the transform.
    if (!detail::finite(motion)) {
        Log::Warn(object()->path(), ": CharacterController.Move given a motion that is not finite; not moved");
        return CollisionFlags::None;
    }
    detail::PhysicsImpl& impl = *slot->impl;
    if (impl.stepping) {
        Log::Error(object()->path(), ": CharacterController.Move cannot run while the physics world steps");
        return CollisionFlags::None;
    }
    float dt = world().time().deltaTime;
    // Only velocity_ is reset on this path: grounded_ and flags_ still describe the last move that
    // was carried out.
    if (glm::length(motion) < std::max(0.0f, minMoveDistance)) {
        velocity_ = glm::vec3(0);
        return CollisionFlags::None;
    }
    // Kept to measure the real displacement: a controller held by a wall reports no velocity,
    // however large the motion asked for.
    glm::vec3 before = transform()->position();
    // The hit list's storage is kept for the next move (a receiver moving again gets its own).
    std::vector<ControllerColliderHit> hits = std::move(hitStorage_);
    // The list arrives with the last move's hits still in it; clearing drops them and keeps the
    // capacity.
    hits.clear();
    flags_ = impl.moveController(this, motion, hits);
    grounded_ = HasFlag(flags_, CollisionFlags::Below);
    // A zero frame time gives zero velocity instead of a division by zero. Moving 0.05 m in 0.02 s
    // gives 2.5 m/s.
    velocity_ = dt > 0 ? (transform()->position() - before) / dt : glm::vec3(0);
    if (hits.empty()) {
        hitStorage_ = std::move(hits);
        return flags_;
    }

    // Hits go out after the sweeps, so a receiver may move or switch things freely.
    ComponentHandles receivers(object());
    Ref<Component> self(this);
    for (const auto& hit : hits)
        for (const auto& r : receivers) {
            Component* c = r.get();
            auto* rc = dynamic_cast<ControllerHitReceiver*>(c);
            // A null c stays null through dynamic_cast, so the rc test covers it too. The enabled
            // test is repeated for each hit, so a receiver switched off by an earlier hit gets no
            // more.
            if (!rc || !c->isActiveAndEnabled()) continue;
            // Caught per call, so one receiver that throws does not keep the hit from the others.
            try {
                rc->OnControllerColliderHit(hit);
            } catch (const std::exception& ex) {
                Log::Error(object()->path(), "/", c->typeName(), ".OnControllerColliderHit: ", ex.what());
            }
        }
    if (self) hitStorage_ = std::move(hits);
    return flags_;
}

bool CharacterController::SimpleMove(const glm::vec3& speed) {
    if (!isActiveAndEnabled() || !detail::PhysicsImpl::slotOf(this)) {
        // Move turns back on the switched-off test before it looks at the motion, so the vector
        // given here has no effect.
        Move(glm::vec3(0, -1, 0));  // warns once
        return false;
    }
    if (!detail::finite(speed)) {
        Log::Warn(object()->path(), ": CharacterController.SimpleMove given a speed that is not finite; not moved");
        return grounded_;
    }
    float dt = world().time().deltaTime;
    float g = std::abs(Physics::gravity().y);
    // A plain Move since the last call may have landed the controller, so the reset is needed here
    // as well as after the move.
    if (grounded_) fallSpeed_ = 0;
    // Added after the reset, so a grounded controller still moves down a little: gravity 9.81 and
    // a frame of 0.02 s give a speed of 0.196 and a motion of 0.0039 m.
    fallSpeed_ += g * dt;
    Move(glm::vec3(speed.x * dt, -fallSpeed_ * dt, speed.z * dt));
    // Landing ends the fall at once; the next edge is left from rest, not with the speed of the
    // old fall.
    if (grounded_) fallSpeed_ = 0;
    return grounded_;
}

ENG_REGISTER(CharacterController) {
    r.base<Collider>();
    r.field("height", &CharacterController::height);
    r.field("radius", &CharacterController::radius);
    r.field("slopeLimit", &CharacterController::slopeLimit);
    r.field("stepOffset", &CharacterController::stepOffset);
    r.field("skinWidth", &CharacterController::skinWidth);
    r.field("minMoveDistance", &CharacterController::minMoveDistance);
}

// ---- collide and slide --------------------------------------------------------------------------
namespace detail {

namespace {

// Each pass can turn the motion once; what is left after the fourth is dropped.
constexpr int kSlideIterations = 4;
constexpr float kCeiling = -0.2f;  // normals pointing further down than this are "above"
constexpr float kGround = 0.1f;    // normals pointing further up than this are "below"

// The defaults mean a sweep that reached its end untouched. The normal has unit length and points
// away from the surface.
struct SweepHit {
    bool hit = false;
    float fraction = 1;
    glm::vec3 point{0}, normal{0};
    Collider* collider = nullptr;
};

// What a controller may touch: solid, switched-on colliders not on its own object, on layers
// that collide with its own, and not told to ignore it.
struct ControllerFilter {
    const PhysicsImpl* impl;
    const ColliderSlot* self;
    const CharacterController* cc;

    // The coarse test, run before the exact collision work. A body's object can hold several
    // colliders, so it passes here as a whole, and collider() judges the one that was really
    // touched.
    bool object(const btCollisionObject* o) const {
        if (o == self->object.get()) return false;
        auto* info = static_cast<const ObjectInfo*>(o->getUserPointer());
        if (!info) return false;
        if (info->collider) return !info->collider->trigger && info->collider->col->alive();
        return info->body && info->body->hasMembers() && info->body->rb->alive();
    }
    // The fine test, applied once a hit has been traced to its collider. Layers and ignored pairs
    // are checked here because they belong to single colliders.
    bool collider(const Collider* c) const {
        if (!c || c == cc || !c->alive() || !c->isActiveAndEnabled()) return false;
        if (c->object() == cc->object()) return false;
        if (!impl->layersCollide(self->layer, c->object()->layer())) return false;
        return !impl->isIgnored(cc, c);
    }
};

// Keeps the nearest hit the filter accepts. Returning m_closestHitFraction unchanged rejects a hit
// without shortening the rest of the sweep, so what lies behind it can still be found.
struct SweepCb : btCollisionWorld::ConvexResultCallback {
    ControllerFilter f;
    glm::vec3 dir;
    SweepHit best;
    SweepCb(ControllerFilter filter, const glm::vec3& d) : f(filter), dir(d) {}
    bool needsCollision(btBroadphaseProxy* p) const override {
        return f.object(static_cast<const btCollisionObject*>(p->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = f.impl->colliderOf(r.m_hitCollisionObject, child);
        if (!f.collider(c)) return m_closestHitFraction;
        // Bullet may report the normal in the hit object's own space; it is then rotated into the
        // world, since every later test compares it with world up.
        glm::vec3 n =
            toGlm(normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal);
        float len = glm::length(n);
        if (len < 1e-6f) return m_closestHitFraction;
        n /= len;
        // Touching something we move away from does not block.
        if (glm::dot(n, dir) > 1e-4f) return m_closestHitFraction;
        if (r.m_hitFraction <= best.fraction) {
            // For convex sweeps Bullet gives m_hitPointLocal in world space despite its name, so
            // it is not transformed as the normal may be.
            best = {true, float(r.m_hitFraction), toGlm(r.m_hitPointLocal), n, c};
            m_closestHitFraction = r.m_hitFraction;
        }
        return m_closestHitFraction;
    }
};

// Finds the deepest overlap of the probe and the direction that leads out of it. depth starts at
// 0, so contacts that are near but not overlapping (positive distance) are ignored.
struct PenetrationCb : btCollisionWorld::ContactResultCallback {
    ControllerFilter f;
    const btCollisionObject* probe;
    float depth = 0;  // most negative distance
    glm::vec3 push{0};
    PenetrationCb(ControllerFilter filter, const btCollisionObject* p) : f(filter), probe(p) {}
    bool needsCollision(btBroadphaseProxy* p) const override {
        return f.object(static_cast<const btCollisionObject*>(p->m_clientObject));
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                             const btCollisionObjectWrapper* w1, int, int i1) override {
        // Bullet may hand over the pair in either order; the other object, its child index and the
        // sign of the normal all depend on it.
        bool probeIs0 = w0->getCollisionObject() == probe;
        const btCollisionObject* other = probeIs0 ? w1->getCollisionObject() : w0->getCollisionObject();
        if (!f.collider(f.impl->colliderOf(other, probeIs0 ? i1 : i0))) return 0;
        float d = cp.getDistance();
        if (d < depth) {
            depth = d;
            glm::vec3 n = toGlm(cp.m_normalWorldOnB);  // from body 1 toward body 0
            push = probeIs0 ? n : -n;
        }
        return 0;
    }
};

// Filters whole objects only; walkableBeyond checks the collider of the nearest hit itself.
struct GroundRayCb : btCollisionWorld::ClosestRayResultCallback {
    ControllerFilter f;
    GroundRayCb(ControllerFilter filter, const btVector3& a, const btVector3& b)
        : ClosestRayResultCallback(a, b), f(filter) {}
    bool needsCollision(btBroadphaseProxy* p) const override {
        return f.object(static_cast<const btCollisionObject*>(p->m_clientObject));
    }
};

// Up ends at its first touch too. Side slides along walls and slopes, and Down slides past
// everything that does not count as ground.
enum class Mode { Up, Side, Down, Land };  // Land: down, stopping at the first touch

// The fixed data of one move. It refers to the shape on moveController's stack and must not
// outlive that call. The position is passed in rather than kept here, so a step can be tried on a
// copy and dropped.
struct Mover {
    PhysicsImpl& impl;
    CharacterController* cc;
    ColliderSlot* self;
    btCapsuleShape& shape;
    ControllerFilter filter;
    float skin;
    float cosLimit;

    SweepHit sweep(const glm::vec3& from, const glm::vec3& to) const {
        glm::vec3 d = to - from;
        float len = glm::length(d);
        // A zero-length sweep gets a zero direction instead of a division by zero.
        SweepCb cb(filter, len > 0 ? d / len : glm::vec3(0));
        btTransform a(btQuaternion::getIdentity(), toBt(from)), b(btQuaternion::getIdentity(), toBt(to));
        impl.dynamics.convexSweepTest(&shape, a, b, cb, 0);
        return cb.best;
    }

    // A limit of 45 degrees needs n.y of at least 0.707. The 0.01 floor matters near 90 degrees,
    // where cosLimit is about 0 and a vertical wall would pass.
    bool walkable(const glm::vec3& n) const { return n.y > 0.01f && n.y >= cosLimit; }

    // Where on the capsule it touched. A normal that faces up touches the lower hemisphere, below
    // the capsule's centre: that is ground, however steep; the slope limit only decides whether
    // the body may walk up it (see slide). Sweeps report a wall's normal a few hundredths off
    // level, hence the margin.
    static CollisionFlags classify(const glm::vec3& n) {
        // An 80 degree slope has n.y of about 0.17 and still counts as Below; a wall reported with
        // n.y 0.05 counts as Sides.
        if (n.y < kCeiling) return CollisionFlags::Above;
        if (n.y > kGround) return CollisionFlags::Below;
        return CollisionFlags::Sides;
    }

    // Moves pos by delta, sliding along what it meets. firstHit: the first touch, if any.
    CollisionFlags slide(glm::vec3& pos, glm::vec3 delta, Mode mode, std::vector<ControllerColliderHit>* hits,
                         SweepHit* firstHit = nullptr) const {
        CollisionFlags flags = CollisionFlags::None;
        const glm::vec3 original = delta;
        for (int i = 0; i < kSlideIterations; ++i) {
            float len = glm::length(delta);
            if (len < 1e-5f) break;
            glm::vec3 dir = delta / len;
            SweepHit h = sweep(pos, pos + delta);
            if (!h.hit) {
                pos += delta;
                break;
            }
            float hitDist = h.fraction * len;
            // Stop short by the skin, measured along the normal.
            float back = skin / std::max(-glm::dot(dir, h.normal), 0.25f);
            // Head on with skin 0.08, a hit after 0.3 m allows 0.22 m. At a slant the gap along
            // the path grows, up to four times the skin because of the 0.25 floor. A capsule
            // already inside the gap stays put instead of moving backwards.
            float travel = std::max(0.0f, hitDist - back);
            pos += dir * travel;
            if (firstHit && !firstHit->hit) *firstHit = h;
            // The upward part of a step passes null: its touches are not reported.
            if (hits) {
                ControllerColliderHit rec;
                rec.controller = cc;
                rec.collider = h.collider;
                rec.rigidbody = h.collider->attachedRigidbody();
                rec.point = h.point;
                rec.normal = h.normal;
                rec.moveDirection = dir;
                rec.moveLength = travel;
                hits->push_back(rec);
            }
            CollisionFlags kind = classify(h.normal);
            flags = flags | kind;
            // Everything not travelled, including the part given up for the skin, is left to be
            // turned along the surface.
            glm::vec3 rest = delta - dir * travel;
            if (mode == Mode::Up || mode == Mode::Land) break;
            if (mode == Mode::Down) {
                if (kind == CollisionFlags::Below) break;  // standing, on any slope: sliding is the body's rule
                rest -= h.normal * glm::dot(rest, h.normal);
            } else if (!walkable(h.normal) && kind != CollisionFlags::Above) {
                // A wall or too steep a slope: slide along it horizontally, never up it.
                glm::vec3 nh(h.normal.x, 0, h.normal.z);
                float l = glm::length(nh);
                glm::vec3 plane = l > 1e-4f ? nh / l : h.normal;
                // Moving (1, 0, 0) into a wall with normal (-0.707, 0, 0.707) leaves (0.5, 0,
                // 0.5). With the full normal of a steep slope the rest would gain an upward part
                // and climb it.
                rest -= plane * glm::dot(rest, plane);
            } else {
                // On a walkable slope the full normal turns level motion uphill: (1, 0, 0) against
                // (-0.5, 0.866, 0) becomes (0.75, 0.433, 0). Ceilings are followed the same way.
                rest -= h.normal * glm::dot(rest, h.normal);
            }
            // Stop when nothing is left or the rest points back against the requested move; in a
            // corner the capsule would otherwise bounce between the walls.
            if (glm::dot(rest, original) <= 0) break;
            delta = rest;
        }
        return flags;
    }

    // An edge looks steep to a rounded capsule; what lies just beyond it tells a step from a slope.
    bool walkableBeyond(const SweepHit& h) const {
        glm::vec3 nh(h.normal.x, 0, h.normal.z);
        float l = glm::length(nh);
        glm::vec3 into = l > 1e-4f ? -nh / l : glm::vec3(0);
        // The ray starts 2 cm past the contact and 5 cm above it and ends 10 cm below it. On a
        // step it meets the flat top, on a steep slope the steep face again.
        glm::vec3 from = h.point + into * 0.02f + glm::vec3(0, 0.05f, 0);
        glm::vec3 to = from - glm::vec3(0, 0.15f, 0);
        GroundRayCb cb(filter, toBt(from), toBt(to));
        impl.dynamics.rayTest(toBt(from), toBt(to), cb);
        if (!cb.hasHit()) return false;
        Collider* c = impl.colliderOf(cb.m_collisionObject, -1);
        if (!filter.collider(c)) return false;
        return walkable(glm::normalize(toGlm(cb.m_hitNormalWorld)));
    }

    glm::vec3 depenetrate(glm::vec3 pos) const {
        for (int i = 0; i < 4; ++i) {
            // contactTest works from where the object stands, so the real collision object is
            // moved to each position tried.
            self->object->setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(pos)));
            PenetrationCb cb(filter, self->object.get());
            impl.dynamics.contactTest(self->object.get(), cb);
            if (cb.depth > -1e-4f) break;
            // Only the deepest overlap is resolved in a round, hence up to four rounds. A depth of
            // -0.05 moves it 0.0501, the extra bit leaving it just clear.
            pos += cb.push * (-cb.depth + 1e-4f);
        }
        return pos;
    }
};

}  // namespace

CollisionFlags PhysicsImpl::moveController(CharacterController* cc, const glm::vec3& motion,
                                           std::vector<ControllerColliderHit>& hits) {
    sync(false);  // the scene as it is now; a moved transform has teleported the controller
    ColliderSlot* self = cc->slot_;
    if (!self || !self->object) return CollisionFlags::None;
    float r = cc->worldRadius();
    float half = cc->worldHeight() * 0.5f - r;
    // Bullet wants the distance between the cap centres, not the full height: height 2 and radius
    // 0.5 give 1.
    btCapsuleShape shape(r, 2 * half);
    // The gap is at most half the radius, so a thin capsule of radius 0.1 uses 0.05 instead of the
    // default 0.08.
    float skin = std::clamp(cc->skinWidth, 0.0001f, r * 0.5f);
    float cosLimit = std::cos(glm::radians(std::clamp(cc->slopeLimit, 0.0f, 90.0f)));
    Mover m{*this, cc, self, shape, ControllerFilter{this, self, cc}, skin, cosLimit};

    // Taken before depenetrate, so the push out of overlaps is part of the displacement written at
    // the end.
    const glm::vec3 start = cc->worldCenter();
    glm::vec3 pos = m.depenetrate(start);
    const glm::vec3 up(0, 1, 0);
    glm::vec3 vertical(0, motion.y, 0), horizontal(motion.x, 0, motion.z);
    float stepOffset = std::max(0.0f, cc->stepOffset);
    CollisionFlags flags = CollisionFlags::None;
    bool done = false;

    // With ground under it and a move along the ground: up by the step offset, across, down.
    if (cc->isGrounded() && stepOffset > 0 && glm::length(horizontal) > 1e-6f && motion.y <= 1e-6f) {
        std::vector<ControllerColliderHit>& stepHits = this->stepHits;
        // A list of its own, so that the hits of a rejected step vanish with it.
        stepHits.clear();
        glm::vec3 p = pos;
        m.slide(p, up * stepOffset, Mode::Up, nullptr);
        // Less than stepOffset under a low ceiling; the way down must match the real lift.
        float lifted = p.y - pos.y;
        CollisionFlags side = m.slide(p, horizontal, Mode::Side, &stepHits);
        float drop = lifted + std::max(0.0f, -motion.y);
        SweepHit ground;
        glm::vec3 q = p;
        // Reaches one skin further than the drop, because a resting capsule hovers that far above
        // its floor.
        CollisionFlags down = m.slide(q, -up * (drop + skin), Mode::Land, &stepHits, &ground);
        // The floor's estimated height before the move: the capsule's lowest point less the skin.
        float floorBefore = pos.y - half - r - skin;
        bool accept;
        if (!ground.hit) {
            // The missed sweep has moved q down by the extra skin too; only the lift and the
            // requested fall are applied.
            q = p - up * drop;  // nothing below within reach: it walked off an edge
            accept = true;
        } else {
            // With a step offset of 0.3, a contact up to 0.31 above the old floor is low enough.
            bool low = ground.point.y - floorBefore <= stepOffset + 0.01f;
            accept = low && (m.walkable(ground.normal) || m.walkableBeyond(ground));
            // An edge can have a normal so level that it is classed as Sides; the flag is forced
            // so the controller stays grounded on it.
            if (accept) down = down | CollisionFlags::Below;
        }
        if (accept) {
            pos = q;
            flags = side | down;
            hits.swap(stepHits);  // both keep their storage
            done = true;
        }
    }
    if (!done) {
        // Also reached after a rejected step: pos was not touched by it, so the plain move starts
        // from the same place.
        flags = m.slide(pos, horizontal, Mode::Side, &hits);
        if (motion.y > 0)
            flags = flags | m.slide(pos, vertical, Mode::Up, &hits);
        else if (motion.y < 0)
            flags = flags | m.slide(pos, vertical, Mode::Down, &hits);
    }

    Transform* t = cc->transform();
    // Applied as a difference, because the capsule's centre may lie away from the transform's own
    // position.
    t->setPosition(t->position() + (pos - start));
    placeOwnObject(self);
    return flags;
}

}  // namespace detail
}  // namespace eng
