// Inside the physics module only: the Bullet objects behind colliders and bodies, with the
// settings and transform versions they were last brought in step with.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsShapes.h"
#include "engine/physics/Rigidbody.h"

namespace eng::detail {

class PhysicsImpl;
struct ColliderSlot;
struct BodySlot;

// What a Bullet collision object stands for (its user pointer).
struct ObjectInfo {
    ColliderSlot* collider = nullptr;  // an object of its own: static, trigger or controller
    BodySlot* body = nullptr;          // a rigid body's compound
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
    unsigned long long version = 0;  // transform version last seen
    unsigned long long bodiesEpoch = 0;
    int childIndex = -1;
    bool staticObject = false;  // on an object marked static: queries need not look for moves
    bool needsRebuild = true;
    bool fresh = true;     // registered since the last full sync: its settings are still being set
    bool touched = false;  // on the list of what the next query looks at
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
    bool touched = false;
    // Settings as last applied.
    float mass = -1, drag = -1, angularDrag = -1;
    bool useGravity = true, isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    CollisionDetectionMode mode = CollisionDetectionMode::Discrete;
    int layer = 0;
    unsigned long long version = 0;
    glm::vec3 preStepVelocity{0};
    bool hasMoveTarget = false;
    long long writtenAt = 0;  // the step whose pose writeBack wrote from the body
    // A body of one collider uses that collider's shape directly (Bullet sweeps only convex
    // shapes for continuous collision); the body's frame is then the shape's, this far from
    // the object's frame.
    btTransform offset = btTransform::getIdentity();
    bool hasMembers() const { return !members.empty(); }
    // The object's pose from the body's, and the body's pose for an object pose.
    btTransform objectPose() const { return body->getWorldTransform() * offset.inverse(); }
    btTransform bodyPoseFor(const btTransform& objectPose) const { return objectPose * offset; }
};

}  // namespace eng::detail
