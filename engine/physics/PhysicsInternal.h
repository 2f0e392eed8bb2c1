// Inside the physics module only: the Bullet objects behind colliders, bodies and joints.
// Game code never includes this header.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cmath>
#include <deque>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <unordered_map>
#include <memory>
#include <vector>

#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Joints.h"
#include "engine/physics/Physics.h"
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

struct ColliderSlot;
struct BodySlot;
class PhysicsImpl;

// What a Bullet collision object stands for (its user pointer).
struct ObjectInfo {
    ColliderSlot* collider = nullptr;  // an object of its own: static, trigger or controller
    BodySlot* body = nullptr;          // a rigid body's compound
};

// World-space shape description of a collider; a change means the Bullet shape is rebuilt.
struct ShapeKey {
    int kind = -1;  // 0 box, 1 sphere, 2 capsule, 3 mesh, 4 controller
    glm::vec3 a{0};  // box half extents; sphere/capsule radius, half segment, axis
    glm::vec3 center{0};  // the collider's local centre (moves the shape, not the transform)
    const Mesh* mesh = nullptr;
    unsigned meshVersion = 0;
    bool convex = false;
    bool operator==(const ShapeKey&) const = default;
};

struct ColliderSlot {
    PhysicsImpl* impl = nullptr;
    Collider* col = nullptr;
    CharacterController* controller = nullptr;
    BodySlot* owner = nullptr;      // member of this body's compound
    Rigidbody* attached = nullptr;  // body it belongs to, also for triggers under a body
    ShapeKey key;
    bool trigger = false;
    int layer = 0;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleMesh> triangles;
    std::unique_ptr<btCollisionObject> object;  // own object, or null as a compound member
    ObjectInfo info;
    glm::vec3 meshScale{1};
    unsigned long long version = 0;   // transform version last seen
    unsigned long long bodiesEpoch = 0;
    int childIndex = -1;
    bool staticObject = false;  // on an object marked static: queries need not look for moves
    bool needsRebuild = true;
    bool fresh = true;  // registered since the last full sync: its settings are still being set
    bool warnedNoShape = false;
};

struct KinematicMotion : btMotionState {
    btTransform pose = btTransform::getIdentity();
    void getWorldTransform(btTransform& t) const override { t = pose; }
    void setWorldTransform(const btTransform&) override {}
};

struct BodySlot {
    PhysicsImpl* impl = nullptr;
    Rigidbody* rb = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btSphereShape> placeholder;  // while the body has no collider
    std::unique_ptr<KinematicMotion> motion;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderSlot*> members;  // by child index
    ObjectInfo info;
    bool membersDirty = true;
    bool inWorld = false;
    bool fresh = true;
    // Settings as last applied.
    float mass = -1, drag = -1, angularDrag = -1;
    bool useGravity = true, isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    CollisionDetectionMode mode = CollisionDetectionMode::Discrete;
    int layer = 0;
    unsigned long long version = 0;
    glm::vec3 preStepVelocity{0};
    bool hasMoveTarget = false;
    // A body of one collider uses that collider's shape directly (Bullet sweeps only convex
    // shapes for continuous collision); the body's frame is then the shape's, this far from
    // the object's frame.
    btTransform offset = btTransform::getIdentity();
    bool hasMembers() const { return !members.empty(); }
    // The object's pose from the body's, and the body's pose for an object pose.
    btTransform objectPose() const { return body->getWorldTransform() * offset.inverse(); }
    btTransform bodyPoseFor(const btTransform& objectPose) const { return objectPose * offset; }
};

struct JointSlot {
    PhysicsImpl* impl = nullptr;
    Joint* joint = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;
    Rigidbody* a = nullptr;
    Rigidbody* b = nullptr;
    btRigidBody* builtA = nullptr;
    btRigidBody* builtB = nullptr;
    std::vector<float> config;  // settings the constraint was built from
    std::vector<float> drive;   // limits and motor as last applied
    glm::vec3 autoAnchor{0};    // connected anchor computed at creation
    bool autoDone = false;
    bool warnedNoBody = false;
};

struct PairKey {
    const Collider* a;
    const Collider* b;
    bool operator<(const PairKey& o) const { return a != o.a ? a < o.a : b < o.b; }
    bool operator==(const PairKey& o) const = default;
};
struct PairKeyHash {
    size_t operator()(const PairKey& k) const {
        return std::hash<const void*>()(k.a) * 31u ^ std::hash<const void*>()(k.b);
    }
};

struct PairState {
    Collider* a = nullptr;
    Collider* b = nullptr;
    bool trigger = false;
};

enum class Phase { Enter, Stay, Exit };

struct ContactEvent {
    Phase phase = Phase::Enter;
    bool trigger = false;
    Collider* a = nullptr;  // memory stays valid until the end of the frame
    Collider* b = nullptr;
    Ref<Rigidbody> bodyA, bodyB;
    Collision forA, forB;  // solid contacts only
};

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
    std::deque<ContactEvent> events;
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> ignored;
    std::array<std::uint32_t, 32> layerOverrideMask{}, layerOverrideCollide{};
    glm::vec3 gravity{0, -9.81f, 0};
    bool queriesHitTriggers = false;
    bool stepping = false;
    bool delivering = false;
    bool holdEvents = false;  // inside physicsStep: callbacks wait for physicsCallbacks
    unsigned long long bodiesEpoch = 1;
    long long stepCount = 0;

    // ---- registration (from component hooks) ----
    void addCollider(Collider* c);
    // notify: exits for what it touched are delivered (not from a destructor).
    void removeCollider(Collider* c, bool notify = true);
    void addBody(Rigidbody* rb);
    void removeBody(Rigidbody* rb);
    void addJoint(Joint* j);
    void removeJoint(Joint* j);
    void forget(const Collider* c);

    // ---- keeping Bullet in step with the scene ----
    // full: settings (sizes, flags, masses) too; otherwise only what moved (cheap, for queries).
    void sync(bool full = true);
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

    // Queries; hits sorted by fraction, one per collider.
    std::vector<RawHit> rayCast(const glm::vec3& from, const glm::vec3& to, std::uint32_t mask, bool triggers,
                                bool closestOnly);
    std::vector<RawHit> sphereSweep(const glm::vec3& from, const glm::vec3& to, float radius, std::uint32_t mask,
                                    bool triggers, bool closestOnly);
    std::vector<Collider*> overlapSphere(const glm::vec3& c, float r, std::uint32_t mask, bool triggers);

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

// A capsule (a sphere with halfSegment 0) as world triangles, counter-clockwise from outside.
void AppendCapsuleTriangles(WorldTriangles& out, const glm::vec3& centre, const glm::vec3& axis, float radius,
                            float halfSegment);

// Builds the Bullet shape of a collider (null when it has none, e.g. an empty mesh).
std::unique_ptr<btCollisionShape> MakeShape(const Collider* c, bool convexOnly, std::unique_ptr<btTriangleMesh>& tris,
                                            ShapeKey& key);
// The pose of a collider's shape in world space (centre and rotation).
btTransform ShapePose(const Collider* c);

}  // namespace eng::detail
