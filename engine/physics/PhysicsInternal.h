// Inside the physics module only: the state behind the physics world. The Bullet objects behind
// colliders and bodies are in PhysicsSync.h, behind joints in PhysicsJoints.h, the contact
// records in PhysicsContacts.h and the shapes in PhysicsShapes.h.
// Game code never includes this header.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Joints.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsContacts.h"
#include "engine/physics/PhysicsJoints.h"
#include "engine/physics/PhysicsShapes.h"
#include "engine/physics/PhysicsSync.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace eng::detail {

inline btVector3 toBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline glm::vec3 toGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::quat toGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform toBt(const glm::vec3& p, const glm::quat& q) { return btTransform(toBt(q), toBt(p)); }
inline bool finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Our hinge angle is the body's turn about its axis (right hand), as Bullet measures it with
// the frames we build; kept as a factor so limits, motor and angle() agree in one place.
constexpr float kHingeSign = 1.0f;

// Longest cast: an "infinite" ray stops here, metres.
constexpr float kMaxCastDistance = 10000.0f;

template <class T>
void eraseValue(std::vector<T>& v, const T& x) {
    v.erase(std::remove(v.begin(), v.end(), x), v.end());
}

// A component as messages name it.
inline std::string pathOf(const Component* c) {
    return c->object() ? c->object()->path() + "/" + c->typeName() : c->typeName();
}

class PhysicsImpl;

// A Bullet hit turned into our terms, before filtering.
struct RawHit {
    Collider* collider = nullptr;
    float fraction = 0;
    glm::vec3 point{0}, normal{0};
};

class PhysicsImpl {
public:
    explicit PhysicsImpl(World& w);
    ~PhysicsImpl();

    World& world;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &config};
    std::unique_ptr<btOverlapFilterCallback> filter;

    std::vector<ColliderSlot*> colliders;  // registration order
    std::vector<BodySlot*> bodies;
    std::vector<JointSlot*> joints;
    std::vector<PairState> pairs;  // touching now, in the order they began
    EventQueue events;
    // Storage of collectContacts and deliverEvents, kept between steps.
    std::vector<PairContacts> touching;  // the first touchingCount are this step's
    size_t touchingCount = 0;
    PairIndex touchingIndex, pairIndex;
    std::vector<PairState> previousPairs;
    ContactEvent delivered;
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> ignored;
    std::array<std::uint32_t, 32> layerOverrideMask{}, layerOverrideCollide{};
    glm::vec3 gravity{0, -9.81f, 0};
    bool queriesHitTriggers = false;
    bool stepping = false;
    bool delivering = false;
    bool holdEvents = false;  // inside physicsStep: callbacks wait for physicsCallbacks
    unsigned long long bodiesEpoch = 1;
    long long stepCount = 0;
    // What a partial sync looks at (see sync); cleared by a full one.
    std::vector<ColliderSlot*> freshColliders, touchedColliders;
    std::vector<BodySlot*> freshBodies, touchedBodies;
    std::vector<Transform*> moved;                                  // reused storage for the world's list
    std::vector<std::pair<unsigned long long, BodySlot*>> written;  // writeBack's, by depth, reused
    std::vector<RawHit> rayHits;                                    // the last ray's
    std::vector<RawHit> sweepHits;                                  // the last sweep's
    std::vector<Collider*> overlapHits;                             // the last overlap's
    std::vector<ControllerColliderHit> stepHits;                    // a controller move's, while it tries a step

    // ---- registration (from component hooks) ----
    void addCollider(Collider* c);
    // notify: exits for what it touched are delivered (false from a destructor, where the
    // object's transform may be gone already).
    void removeCollider(Collider* c, bool notify = true);
    void addBody(Rigidbody* rb);
    // live: not from a destructor (then the object's transform may be gone already).
    void removeBody(Rigidbody* rb, bool live = true);
    void addJoint(Joint* j);
    void removeJoint(Joint* j);
    void forget(const Collider* c);

    // ---- keeping Bullet in step with the scene ----
    // full: every slot, settings (sizes, flags, masses) too; otherwise only what changed since
    // the last sync (for queries and moves): moved transforms, changed layers, slots to rebuild,
    // and slots registered since the last full sync.
    void sync(bool full = true);
    // Onto the list of what the next partial sync looks at.
    void touch(ColliderSlot* s);
    void touch(BodySlot* b);
    void markMembersDirty(BodySlot* b);
    void step(float dt);
    void collectContacts();
    void deliverEvents();

    // ---- helpers ----
    bool layersCollide(int a, int b) const;
    bool isIgnored(const Collider* a, const Collider* b) const;
    bool pairAllowed(const ObjectInfo& a, const ObjectInfo& b) const;
    Collider* colliderOf(const btCollisionObject* o, int childIndex) const;
    static Rigidbody* findBody(const Collider* c);
    void refresh(btCollisionObject* o);  // re-insert after a filter-relevant change
    void refresh(Collider* c);           // its own object or its body's
    static btRigidBody* bulletBody(Rigidbody* rb);
    static glm::vec3 velocityOf(const Collider* c, bool preStep);
    static bool asleep(const Collider* c);
    static Rigidbody* bodyOf(const Collider* c);  // cached while registered
    static ColliderSlot* slotOf(const Collider* c) { return c->slot_; }
    static JointSlot* slotOf(const Joint* j) { return j->slot_; }
    void dropPairsOf(const Collider* c, const Collider* other = nullptr);
    bool containsPoint(const Collider* c, const glm::vec3& p) const;
    // p on the inner side of every triangle of a closed convex mesh.
    static bool pointInsideConvex(const WorldTriangles& t, const glm::vec3& p);

    // Queries; hits sorted by fraction, one per collider. What they return is valid until the
    // next query of the same kind (storage kept between calls).
    const std::vector<RawHit>& rayCast(const glm::vec3& from, const glm::vec3& to, std::uint32_t mask, bool triggers,
                                       bool closestOnly);
    const std::vector<RawHit>& sphereSweep(const glm::vec3& from, const glm::vec3& to, float radius, std::uint32_t mask,
                                           bool triggers, bool closestOnly);
    const std::vector<Collider*>& overlapSphere(const glm::vec3& c, float r, std::uint32_t mask, bool triggers);

    // The character controller's moves.
    CollisionFlags moveController(CharacterController* cc, const glm::vec3& motion,
                                  std::vector<ControllerColliderHit>& hits);

    // Applies a body's changed settings and a moved transform now (not while stepping).
    void syncBody(BodySlot* b);
    void syncCollider(ColliderSlot* s);

private:
    void rebuildCollider(ColliderSlot* s);
    void detachCollider(ColliderSlot* s);
    void placeOwnObject(ColliderSlot* s);
    void rebuildBody(BodySlot* b);
    void applyBodySettings(BodySlot* b);
    void syncJoint(JointSlot* j);
    void buildJoint(JointSlot* j);
    void applyDrive(JointSlot* j);
    void applySprings();
    void freeSpin(JointSlot* j);
    void writeBack();
    void queueExit(const PairState& p);
};

}  // namespace eng::detail
