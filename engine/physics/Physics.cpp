/*
 * Answers ray, sphere sweep and overlap queries against the Bullet world and changes its collision
 * and gravity settings. A public call fetches the current world's implementation, checks its
 * arguments, and hands a segment or sphere to PhysicsImpl, which brings moved transforms up to
 * date and runs Bullet with a callback that filters colliders and collects hits. Raw hits carry a
 * fraction of the cast, turned into metres on the way out. Results gather in vectors owned by
 * PhysicsImpl that the next query of that kind overwrites, so the public functions copy what they
 * return. Bad arguments are logged and give an empty result.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsInternal.h"

namespace eng {

using detail::toBt;
using detail::toGlm;

namespace detail {

namespace {

// Which objects and colliders a query may report.
struct QueryFilter {
    // Filtering has two stages: object() is a cheap test on a whole Bullet object before any shape
    // is tested, and collider() decides on the exact collider once a hit has named it.
    const PhysicsImpl* impl;
    std::uint32_t mask;
    bool triggers;

    bool object(const btCollisionObject* o) const {
        auto* info = static_cast<const ObjectInfo*>(o->getUserPointer());
        if (!info) return false;
        // An object made from a lone collider can be judged here by its trigger flag and layer.
        // With mask 0b1000 only layer 3 passes, since (mask >> 3) & 1 is 1.
        if (info->collider) {
            const Collider* c = info->collider->col;
            return c->alive() && (triggers || !info->collider->trigger) && ((mask >> info->collider->layer) & 1u);
        }
        // A body may carry colliders on several layers, so the mask is not applied here;
        // collider() does that for the child that was hit.
        return info->body && info->body->rb->alive() && info->body->hasMembers();
    }
    bool collider(const Collider* c) const {
        if (!c || !c->alive() || !c->isActiveAndEnabled()) return false;
        // Takes the layer from the scene object as it is now, while object() uses the one stored
        // in the slot. The trigger flag does come from the slot, and a collider without a slot
        // passes that test.
        if (!((mask >> c->object()->layer()) & 1u)) return false;
        const ColliderSlot* s = PhysicsImpl::slotOf(c);
        return triggers || !s || !s->trigger;
    }
};

// Where a segment from a to b (in the box's frame) enters a box of half-extents h: the fraction
// along it and the face's normal. Misses, and segments starting inside, give false.
bool segmentEntersBox(const btVector3& a, const btVector3& b, const btVector3& h, float& fraction, btVector3& normal) {
    // Slab test: per axis the segment lies between the two face planes from t0 to t1, and it is in
    // the box where all three spans overlap. With a = (-3,0,0), b = (1,0,0) and h = 1, x gives 0.5
    // to 1, so it enters at 0.5 with normal (-1,0,0).
    btVector3 d = b - a;
    float enter = -1, exit = 1;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        // A segment parallel to this pair of faces would divide by zero. It either lies outside
        // the slab, a sure miss, or the axis puts no limit on it.
        if (std::abs(d[i]) < 1e-12f) {
            if (a[i] < -h[i] || a[i] > h[i]) return false;
            continue;
        }
        float t0 = (-h[i] - a[i]) / d[i], t1 = (h[i] - a[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > enter) {
            enter = t0;
            axis = i;
        }
        exit = std::min(exit, t1);
        if (enter > exit) return false;
    }
    // A negative enter means the start is already past the entry face, so the segment starts
    // inside or the box lies behind it.
    if (axis < 0 || enter < 0 || enter > 1) return false;
    normal = btVector3(0, 0, 0);
    // The entry face looks against the direction of travel: moving toward +x meets the -x face.
    normal[axis] = d[axis] > 0 ? -1 : 1;
    fraction = enter;
    return true;
}

// Hits sorted by nothing yet: all of them, or only the nearest (then hits holds at most one).
struct RayCallback : btCollisionWorld::RayResultCallback {
    QueryFilter f;
    glm::vec3 origin;
    btVector3 from, to;
    bool closestOnly;
    std::vector<RawHit>& hits;

    RayCallback(QueryFilter q, const glm::vec3& a, const glm::vec3& b, bool closest, std::vector<RawHit>& out)
        : f(q), origin(a), from(toBt(a)), to(toBt(b)), closestOnly(closest), hits(out) {
        hits.clear();
    }
    // Overriding this replaces Bullet's own group and mask test, so the query's filter alone
    // decides. It is const in Bullet, hence the const_cast for recording a box hit from inside it.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!f.object(o)) return false;
        // A box is met in closed form here: Bullet's general convex cast is many times slower.
        const btCollisionShape* shape = o->getCollisionShape();
        // Only an object whose whole shape is one box takes the shortcut. Boxes within a compound
        // go on to Bullet and come back through addSingleResult with their child index.
        if (shape->getShapeType() != BOX_SHAPE_PROXYTYPE) return true;
        const btTransform& pose = o->getWorldTransform();
        float fraction;
        btVector3 normal;
        if (segmentEntersBox(pose.invXform(from), pose.invXform(to),
                             static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(), fraction, normal) &&
            fraction < m_closestHitFraction)
            const_cast<RayCallback*>(this)->add(o, -1, fraction, pose.getBasis() * normal);
        // The box is settled, hit or miss; returning true would have Bullet cast against it again
        // and report it twice.
        return false;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // For compound shapes Bullet puts the child's index in m_triangleIndex; colliderOf uses it
        // to find the collider behind that child. -1 means no child was given.
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        add(r.m_collisionObject, child, r.m_hitFraction, n);
        // Bullet goes on looking for hits nearer than this value. When all hits are wanted add()
        // leaves it at 1, so farther ones keep coming in.
        return m_closestHitFraction;
    }
    void add(const btCollisionObject* o, int child, float fraction, const btVector3& n) {
        Collider* c = f.impl->colliderOf(o, child);
        // A collider that contains the ray's origin is not reported. Returning before
        // m_closestHitFraction is lowered matters: a rejected collider must not hide an accepted
        // one behind it. The point stays zero here and is filled in by rayCast.
        if (!f.collider(c) || f.impl->containsPoint(c, origin)) return;
        RawHit h{c, fraction, glm::vec3(0), toGlm(n)};
        if (!closestOnly) {
            hits.push_back(h);
            return;
        }
        if (hits.empty())
            hits.push_back(h);
        else
            hits.front() = h;
        m_closestHitFraction = fraction;
        m_collisionObject = o;
    }
};

// Collects what a moving sphere meets. Colliders in exclude, those touched at the start, are
// skipped without shortening the sweep, so they cannot mask what lies beyond them.
struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    QueryFilter f;
    const std::vector<Collider*>* exclude;
    bool closestOnly;
    std::vector<RawHit>& hits;

    SweepCallback(QueryFilter q, const std::vector<Collider*>* ex, bool closest, std::vector<RawHit>& out)
        : f(q), exclude(ex), closestOnly(closest), hits(out) {
        hits.clear();
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return f.object(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = f.impl->colliderOf(r.m_hitCollisionObject, child);
        if (!f.collider(c) || (exclude && std::find(exclude->begin(), exclude->end(), c) != exclude->end()))
            return m_closestHitFraction;
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Hits are appended even when only the closest is wanted: the shrinking fraction keeps
        // farther ones out, and sphereSweep sorts and trims the list afterwards.
        hits.push_back({c, float(r.m_hitFraction), toGlm(r.m_hitPointLocal), toGlm(n)});
        if (closestOnly) m_closestHitFraction = r.m_hitFraction;
        return m_closestHitFraction;
    }
};

// Gathers the distinct colliders touching a probe object. One pair can produce several contact
// points, so a collider is looked up in found before it is added.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    QueryFilter f;
    const btCollisionObject* probe;
    std::vector<Collider*>& found;

    OverlapCallback(QueryFilter q, const btCollisionObject* p, std::vector<Collider*>& out)
        : f(q), probe(p), found(out) {
        found.clear();
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return f.object(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // A positive distance is a gap: the shapes are near each other but do not touch.
        if (cp.getDistance() > 0) return 0;
        // Bullet may pass the probe as either side of the pair, so the other object and its child
        // index have to be picked from the matching side.
        bool probeIs0 = w0->getCollisionObject() == probe;
        const btCollisionObject* other = probeIs0 ? w1->getCollisionObject() : w0->getCollisionObject();
        Collider* c = f.impl->colliderOf(other, probeIs0 ? index1 : index0);
        if (f.collider(c) && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
        return 0;
    }
};

// Nearest first, one per collider.
void nearestPerCollider(std::vector<RawHit>& hits) {
    // Sorting has to come first, so that the entry kept for a collider is its nearest. A at 0.6, B
    // at 0.2 and A at 0.3 become B 0.2, A 0.3.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RawHit& a, const RawHit& b) { return a.fraction < b.fraction; });
    // In place: a cast meets few colliders, so looking back over the kept ones is cheap.
    auto kept = hits.begin();
    for (auto it = hits.begin(); it != hits.end(); ++it)
        if (std::none_of(hits.begin(), kept, [&](const RawHit& k) { return k.collider == it->collider; }))
            *kept++ = *it;
    hits.erase(kept, hits.end());
}

}  // namespace

const std::vector<RawHit>& PhysicsImpl::rayCast(const glm::vec3& from, const glm::vec3& to, std::uint32_t mask,
                                                bool triggers, bool closestOnly) {
    // Moved transforms are taken over before the test. The returned list is rayHits itself, which
    // the next ray cast clears. The caller must pass two different points, as a zero-length
    // direction cannot be normalized below.
    sync(false);
    RayCallback cb({this, mask, triggers}, from, to, closestOnly, rayHits);
    dynamics.rayTest(toBt(from), toBt(to), cb);
    if (!closestOnly) nearestPerCollider(rayHits);
    glm::vec3 dir = to - from;
    for (auto& h : rayHits) {
        // The callback gave only fractions: on a 10 m ray, 0.25 puts the point 2.5 m from the
        // start.
        h.point = from + dir * h.fraction;
        float len = glm::length(h.normal);
        h.normal = len > 0 ? h.normal / len : -glm::normalize(dir);
        if (glm::dot(h.normal, dir) > 0) h.normal = -h.normal;  // a back face: report it facing the ray
    }
    return rayHits;
}

const std::vector<Collider*>& PhysicsImpl::overlapSphere(const glm::vec3& c, float r, std::uint32_t mask,
                                                         bool triggers) {
    sync(false);
    // The floor of 0.1 mm keeps a radius of 0 usable as a point-like probe. The probe lives on the
    // stack and is not added to the world; contactTest takes it as an argument.
    btSphereShape sphere(std::max(r, 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(c)));
    OverlapCallback cb({this, mask, triggers}, &probe, overlapHits);
    dynamics.contactTest(&probe, cb);
    // A surface mesh around the centre does not touch a sphere inside it; solids do.
    return overlapHits;
}

const std::vector<RawHit>& PhysicsImpl::sphereSweep(const glm::vec3& from, const glm::vec3& to, float radius,
                                                    std::uint32_t mask, bool triggers, bool closestOnly) {
    // Finds what the sphere touches before it moves, to be left out of the sweep. This call also
    // syncs the transforms, so there is no sync here. start refers to overlapHits, so no other
    // overlap may run until the sweep is done.
    const std::vector<Collider*>& start = overlapSphere(from, radius, mask, triggers);
    btSphereShape sphere(std::max(radius, 1e-4f));
    SweepCallback cb({this, mask, triggers}, &start, closestOnly, sweepHits);
    btTransform a(btQuaternion::getIdentity(), toBt(from)), b(btQuaternion::getIdentity(), toBt(to));
    dynamics.convexSweepTest(&sphere, a, b, cb, 0);
    nearestPerCollider(sweepHits);
    if (closestOnly && sweepHits.size() > 1) sweepHits.resize(1);
    for (auto& h : sweepHits) {
        float len = glm::length(h.normal);
        // A normal of zero length is replaced by one pointing back along the sweep, so callers get
        // a unit vector.
        h.normal = len > 0 ? h.normal / len : -glm::normalize(to - from);
    }
    return sweepHits;
}

}  // namespace detail

// ---- RaycastHit ---------------------------------------------------------------------------------
namespace {
// tag() returns a reference, so the answer for a hit without a collider needs a string that
// outlives the call.
const std::string kNoTag;

// The gate for queries and for most changes. No world gives null quietly; a call made while the
// world steps gives null with an error, since syncing or re-inserting objects in mid-step would
// disturb Bullet's work.
detail::PhysicsImpl* currentImpl() {
    World* w = World::currentOrNull();
    if (!w) return nullptr;
    detail::PhysicsImpl& impl = w->system<PhysicsWorld>().impl();
    if (impl.stepping) {
        Log::Error("a physics query cannot run while the physics world steps");
        return nullptr;
    }
    return &impl;
}

bool useTriggers(const detail::PhysicsImpl& impl, QueryTriggerInteraction q) {
    // A choice made in the call wins over the world-wide setting; a value other than UseGlobal and
    // Collide leaves triggers out.
    if (q == QueryTriggerInteraction::UseGlobal) return impl.queriesHitTriggers;
    return q == QueryTriggerInteraction::Collide;
}

// Checks a cast's arguments; a bad one is a warning and no hit.
bool castArgs(const char* what, const glm::vec3& origin, const glm::vec3& direction, float maxDistance, glm::vec3& unit,
              float& length) {
    // NaN needs its own test, because it would slip through the comparison with 0 further down.
    // Infinity is accepted as a distance and cut to kMaxCastDistance below.
    if (!detail::finite(origin) || !detail::finite(direction) || std::isnan(maxDistance)) {
        Log::Warn("Physics.", what, ": origin, direction and distance must be finite numbers; no hit");
        return false;
    }
    float len = glm::length(direction);
    if (len < 1e-12f) {
        Log::Warn("Physics.", what, ": the direction is zero; no hit");
        return false;
    }
    if (maxDistance < 0) {
        Log::Warn("Physics.", what, ": negative distance ", maxDistance, "; no hit");
        return false;
    }
    // The direction's length does not scale the cast: (0,0,5) with a maxDistance of 10 reaches 10
    // m, not 50. unit and length are written only on success, so callers must check the result
    // first.
    unit = direction / len;
    length = std::min(maxDistance, detail::kMaxCastDistance);
    return true;
}

RaycastHit toHit(const detail::RawHit& h, float length) {
    RaycastHit out;
    out.collider = h.collider;
    out.point = h.point;
    out.normal = h.normal;
    // length must be the clamped one the segment was built with, since the fraction is relative to
    // it: 0.25 of 40 m is 10 m.
    out.distance = h.fraction * length;
    return out;
}
}  // namespace

SceneObject* RaycastHit::object() const { return collider ? collider->object() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }
Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
const std::string& RaycastHit::tag() const {
    return collider && collider->object() ? collider->object()->tag() : kNoTag;
}

namespace Physics {

// One body for both public overloads, which differ only in the container and string type of the
// names. An empty mask matches no layer, so a query using it finds nothing.
template <class Names>
static std::uint32_t layerMaskOf(const Names& layerNames) {
    World* w = World::currentOrNull();
    if (!w) {
        Log::Warn("Physics.LayerMask: no world; empty mask");
        return 0;
    }
    return w->project().layerMask(layerNames);
}
std::uint32_t LayerMask(const std::vector<std::string>& layerNames) { return layerMaskOf(layerNames); }
std::uint32_t LayerMask(std::initializer_list<std::string_view> layerNames) { return layerMaskOf(layerNames); }

bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, std::uint32_t layerMask,
             QueryTriggerInteraction triggers) {
    RaycastHit h;
    return Raycast(origin, direction, h, maxDistance, layerMask, triggers);
}

bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
             std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    // Reset before any check, so a miss or a bad argument does not leave an earlier hit in the
    // caller's variable.
    hit = RaycastHit{};
    detail::PhysicsImpl* impl = currentImpl();
    glm::vec3 unit;
    float len;
    // The order matters: unit and len are unset until castArgs succeeds. A distance of 0 is a
    // quiet miss, which also keeps a zero-length segment out of rayCast.
    if (!impl || !castArgs("Raycast", origin, direction, maxDistance, unit, len) || len == 0) return false;
    const auto& hits = impl->rayCast(origin, origin + unit * len, layerMask, useTriggers(*impl, triggers), true);
    if (hits.empty()) return false;
    hit = toHit(hits.front(), len);
    return true;
}

std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                   std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> out;
    detail::PhysicsImpl* impl = currentImpl();
    glm::vec3 unit;
    float len;
    if (!impl || !castArgs("RaycastAll", origin, direction, maxDistance, unit, len) || len == 0) return out;
    // The loop reads the shared hit list directly and copies each entry, so the returned vector
    // stays valid after later queries.
    for (const auto& h : impl->rayCast(origin, origin + unit * len, layerMask, useTriggers(*impl, triggers), false))
        out.push_back(toHit(h, len));
    return out;
}

bool Linecast(const glm::vec3& start, const glm::vec3& end, std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    RaycastHit h;
    return Linecast(start, end, h, layerMask, triggers);
}

bool Linecast(const glm::vec3& start, const glm::vec3& end, RaycastHit& hit, std::uint32_t layerMask,
              QueryTriggerInteraction triggers) {
    hit = RaycastHit{};
    // Checked here as well as in Raycast, so that the warning names the function the caller used.
    if (!detail::finite(start) || !detail::finite(end)) {
        Log::Warn("Physics.Linecast: start and end must be finite numbers; no hit");
        return false;
    }
    float len = glm::length(end - start);
    if (len < 1e-9f) return false;  // a line of no length crosses nothing
    // The unnormalized difference will do as a direction, since castArgs normalizes it. The length
    // limit above is larger than the one castArgs uses for a zero direction, so a short line
    // cannot set off that warning.
    return Raycast(start, end - start, hit, len, layerMask, triggers);
}

std::vector<RaycastHit> LinecastAll(const glm::vec3& start, const glm::vec3& end, std::uint32_t layerMask,
                                    QueryTriggerInteraction triggers) {
    if (!detail::finite(start) || !detail::finite(end)) {
        Log::Warn("Physics.LinecastAll: start and end must be finite numbers; no hit");
        return {};
    }
    float len = glm::length(end - start);
    if (len < 1e-9f) return {};
    return RaycastAll(start, end - start, len, layerMask, triggers);
}

namespace {
// The checks of a sphere cast; false (warned) when they fail.
detail::PhysicsImpl* sphereCastArgs(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                    float maxDistance, glm::vec3& unit, float& len) {
    // Shared by SphereCast and SphereCastAll; a non-null result also means unit and len are set
    // and len is above 0.
    detail::PhysicsImpl* impl = currentImpl();
    if (!impl || !castArgs("SphereCast", origin, direction, maxDistance, unit, len) || len == 0) return nullptr;
    // Written as !(radius >= 0) so that NaN fails along with negative numbers; isfinite then stops
    // infinity.
    if (!(radius >= 0) || !std::isfinite(radius)) {
        Log::Warn("Physics.SphereCast: radius ", radius, " must be a finite number >= 0; no hit");
        return nullptr;
    }
    return impl;
}
}  // namespace

bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    hit = RaycastHit{};
    glm::vec3 unit;
    float len;
    detail::PhysicsImpl* impl = sphereCastArgs(origin, radius, direction, maxDistance, unit, len);
    if (!impl) return false;
    const auto& hits =
        impl->sphereSweep(origin, origin + unit * len, radius, layerMask, useTriggers(*impl, triggers), true);
    if (hits.empty()) return false;
    // The distance is how far the sphere's centre travelled, not how far the contact point is: a
    // sphere of radius 0.5 sent straight at a wall 10 m away reports about 9.5.
    hit = toHit(hits.front(), len);
    return true;
}

std::vector<RaycastHit> SphereCastAll(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                      float maxDistance, std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> out;
    glm::vec3 unit;
    float len;
    detail::PhysicsImpl* impl = sphereCastArgs(origin, radius, direction, maxDistance, unit, len);
    if (!impl) return out;
    // Colliders touching the sphere at its origin are missing from the result; OverlapSphere finds
    // those.
    for (const auto& h :
         impl->sphereSweep(origin, origin + unit * len, radius, layerMask, useTriggers(*impl, triggers), false))
        out.push_back(toHit(h, len));
    return out;
}

namespace {
// What touches the sphere (storage of the physics world's, valid until the next overlap), or
// null when the arguments cannot mean anything (warned).
const std::vector<Collider*>* overlap(const glm::vec3& center, float radius, std::uint32_t layerMask,
                                      QueryTriggerInteraction triggers) {
    detail::PhysicsImpl* impl = currentImpl();
    if (!impl) return nullptr;
    if (!detail::finite(center) || !(radius >= 0) || !std::isfinite(radius)) {
        Log::Warn("Physics.OverlapSphere: centre and radius must be finite, radius >= 0; nothing found");
        return nullptr;
    }
    return &impl->overlapSphere(center, radius, layerMask, useTriggers(*impl, triggers));
}
}  // namespace

std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, std::uint32_t layerMask,
                                     QueryTriggerInteraction triggers) {
    const std::vector<Collider*>* found = overlap(center, radius, layerMask, triggers);
    // Copies the shared list, so the caller may keep it across later queries.
    return found ? *found : std::vector<Collider*>{};
}

bool CheckSphere(const glm::vec3& center, float radius, std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    const std::vector<Collider*>* found = overlap(center, radius, layerMask, triggers);
    // Tests the shared list in place and so avoids the copy OverlapSphere makes. Rejected
    // arguments count as nothing touched.
    return found && !found->empty();
}

void IgnoreCollision(Collider* a, Collider* b, bool ignore) {
    detail::PhysicsImpl* impl = currentImpl();
    if (!impl || !a || !b || a == b || !a->alive() || !b->alive()) {
        // With no usable world this stays quiet, as the warning is about the colliders alone.
        if (impl) Log::Warn("Physics.IgnoreCollision: needs two different live colliders; nothing changed");
        return;
    }
    bool was = impl->isIgnored(a, b);
    if (was == ignore) return;
    if (ignore) {
        // The list has to change before the refresh calls below, because Bullet asks the filter
        // again when an object is re-inserted. Events go out last, once the list and both
        // colliders agree.
        impl->ignored.emplace_back(a, b);
        impl->dropPairsOf(a, b);
    } else {
        impl->ignored.erase(std::remove_if(impl->ignored.begin(), impl->ignored.end(),
                                           [&](const auto& p) {
                                               // Pairs are stored in the order they were given, so
                                               // both orders must match for (b, a) to undo (a, b).
                                               return (p.first.get() == a && p.second.get() == b) ||
                                                      (p.first.get() == b && p.second.get() == a);
                                           }),
                            impl->ignored.end());
    }
    impl->refresh(a);
    impl->refresh(b);
    impl->deliverEvents();
}

bool GetIgnoreCollision(const Collider* a, const Collider* b) {
    World* w = World::currentOrNull();
    // Only reads the list, so it skips currentImpl and also answers while the world steps.
    if (!w || !a || !b) return false;
    return w->system<PhysicsWorld>().impl().isIgnored(a, b);
}

void IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    detail::PhysicsImpl* impl = currentImpl();
    if (!impl) return;
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) {
        Log::Warn("Physics.IgnoreLayerCollision: layers are 0..31, not ", layerA, " and ", layerB, "; nothing changed");
        return;
    }
    for (auto [x, y] : {std::pair{layerA, layerB}, std::pair{layerB, layerA}}) {
        // Two bit tables per layer: the mask says that a pair has an override, the other holds its
        // value. Ignoring 3 and 5 sets mask bit 5 and clears collide bit 5 in row 3, and likewise
        // bit 3 in row 5. Passing false does not remove the override; it records an explicit
        // "collide". Both rows are written so that a lookup gives the same answer in either order.
        impl->layerOverrideMask[x] |= 1u << y;
        if (ignore)
            impl->layerOverrideCollide[x] &= ~(1u << y);
        else
            impl->layerOverrideCollide[x] |= 1u << y;
    }
    // Pairs already touching are dropped by the filter at the next step (Bullet asks again only
    // for re-inserted objects), so re-insert what lives on these layers.
    for (auto* s : impl->colliders)
        if (s->layer == layerA || s->layer == layerB) impl->refresh(s->col);
}

bool GetIgnoreLayerCollision(int layerA, int layerB) {
    World* w = World::currentOrNull();
    if (!w) return false;
    return !w->system<PhysicsWorld>().impl().layersCollide(layerA, layerB);
}

glm::vec3 gravity() {
    World* w = World::currentOrNull();
    // Without a world the answer is a fixed downward pull of 9.81.
    return w ? w->system<PhysicsWorld>().impl().gravity : glm::vec3(0, -9.81f, 0);
}

void setGravity(const glm::vec3& g) {
    detail::PhysicsImpl* impl = currentImpl();
    if (!impl) return;
    if (!detail::finite(g)) {
        Log::Warn("Physics.setGravity: not a finite vector; unchanged");
        return;
    }
    impl->gravity = g;
    impl->dynamics.setGravity(toBt(g));
    // Bullet's world setter passes gravity on only to bodies that are awake. This loop reaches the
    // sleeping ones too and wakes them, or a resting crate would stay put after gravity turned
    // sideways.
    for (auto* b : impl->bodies)
        if (b->useGravity && !b->isKinematic) {
            b->body->setGravity(toBt(g));
            b->body->activate(true);
        }
}

bool queriesHitTriggers() {
    World* w = World::currentOrNull();
    return w && w->system<PhysicsWorld>().impl().queriesHitTriggers;
}

void setQueriesHitTriggers(bool on) {
    // Affects later queries that leave the choice at UseGlobal; without a world the call does
    // nothing.
    if (World* w = World::currentOrNull()) w->system<PhysicsWorld>().impl().queriesHitTriggers = on;
}

void SyncTransforms() {
    // Passing true also takes over changed collider settings, which the queries' own sync(false)
    // leaves for the next step.
    if (detail::PhysicsImpl* impl = currentImpl()) impl->sync(true);
}

}  // namespace Physics
}  // namespace eng
