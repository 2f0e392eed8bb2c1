// Components: the game's behaviour, attached to scene objects.
//
// The engine calls a component through this short, fixed list of entry points, and nothing else:
//   Awake        once, when its object is first active in the hierarchy
//   OnEnable     each time it becomes enabled and active
//   Start        once, just before its first FixedUpdate or Update
//   FixedUpdate  each physics step (0.02 s)
//   Update       each frame
//   LateUpdate   each frame, after animation and navigation
//   OnTrigger*/OnCollision*  after each physics step
//   OnDisable    when it or its object is switched off
//   OnDestroy    when destroyed (only if it was awake)
// Plus the engine's own optional hooks for renderers and animators (visibility, IK).
// Hooks are private virtuals: the world calls them, game code never does.
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <typeinfo>

#include "engine/core/MathCodecs.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/core/Routine.h"

namespace eng {

class SceneObject;
class Transform;
class World;
class Collider;
struct Collision;

class Component : public Tracked {
public:
    ~Component() override = default;

    SceneObject* object() const { return object_; }
    Transform* transform() const;
    World& world() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled, awake and its object active in the hierarchy.
    bool isActiveAndEnabled() const;
    // Destroy was called (the handle reads empty at once, memory goes at the end of the frame).
    bool destroyed() const { return !alive(); }

    // The registered type of this instance (exact, not a base).
    const TypeInfo* typeInfo() const;
    const std::string& typeName() const;
    // Exact type identity: an item of a subclass is not the class.
    template <class T>
    bool isExactly() const {
        return typeid(*this) == typeid(T);
    }

    // ---- routines -------------------------------------------------------------------------
    // Runs r at once up to its first wait. Refused (logged, empty handle) on a switched-off object.
    RoutineHandle StartRoutine(Routine r, const std::string& name = {});
    // Starts a registered routine method by name; StopRoutine(name) stops it.
    RoutineHandle StartRoutine(const std::string& method, const Value& arg = {});
    void StopRoutine(const RoutineHandle& h);
    void StopRoutine(const std::string& name);
    void StopAllRoutines();

    // ---- delayed calls by registered method name --------------------------------------------
    // seconds: scaled game time
    void Invoke(const std::string& method, float delay);
    void InvokeRepeating(const std::string& method, float delay, float rate);
    void CancelInvoke(const std::string& method);
    void CancelInvoke();
    bool IsInvoking(const std::string& method) const;

    // Convenience for the common lookups on the own object.
    template <class T>
    T* GetComponent() const;

protected:
    Component() = default;

private:
    friend class World;
    friend class SceneObject;
    friend class ComponentsByType;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // A class that does not override one of these reaches the default once, which tells the
    // world to stop calling it there.
    virtual void FixedUpdate() { lacks_ |= kLacksFixedUpdate; }
    virtual void Update() { lacks_ |= kLacksUpdate; }
    virtual void LateUpdate() { lacks_ |= kLacksLateUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

public:
    // Contact and engine hooks: public so engine modules can deliver them.
    virtual void OnTriggerEnter(Collider*) {}
    virtual void OnTriggerStay(Collider*) {}
    virtual void OnTriggerExit(Collider*) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
    virtual void OnAnimatorIK(int /*layer*/) {}
    virtual void OnPostRender() {}

private:
    SceneObject* object_ = nullptr;
    mutable const TypeInfo* type_ = nullptr;
    bool enabled_ = true;
    bool awake_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool pendingDestroy_ = false;
    unsigned char lacks_ = 0;  // kLacks* of the per-frame handlers its class does not override
    unsigned order_ = 0;       // index in the world's update order
    unsigned typeGroup_ = 0;   // its exact type's group in ComponentsByType
    static constexpr unsigned char kLacksFixedUpdate = 1, kLacksUpdate = 2, kLacksLateUpdate = 4;
};

}  // namespace eng

// Component::GetComponent is defined with the object type; every user of a component gets it.
#include "engine/core/SceneObject.h"
