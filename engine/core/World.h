// The world: every scene object, the frame loop, routines, delayed calls and scene switches.
//
// One world exists at a time (World::current()); tests make their own on the stack.
// The frame (Frame) runs these stages, in this order:
//   1. input is polled (key, pointer and touch edges for this frame); systems' preFrame
//   2. zero or more physics steps of 0.02 s over scaled time: FixedUpdate of every enabled
//      component, routines waiting for the step, systems' physicsStep (simulation), then
//      systems' physicsCallbacks (trigger and contact hooks)
//   3. Update of every enabled component (Start runs just before a component's first handler)
//   4. delayed calls that are due, then routines that are due, in the order they were started
//   5. systems' animate (animation, then navigation agents)
//   6. LateUpdate
//   7. systems' render (cameras and their post-render hooks)
//   8. routines waiting for the end of the frame
//   9. objects destroyed during the frame are removed; a requested scene switch happens
// Inside a stage, components run in scene-file order (depth first, listed order), then the
// ones created at run time in creation order. Loops run over a snapshot: what is created
// during a stage waits for the next one.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentsByType.h"
#include "engine/core/Project.h"
#include "engine/core/Random.h"
#include "engine/core/SceneLoading.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace eng {

// Where each system runs among the others, earliest first, in every hook of the frame. One
// place for the whole order, so that no two systems tie and none depends on which was made first.
enum class SystemOrder {
    Physics,
    Animation,
    UI,  // before the renderer draws what it laid out
    Http,
    RemoteConfig,  // reads the HTTP client's answers
    Preferences,
    Application,
    Navigation,  // agents move after animation
    Render,
    Audio,
};

// An engine module (physics, navigation, animation, audio, UI, rendering, HTTP) plugs into the
// frame through these hooks. Systems are made on first use with World::system<S>() and run in
// order().
class System {
public:
    virtual ~System() = default;
    virtual SystemOrder order() const = 0;
    virtual void preFrame() {}
    virtual void physicsStep(float /*dt*/) {}
    virtual void physicsCallbacks() {}
    virtual void animate(float /*dt*/) {}
    virtual void render() {}
    virtual void endFrame() {}
    // Before the objects of the outgoing scene are destroyed, and after a new scene is built.
    virtual void sceneUnloading() {}
    virtual void sceneLoaded(const std::string& /*sceneFile*/) {}
};

// A prefab file as an asset: a scene field of type std::shared_ptr<Prefab> names its path.
class Prefab : public Asset {
public:
    json doc;
    static std::shared_ptr<Prefab> LoadAsset(const AssetRequest& rq);
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world being run. Asserts that one exists.
    static World& current();
    static World* currentOrNull();

    // ---- set-up ---------------------------------------------------------------------------
    // Throws ContentError for a bad project file.
    void LoadProject(const std::string& contentDir);
    void SetProject(Project p);
    const Project& project() const { return project_; }
    Assets& assets() { return assets_; }
    InputState& input() { return input_; }
    TimeState& time() { return time_; }
    RandomSource& random() { return random_; }
    RandomSource& shuffleRandom() { return shuffle_; }
    void Seed(std::uint64_t seed);

    // ---- the frame ----------------------------------------------------------------------
    // Runs one frame of dt real seconds (capped at maximumDeltaTime for game time).
    void Frame(float dt);
    bool quitRequested() const { return quit_; }
    void Quit(int code = 0) {
        quit_ = true;
        exitCode_ = code;
    }
    int exitCode() const { return exitCode_; }

    // ---- objects ------------------------------------------------------------------------
    // A new active root object in the active scene (or under parent).
    SceneObject* CreateObject(const std::string& name, Transform* parent = nullptr);
    // Deep copy of the hierarchy and components; references inside the copy are remapped,
    // references outside it are kept.
    SceneObject* Instantiate(const SceneObject* original, Transform* parent = nullptr);
    SceneObject* Instantiate(const SceneObject* original, const glm::vec3& pos, const glm::quat& rot,
                             Transform* parent = nullptr);
    // A copy of a prefab file's root. Throws ContentError for a bad prefab.
    SceneObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
    SceneObject* Instantiate(const Prefab& prefab, const glm::vec3& pos, const glm::quat& rot,
                             Transform* parent = nullptr);
    // Deferred to the end of the frame (or after delay seconds of game time).
    void Destroy(SceneObject* o, float delay = 0);
    void Destroy(Component* c);
    void DontDestroyOnLoad(SceneObject* o);

    // By type (also a base or an interface), in update order; they look only at the components
    // of the types that match (ComponentsByType).
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        return byType_.first<T>(order_,
                                [&](const Component* c) { return includeInactive || c->object()->foundAsActive(); });
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        return byType_.all<T>(order_,
                              [&](const Component* c) { return includeInactive || c->object()->foundAsActive(); });
    }
    SceneObject* FindWithTag(const std::string& tag, bool includeInactive = false) const;
    std::vector<SceneObject*> FindObjectsWithTag(const std::string& tag, bool includeInactive = false) const;
    // Active object by path of names from a root ("Canvas/Panel/Button").
    SceneObject* Find(const std::string& path, bool includeInactive = false) const;
    std::vector<SceneObject*> roots() const;
    size_t objectCount() const { return objects_.size(); }

    // ---- scenes -------------------------------------------------------------------------
    // Switches at the end of this frame. Unknown scene: false, logged.
    bool LoadScene(const std::string& name);
    bool LoadScene(int buildIndex);
    // The file is read and parsed on a worker thread; progress follows the work done and is
    // 0.9 from the third frame on (see SceneLoadOperation). The scene is built by the switch, at
    // the end of the frame it is allowed in (allowSceneActivation); done with progress 1.
    // Unknown scene: fails at once.
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name);
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(int buildIndex);
    // Immediately replaces the scene with a scene file (tests, --scene-file). Throws ContentError.
    void LoadSceneFileNow(const std::string& path, const std::string& name = {});
    // Builds the objects of a scene file into the active scene now; returns its roots.
    std::vector<SceneObject*> AddSceneFile(const std::string& path);
    const SceneInfo& activeScene() const { return active_; }
    // The "settings" object of the active scene file (fog, ambient light and such); {} when none.
    const json& sceneSettings() const { return sceneSettings_; }

    // ---- systems ------------------------------------------------------------------------
    template <class S>
    S& system() {
        if (S* s = findSystem<S>()) return *s;
        auto s = std::make_unique<S>(*this);
        S& ref = *s;
        addSystem(typeid(S), std::move(s));
        const size_t slot = systemSlot<S>();
        if (slot >= bySlot_.size()) bySlot_.resize(slot + 1);
        bySlot_[slot] = &ref;
        return ref;
    }
    // Looked up by a number per system type (queries ask for theirs on every call).
    template <class S>
    S* findSystem() const {
        const size_t slot = systemSlot<S>();
        return slot < bySlot_.size() ? static_cast<S*>(bySlot_[slot]) : nullptr;
    }

    // ---- routines -----------------------------------------------------------------------
    size_t runningRoutineCount() const;

    // The watched transforms (Transform::watch) changed since the last call, each once; out's
    // old contents are dropped (its storage is reused, so a steady caller allocates nothing).
    void TakeMovedTransforms(std::vector<Transform*>& out);

    // Runs the lifecycle of roots made by BuildObjects (Awake/OnEnable, parents first).
    void activateBuilt(const std::vector<SceneObject*>& roots);

    // An editing world (the authoring tools working on a scene file): objects are switched on
    // and off, active in the hierarchy as in play, but no component comes to life (no Awake,
    // OnEnable, OnDisable or Start). Set before anything is activated.
    void SetEditing(bool on) { editing_ = on; }
    bool editing() const { return editing_; }

private:
    friend class Component;
    friend class SceneObject;
    friend class Transform;
    friend class SceneBuilder;
    friend RoutineHandle detail::StartNested(Routine r);

    // Routines and delayed calls, for Component.
    RoutineHandle startRoutine(Component* owner, Routine r, const std::string& name);
    void stopRoutine(const RoutineHandle& h);
    void stopRoutines(Component* owner, const std::string* name);
    void stopRoutinesOf(SceneObject* o);
    Component* runningRoutineOwner() const { return runningOwner_; }
    void invoke(Component* c, const std::string& method, float delay, float rate);
    void cancelInvoke(Component* c, const std::string* method);
    bool isInvoking(const Component* c, const std::string& method) const;

    // For SceneObject, Component, Transform and the scene-file builder.
    SceneObject* createForLoad(const std::string& name, Transform* parent, int scene);
    void setEnabledForLoad(Component* c, bool on) { c->enabled_ = on; }
    void setActiveForLoad(SceneObject* o, bool on) { o->activeSelf_ = on; }
    void discardUnborn(const std::vector<SceneObject*>& objects);
    void componentAttached(Component* c);
    void setActive(SceneObject* o, bool on);
    void setEnabled(Component* c, bool on);
    void reparented(SceneObject* o);
    SceneObject* objectByUid(unsigned long long uid) const;

    struct InvokeEntry {
        Ref<Component> target;
        std::string method;
        double due;
        float rate;  // < 0: once
        long long seq;
    };
    struct TimedDestroy {
        Ref<SceneObject> object;
        double due;
    };

    void addSystem(std::type_index t, std::unique_ptr<System> s);
    static size_t newSystemSlot();
    template <class S>
    static size_t systemSlot() {
        static const size_t slot = newSystemSlot();
        return slot;
    }
    // Systems may be made while others run (a component's first use): loops go over a copy.
    std::vector<System*> systemsSnapshot() const { return systemOrder_; }
    // The frame's loops over systems: over such a copy too, in storage kept between frames (a
    // loop inside another's hook takes a copy of its own).
    template <class Hook>
    void eachSystem(Hook hook) {
        if (snapshotBusy_) {
            for (System* s : systemsSnapshot()) hook(s);
            return;
        }
        struct Busy {
            bool& flag;
            ~Busy() { flag = false; }
        } busy{snapshotBusy_ = true};
        frameSystems_.assign(systemOrder_.begin(), systemOrder_.end());
        for (System* s : frameSystems_) hook(s);
    }
    SceneObject* makeObject(const std::string& name, Transform* parent, int scene);
    void activate(SceneObject* o);  // parents before children
    // activate, with the whole hierarchy that is about to wake found as active from the start.
    void activateTree(SceneObject* o);
    void markWaking(SceneObject* o, bool on);
    void deactivate(SceneObject* o);  // children before parents
    void awakeAndEnable(Component* c);
    void runStarts();
    void resumeRoutines(WaitKind phase);
    void resumeOne(const std::shared_ptr<RoutineState>& e);
    void finishRoutine(const std::shared_ptr<RoutineState>& e);
    void runInvokes();
    void flushDestroyed();
    void destroyNow(SceneObject* o);
    void dropRoutinesOfTheDead();
    // Builds a copy's objects (no lifecycle yet) and returns its root; a ContentError is logged
    // and thrown on, with nothing of the copy left behind.
    SceneObject* buildCopy(const json& doc, const std::string& file,
                           const std::function<SceneObject*(const std::string&)>& outside = {});
    void switchScene();
    void unloadScene(int keep);  // every scene's objects but those that survive and scene keep
    void replaceScene(const json& doc, const std::string& file, const std::string& name, int index);
    // A component's hook; what it throws is logged and the frame goes on.
    template <class F>
    void guarded(Component* c, const char* hook, F&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            hookFailed(c, hook, e);
        }
    }
    static void hookFailed(Component* c, const char* hook, const std::exception& e);
    // The places in order_ of the components that may have one per-frame handler: all but those
    // whose class was found to lack it (they drop out after the first call). Rebuilt, with the
    // index by type, when order_ is compacted.
    struct HandlerList {
        unsigned char lacks;  // Component::kLacks* of this handler
        std::vector<unsigned> at;
    };
    void rebuildHandlerLists();
    // One of the per-frame handlers of every started, enabled and active component.
    void runHandlers(const char* hook, void (Component::*handler)(), HandlerList& list);
    void advanceLoads();
    std::string sceneFileFor(const std::string& name) const;

    static World* current_;
    Project project_;
    Assets assets_;
    InputState input_;
    TimeState time_;
    RandomSource random_{1}, shuffle_{2};
    double accumulator_ = 0;
    bool quit_ = false;
    int exitCode_ = 0;
    bool editing_ = false;
    unsigned long long nextUid_ = 1;
    unsigned nextOrder_ = 0;
    int nextSceneHandle_ = 1;
    SceneInfo active_;
    json sceneSettings_ = json::object();

    std::vector<Transform*> movedTransforms_;            // see TakeMovedTransforms; null where one went
    std::vector<std::unique_ptr<SceneObject>> objects_;  // every object, creation order
    std::unordered_map<unsigned long long, SceneObject*> byUid_;
    std::vector<Component*> order_;  // update order; nullptr when removed
    ComponentsByType byType_;
    HandlerList fixedUpdates_{Component::kLacksFixedUpdate, {}}, updates_{Component::kLacksUpdate, {}},
        lateUpdates_{Component::kLacksLateUpdate, {}};
    unsigned long long handlerListsBuilt_ = 0;  // bumped by each rebuild
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<SceneObject>> pendingDestroyObjects_;
    std::vector<Ref<Component>> pendingDestroyComponents_;
    std::vector<SceneObject*> doomedObjects_;  // destroyed, freed at end of frame
    std::vector<Component*> doomedComponents_;
    std::vector<TimedDestroy> timedDestroys_;
    bool needsCompaction_ = false;

    std::vector<std::shared_ptr<RoutineState>> routines_;
    Component* runningOwner_ = nullptr;
    long long routineSeq_ = 0;
    long long endOfFramePass_ = 0;
    std::vector<InvokeEntry> invokes_;
    long long invokeSeq_ = 0;

    std::map<std::type_index, std::unique_ptr<System>> systems_;
    std::vector<System*> systemOrder_;
    std::vector<System*> bySlot_;        // by systemSlot
    std::vector<System*> frameSystems_;  // see eachSystem
    bool snapshotBusy_ = false;

    struct PendingSwitch {
        bool requested = false;
        json doc;
        std::string file, name;
        int index = -1;
        std::shared_ptr<SceneLoadOperation> op;
    } pending_;
    std::vector<std::shared_ptr<SceneLoadOperation>> loads_;
};

}  // namespace eng
