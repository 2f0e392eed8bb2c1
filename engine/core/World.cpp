#include "engine/core/World.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Trace.h"

namespace eng {

// A started routine.
struct RoutineState {
    Routine::Handle h;
    Ref<Component> owner;
    Component* ownerRaw = nullptr;  // compared only: the handle reads empty once the owner dies
    SceneObject* object = nullptr;  // owner's object, compared only (never dereferenced when dead)
    std::string name;
    long long seq = 0;
    bool done = false;
    bool running = false;
    bool stop = false;
    std::vector<std::weak_ptr<RoutineState>> waiters;
};

bool RoutineHandle::running() const {
    auto s = s_.lock();
    return s && !s->done;
}

World* World::current_ = nullptr;

World& World::current() {
    assert(current_ && "no world is running: make an eng::World first");
    return *current_;
}
World* World::currentOrNull() { return current_; }

World::World() : assets_(*this) {
    assert(!current_ && "only one world at a time");
    current_ = this;
}

World::~World() {
    // Routines first: their frames may hold handles to components.
    for (auto& r : routines_)
        if (!r->done && r->h) { r->h.destroy(); r->h = nullptr; r->done = true; }
    routines_.clear();
    invokes_.clear();
    for (System* s : systemsSnapshot()) s->sceneUnloading();
    for (SceneObject* r : roots()) Destroy(r);
    flushDestroyed();
    objects_.clear();
    systemOrder_.clear();
    systems_.clear();
    if (current_ == this) current_ = nullptr;
}

void World::LoadProject(const std::string& contentDir) {
    assets_.setRoot(contentDir);
    SetProject(Project::Load(contentDir + "/project.json"));
}

void World::SetProject(Project p) {
    project_ = std::move(p);
    input_.setAxes(project_.axes);
}

void World::Seed(std::uint64_t seed) {
    random_.seed(seed);
    shuffle_.seed(seed ^ 0x9e3779b97f4a7c15ull);
}

void World::addSystem(std::type_index t, std::unique_ptr<System> s) {
    System* raw = s.get();
    systems_[t] = std::move(s);
    systemOrder_.push_back(raw);
    std::stable_sort(systemOrder_.begin(), systemOrder_.end(),
                     [](System* a, System* b) { return a->order() < b->order(); });
}

// ---- guarded calls -----------------------------------------------------------------------------
template <class F>
void World::guarded(Component* c, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error(c->object()->path(), ": ", c->typeName(), ".", hook, " failed: ", e.what());
    }
}

// ---- the frame ---------------------------------------------------------------------------------
void World::Frame(float dt) {
    current_ = this;
    if (dt < 0) dt = 0;
    time_.unscaledDeltaTime = dt;
    time_.realtimeSinceStartup += dt;
    float capped = std::min(dt, time_.maximumDeltaTime);
    time_.unscaledTime += capped;
    time_.deltaTime = capped * time_.timeScale;
    time_.time += time_.deltaTime;
    ++time_.frameCount;
    const float frameDelta = time_.deltaTime;

    // 1. Input edges for this frame, then per-frame services (HTTP, window events), scene loads.
    input_.BeginFrame(dt);
    for (System* s : systemsSnapshot()) s->preFrame();
    advanceLoads();

    // 2. Physics steps over scaled time.
    accumulator_ += frameDelta;
    const double step = time_.fixedDeltaTime;
    while (accumulator_ + 1e-9 >= step) {
        accumulator_ -= step;
        ++time_.fixedStepCount;
        time_.fixedTime += step;
        time_.inFixedStep = true;
        time_.deltaTime = time_.fixedDeltaTime;
        runStarts();
        for (size_t i = 0, n = order_.size(); i < n; ++i) {
            Component* c = order_[i];
            if (c && c->started_ && c->enabled_ && c->alive() && c->object_->activeInHierarchy_)
                guarded(c, "FixedUpdate", [c] { c->FixedUpdate(); });
        }
        resumeRoutines(WaitKind::FixedStep);
        for (System* s : systemsSnapshot()) s->physicsStep(time_.fixedDeltaTime);
        for (System* s : systemsSnapshot()) s->physicsCallbacks();
        time_.inFixedStep = false;
        time_.deltaTime = frameDelta;
    }

    // 3. Per-frame handlers.
    runStarts();
    for (size_t i = 0, n = order_.size(); i < n; ++i) {
        Component* c = order_[i];
        if (c && c->started_ && c->enabled_ && c->alive() && c->object_->activeInHierarchy_)
            guarded(c, "Update", [c] { c->Update(); });
    }

    // 4. Delayed calls, then routines that are due.
    runInvokes();
    resumeRoutines(WaitKind::Frame);

    // 5. Animation, then navigation agents.
    for (System* s : systemsSnapshot()) s->animate(frameDelta);

    // 6. After-frame handlers.
    for (size_t i = 0, n = order_.size(); i < n; ++i) {
        Component* c = order_[i];
        if (c && c->started_ && c->enabled_ && c->alive() && c->object_->activeInHierarchy_)
            guarded(c, "LateUpdate", [c] { c->LateUpdate(); });
    }

    // 7. Rendering.
    for (System* s : systemsSnapshot()) s->render();

    // 8. End-of-frame routines.
    ++endOfFramePass_;
    resumeRoutines(WaitKind::EndOfFrame);

    // 9. Removals, then a requested scene switch.
    for (auto it = timedDestroys_.begin(); it != timedDestroys_.end();) {
        if (!it->object) it = timedDestroys_.erase(it);
        else if (time_.time + 1e-7 >= it->due) { Destroy(it->object.get()); it = timedDestroys_.erase(it); }
        else ++it;
    }
    flushDestroyed();
    for (System* s : systemsSnapshot()) s->endFrame();
    if (pending_.requested) switchScene();
}

// ---- lifecycle ---------------------------------------------------------------------------------
SceneObject* World::makeObject(const std::string& name, Transform* parent, int scene) {
    auto obj = std::unique_ptr<SceneObject>(new SceneObject(*this, name));
    SceneObject* o = obj.get();
    o->uid_ = nextUid_++;
    o->scene_ = parent ? parent->object()->scene_ : scene;
    objects_.push_back(std::move(obj));
    byUid_[o->uid_] = o;
    auto t = std::unique_ptr<Component>(new Transform());
    o->attach(std::move(t));
    if (parent) {
        o->transform_->parent_ = parent;
        parent->children_.push_back(o->transform_);
        o->transform_->markDirty();
    }
    return o;
}

SceneObject* World::createForLoad(const std::string& name, Transform* parent, int scene) {
    return makeObject(name, parent, scene);
}

SceneObject* World::CreateObject(const std::string& name, Transform* parent) {
    SceneObject* o = makeObject(name, parent, active_.handle);
    if (!parent || parent->object()->activeInHierarchy_) activate(o);
    return o;
}

void World::componentAttached(Component* c) {
    c->order_ = static_cast<unsigned>(order_.size());
    order_.push_back(c);
    if (c->object_->activeInHierarchy_) awakeAndEnable(c);
}

void World::awakeAndEnable(Component* c) {
    if (!c->alive()) return;
    if (!c->awake_) {
        c->awake_ = true;
        pendingStart_.push_back(Ref<Component>(c));
        guarded(c, "Awake", [c] { c->Awake(); });
    }
    if (c->alive() && c->enabled_ && c->object_->activeInHierarchy_ && !c->enableCalled_) {
        c->enableCalled_ = true;
        guarded(c, "OnEnable", [c] { c->OnEnable(); });
    }
}

void World::activate(SceneObject* o) {
    if (!o->alive() || !o->activeSelf_ || o->activeInHierarchy_) return;
    o->activeInHierarchy_ = true;
    // Components attached while this runs are handled by componentAttached.
    for (size_t i = 0; i < o->components_.size(); ++i) {
        Component* c = o->components_[i].get();
        if (!o->activeInHierarchy_) return;  // switched off again by its own Awake/OnEnable
        awakeAndEnable(c);
    }
    std::vector<Transform*> kids = o->transform_->children_;
    for (Transform* k : kids)
        if (o->activeInHierarchy_) activate(k->object());
}

void World::deactivate(SceneObject* o) {
    if (!o->activeInHierarchy_) return;
    std::vector<Transform*> kids = o->transform_->children_;
    for (Transform* k : kids) deactivate(k->object());
    o->activeInHierarchy_ = false;
    for (size_t i = 0; i < o->components_.size(); ++i) {
        Component* c = o->components_[i].get();
        if (c->enableCalled_) {
            c->enableCalled_ = false;
            guarded(c, "OnDisable", [c] { c->OnDisable(); });
        }
    }
    stopRoutinesOf(o);
}

void World::setActive(SceneObject* o, bool on) {
    if (o->activeSelf_ == on) return;
    o->activeSelf_ = on;
    if (!o->alive()) return;
    Transform* p = o->transform_->parent_;
    bool parentActive = !p || p->object()->activeInHierarchy_;
    if (on && parentActive) activate(o);
    else if (!on) deactivate(o);
}

void World::setEnabled(Component* c, bool on) {
    if (c->enabled_ == on) return;
    if (dynamic_cast<Transform*>(c)) return;
    c->enabled_ = on;
    if (!c->alive() || !c->awake_ || !c->object_->activeInHierarchy_) return;
    if (on && !c->enableCalled_) {
        c->enableCalled_ = true;
        guarded(c, "OnEnable", [c] { c->OnEnable(); });
    } else if (!on && c->enableCalled_) {
        c->enableCalled_ = false;
        guarded(c, "OnDisable", [c] { c->OnDisable(); });
    }
}

void World::reparented(SceneObject* o) {
    Transform* p = o->transform_->parent_;
    if (p) {
        int scene = p->object()->scene_;
        std::function<void(SceneObject*)> mark = [&](SceneObject* x) {
            x->scene_ = scene;
            for (Transform* k : x->transform_->children_) mark(k->object());
        };
        mark(o);
    }
    bool should = o->activeSelf_ && (!p || p->object()->activeInHierarchy_);
    // Objects being built are activated by their loader.
    if (!o->components_.empty() && !o->components_[0]->awake_ && !o->activeInHierarchy_ && !should) return;
    if (should && !o->activeInHierarchy_) activate(o);
    else if (!should && o->activeInHierarchy_) deactivate(o);
}

void World::activateBuilt(const std::vector<SceneObject*>& roots) {
    for (SceneObject* r : roots) {
        Transform* p = r->transform_->parent_;
        if (!p || p->object()->activeInHierarchy_) activate(r);
    }
}

void World::runStarts() {
    if (pendingStart_.empty()) return;
    std::vector<Ref<Component>> keep;
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i].get();
        if (!c || c->started_) continue;
        if (c->enabled_ && c->object_->activeInHierarchy_) {
            c->started_ = true;
            guarded(c, "Start", [c] { c->Start(); });
        } else {
            keep.push_back(pendingStart_[i]);
        }
    }
    pendingStart_ = std::move(keep);
}

// ---- destruction -------------------------------------------------------------------------------
void World::Destroy(SceneObject* o, float delay) {
    if (!o || !o->alive()) return;
    if (delay > 0) {
        timedDestroys_.push_back({Ref<SceneObject>(o), time_.time + delay});
        return;
    }
    // Reports itself destroyed at once; the lifecycle runs at the end of the frame.
    doomedObjects_.push_back(o);
    std::function<void(SceneObject*)> kill = [&](SceneObject* x) {
        x->pendingDestroy_ = true;
        for (Transform* k : x->transform_->children_) kill(k->object());
        for (auto& c : x->components_) c->markDead();
        x->markDead();
    };
    // Lifecycle hooks must still see a live object: mark only after they ran (see flushDestroyed),
    // but handles must read empty now. Keep the memory, drop the life tokens.
    kill(o);
}

void World::Destroy(Component* c) {
    if (!c || !c->alive()) return;
    if (dynamic_cast<Transform*>(c)) {
        Log::Error(c->object()->path(), ": a transform cannot be destroyed; destroy the object instead");
        return;
    }
    c->pendingDestroy_ = true;
    c->markDead();
    doomedComponents_.push_back(c);
}

void World::destroyNow(SceneObject* o) {
    // Children before parents, as on deactivation.
    std::vector<Transform*> kids = o->transform_->children_;
    for (Transform* k : kids) destroyNow(k->object());
    if (o->activeInHierarchy_) {
        o->activeInHierarchy_ = false;
        for (auto& c : o->components_)
            if (c->enableCalled_) {
                c->enableCalled_ = false;
                Component* raw = c.get();
                guarded(raw, "OnDisable", [raw] { raw->OnDisable(); });
            }
    }
    for (auto& c : o->components_) {
        Component* raw = c.get();
        if (raw->awake_) guarded(raw, "OnDestroy", [raw] { raw->OnDestroy(); });
        stopRoutines(raw, nullptr);
        cancelInvoke(raw, nullptr);
        if (raw->order_ < order_.size() && order_[raw->order_] == raw) order_[raw->order_] = nullptr;
    }
    stopRoutinesOf(o);
    if (Transform* p = o->transform_->parent_) {
        auto& ch = p->children_;
        ch.erase(std::remove(ch.begin(), ch.end(), o->transform_), ch.end());
        o->transform_->parent_ = nullptr;
    }
    byUid_.erase(o->uid_);
    needsCompaction_ = true;
}

void World::flushDestroyed() {
    // OnDestroy may destroy more: loop until nothing is left.
    while (!doomedObjects_.empty() || !doomedComponents_.empty()) {
        auto comps = std::move(doomedComponents_);
        doomedComponents_.clear();
        for (Component* c : comps) {
            if (c->object_->pendingDestroy_) continue;  // goes with its object
            if (c->enableCalled_) {
                c->enableCalled_ = false;
                guarded(c, "OnDisable", [c] { c->OnDisable(); });
            }
            if (c->awake_) guarded(c, "OnDestroy", [c] { c->OnDestroy(); });
            stopRoutines(c, nullptr);
            cancelInvoke(c, nullptr);
            if (c->order_ < order_.size() && order_[c->order_] == c) order_[c->order_] = nullptr;
            auto& v = c->object_->components_;
            v.erase(std::remove_if(v.begin(), v.end(), [c](auto& p) { return p.get() == c; }), v.end());
            needsCompaction_ = true;
        }
        auto objs = std::move(doomedObjects_);
        doomedObjects_.clear();
        std::vector<SceneObject*> roots;
        for (SceneObject* o : objs) {
            // Only the top of each destroyed hierarchy; its children go with it.
            bool under = false;
            for (Transform* p = o->transform_->parent_; p; p = p->parent_)
                if (std::find(objs.begin(), objs.end(), p->object()) != objs.end()) under = true;
            if (!under && std::find(roots.begin(), roots.end(), o) == roots.end()) roots.push_back(o);
        }
        for (SceneObject* o : roots) destroyNow(o);
    }
    if (!needsCompaction_) return;
    needsCompaction_ = false;
    std::erase_if(objects_, [](const std::unique_ptr<SceneObject>& o) { return o->pendingDestroy_; });
    std::erase(order_, nullptr);
    for (size_t i = 0; i < order_.size(); ++i) order_[i]->order_ = static_cast<unsigned>(i);
    std::erase_if(pendingStart_, [](const Ref<Component>& r) { return !r; });
}

void World::discardUnborn(const std::vector<SceneObject*>& objects) {
    std::set<SceneObject*> doomed(objects.begin(), objects.end());
    for (SceneObject* o : objects) {
        for (auto& c : o->components_) {
            c->markDead();
            if (c->order_ < order_.size() && order_[c->order_] == c.get()) order_[c->order_] = nullptr;
        }
        o->markDead();
        o->pendingDestroy_ = true;
        byUid_.erase(o->uid_);
        if (Transform* p = o->transform_->parent_)
            if (!doomed.count(p->object())) {
                auto& ch = p->children_;
                ch.erase(std::remove(ch.begin(), ch.end(), o->transform_), ch.end());
            }
    }
    needsCompaction_ = true;
    flushDestroyed();
}

void World::DontDestroyOnLoad(SceneObject* o) {
    if (!o) return;
    Transform* root = o->transform_->root();
    std::function<void(SceneObject*)> mark = [&](SceneObject* x) {
        x->scene_ = -1;
        for (Transform* k : x->transform_->children_) mark(k->object());
    };
    mark(root->object());
}

// ---- finding -----------------------------------------------------------------------------------
SceneObject* World::FindWithTag(const std::string& tag, bool includeInactive) const {
    for (auto& o : objects_)
        if (o->alive() && (includeInactive || o->activeInHierarchy_) && o->tag_ == tag) return o.get();
    return nullptr;
}
std::vector<SceneObject*> World::FindObjectsWithTag(const std::string& tag, bool includeInactive) const {
    std::vector<SceneObject*> out;
    for (auto& o : objects_)
        if (o->alive() && (includeInactive || o->activeInHierarchy_) && o->tag_ == tag) out.push_back(o.get());
    return out;
}
std::vector<SceneObject*> World::roots() const {
    std::vector<SceneObject*> out;
    for (auto& o : objects_)
        if (o->alive() && !o->transform_->parent_) out.push_back(o.get());
    return out;
}
SceneObject* World::Find(const std::string& path, bool includeInactive) const {
    std::string first = path.substr(0, path.find('/'));
    std::string rest = path.find('/') == std::string::npos ? "" : path.substr(path.find('/') + 1);
    for (SceneObject* r : roots()) {
        if (r->name() != first) continue;
        SceneObject* found = r;
        if (!rest.empty()) {
            Transform* t = r->transform_->Find(rest);
            found = t ? t->object() : nullptr;
        }
        if (found && (includeInactive || found->activeInHierarchy_)) return found;
    }
    return nullptr;
}
SceneObject* World::objectByUid(unsigned long long uid) const {
    auto it = byUid_.find(uid);
    return it == byUid_.end() || !it->second->alive() ? nullptr : it->second;
}

// ---- copies ------------------------------------------------------------------------------------
SceneObject* World::Instantiate(const SceneObject* original, Transform* parent) {
    if (!original || !original->alive()) {
        Log::Error("Instantiate: the original is gone");
        return nullptr;
    }
    json doc = SaveObjects({original});
    auto outside = [this](const std::string& id) -> SceneObject* {
        try {
            return objectByUid(std::stoull(id));
        } catch (...) {
            return nullptr;
        }
    };
    BuiltObjects b = BuildObjects(*this, doc, "copy of " + original->path(), active_.handle, outside);
    SceneObject* copy = b.roots.at(0);
    // Copies of scene objects keep the original's place in the world.
    Transform* ot = original->transform_;
    copy->transform_->setLocalPosition(ot->position());
    copy->transform_->setLocalRotation(ot->rotation());
    copy->transform_->setLocalScale(ot->lossyScale());
    copy->setName(original->name() + "(Clone)");
    if (parent) copy->transform_->SetParent(parent, true);
    activateBuilt({copy});
    return copy;
}

SceneObject* World::Instantiate(const SceneObject* original, const glm::vec3& pos, const glm::quat& rot,
                                Transform* parent) {
    SceneObject* c = Instantiate(original, parent);
    if (c) c->transform_->SetPositionAndRotation(pos, rot);
    return c;
}

std::shared_ptr<Prefab> Prefab::LoadAsset(const AssetRequest& rq) {
    auto p = std::make_shared<Prefab>();
    p->doc = ReadSceneDocument(*rq.world, rq.path);
    if (p->doc["objects"].size() != 1) throw ContentError(rq.path + ": a prefab has exactly one root object");
    return p;
}

SceneObject* World::Instantiate(const Prefab& prefab, Transform* parent) {
    BuiltObjects b = BuildObjects(*this, prefab.doc, prefab.path, active_.handle);
    SceneObject* copy = b.roots.at(0);
    if (parent) copy->transform_->SetParent(parent, false);
    activateBuilt({copy});
    return copy;
}
SceneObject* World::Instantiate(const Prefab& prefab, const glm::vec3& pos, const glm::quat& rot, Transform* parent) {
    BuiltObjects b = BuildObjects(*this, prefab.doc, prefab.path, active_.handle);
    SceneObject* copy = b.roots.at(0);
    if (parent) copy->transform_->SetParent(parent, false);
    copy->transform_->SetPositionAndRotation(pos, rot);
    activateBuilt({copy});
    return copy;
}

// ---- routines ----------------------------------------------------------------------------------
namespace detail {
long long CurrentMark(WaitKind k) {
    World& w = World::current();
    switch (k) {
        case WaitKind::FixedStep: return w.time().fixedStepCount;
        case WaitKind::EndOfFrame: return -1;  // set by the world (see resumeRoutines)
        default: return w.time().frameCount;
    }
}
double CurrentClock(WaitKind k) {
    World& w = World::current();
    return k == WaitKind::RealSeconds ? w.time().realtimeSinceStartup : w.time().time;
}
RoutineHandle StartNested(Routine r) {
    World& w = World::current();
    Component* owner = w.runningRoutineOwner();
    assert(owner && "Wait(Routine) is only for use inside a running routine");
    return w.startRoutine(owner, std::move(r), {});
}
}  // namespace detail

RoutineHandle World::startRoutine(Component* owner, Routine r, const std::string& name) {
    if (!r.valid()) return {};
    if (!owner || !owner->alive() || !owner->object_->activeInHierarchy_) {
        Log::Error(owner ? owner->object()->path() : std::string("?"), ": a routine cannot start on a switched-off object");
        return {};
    }
    auto s = std::make_shared<RoutineState>();
    s->h = r.release();
    s->h.promise().state = s.get();
    s->owner = owner;
    s->ownerRaw = owner;
    s->object = owner->object_;
    s->name = name;
    s->seq = ++routineSeq_;
    routines_.push_back(s);
    resumeOne(s);
    return RoutineHandle(s);
}

void World::resumeOne(const std::shared_ptr<RoutineState>& e) {
    if (e->done || e->running) return;
    Component* prev = runningOwner_;
    runningOwner_ = e->owner.get();
    e->running = true;
    auto& p = e->h.promise();
    p.wait = WaitKind::None;
    p.until = nullptr;
    p.op.reset();
    p.other.reset();
    e->h.resume();
    e->running = false;
    runningOwner_ = prev;
    if (p.wait == WaitKind::EndOfFrame) p.mark = endOfFramePass_;
    if (e->stop || e->h.done()) finishRoutine(e);
}

void World::finishRoutine(const std::shared_ptr<RoutineState>& e) {
    if (e->done) return;
    e->done = true;
    bool stopped = e->stop;
    if (e->h) {
        if (!stopped && e->h.promise().error) {
            try {
                std::rethrow_exception(e->h.promise().error);
            } catch (const std::exception& ex) {
                Log::Error(e->owner ? e->owner->object()->path() : std::string("?"), ": routine ",
                           e->name.empty() ? std::string("(unnamed)") : e->name, " failed: ", ex.what());
            } catch (...) {
                Log::Error("a routine failed with an unknown error");
            }
        }
        e->h.destroy();
        e->h = nullptr;
    }
    if (stopped) return;  // a stopped routine does not wake the ones waiting for it
    auto waiters = std::move(e->waiters);
    for (auto& w : waiters)
        if (auto s = w.lock(); s && !s->done && !s->running && s->h.promise().wait == WaitKind::Routine) resumeOne(s);
}

void World::resumeRoutines(WaitKind phase) {
    const size_t n = routines_.size();
    for (size_t i = 0; i < n && i < routines_.size(); ++i) {
        std::shared_ptr<RoutineState> e = routines_[i];
        if (e->done || e->running) continue;
        if (!e->owner) {  // destroyed this frame: it never runs again
            e->stop = true;
            finishRoutine(e);
            continue;
        }
        auto& p = e->h.promise();
        bool due = false;
        switch (p.wait) {
            case WaitKind::Seconds:
                due = phase == WaitKind::Frame && time_.frameCount > p.mark && time_.time + 1e-7 >= p.deadline;
                break;
            case WaitKind::RealSeconds:
                due = phase == WaitKind::Frame && time_.frameCount > p.mark &&
                      time_.realtimeSinceStartup + 1e-7 >= p.deadline;
                break;
            case WaitKind::Frame: due = phase == WaitKind::Frame && time_.frameCount > p.mark; break;
            case WaitKind::FixedStep: due = phase == WaitKind::FixedStep && time_.fixedStepCount > p.mark; break;
            case WaitKind::EndOfFrame: due = phase == WaitKind::EndOfFrame && endOfFramePass_ > p.mark; break;
            case WaitKind::Until: due = phase == WaitKind::Frame && time_.frameCount > p.mark && p.until && p.until(); break;
            case WaitKind::Operation: due = phase == WaitKind::Frame && (!p.op || p.op->isDone()); break;
            case WaitKind::Routine: {
                auto o = p.other.lock();
                if (!o || o->done) due = phase == WaitKind::Frame;
                else if (std::none_of(o->waiters.begin(), o->waiters.end(),
                                      [&](auto& w) { return w.lock() == e; }))
                    o->waiters.push_back(e);
                break;
            }
            case WaitKind::None: break;
        }
        if (due) resumeOne(e);
    }
    std::erase_if(routines_, [](const std::shared_ptr<RoutineState>& r) { return r->done; });
}

void World::stopRoutine(const RoutineHandle& h) {
    auto s = h.state().lock();
    if (!s || s->done) return;
    if (s->running) { s->stop = true; return; }
    s->stop = true;
    finishRoutine(s);
}

void World::stopRoutines(Component* owner, const std::string* name) {
    for (size_t i = 0; i < routines_.size(); ++i) {
        auto s = routines_[i];
        if (s->done || s->ownerRaw != owner) continue;
        if (name && s->name != *name) continue;
        stopRoutine(RoutineHandle(s));
    }
}

void World::stopRoutinesOf(SceneObject* o) {
    for (size_t i = 0; i < routines_.size(); ++i) {
        auto s = routines_[i];
        if (!s->done && s->object == o) stopRoutine(RoutineHandle(s));
    }
}

size_t World::runningRoutineCount() const {
    size_t n = 0;
    for (auto& r : routines_)
        if (!r->done) ++n;
    return n;
}

// ---- delayed calls -----------------------------------------------------------------------------
void World::invoke(Component* c, const std::string& method, float delay, float rate) {
    const TypeInfo* t = c->typeInfo();
    if (!t || !t->findMethod(method)) {
        Log::Error(c->object()->path(), ": ", c->typeName(), " has no method '", method, "' to call later");
        return;
    }
    invokes_.push_back({Ref<Component>(c), method, time_.time + std::max(0.0f, delay), rate, ++invokeSeq_});
}

void World::cancelInvoke(Component* c, const std::string* method) {
    std::erase_if(invokes_, [&](const InvokeEntry& e) {
        Component* t = e.target.get();
        return (!t || t == c) && (!method || e.method == *method);
    });
}

bool World::isInvoking(const Component* c, const std::string& method) const {
    for (auto& e : invokes_)
        if (e.target.get() == c && e.method == method) return true;
    return false;
}

void World::runInvokes() {
    if (invokes_.empty()) return;
    std::vector<long long> due;
    for (auto& e : invokes_)
        if (time_.time + 1e-7 >= e.due) due.push_back(e.seq);
    for (long long seq : due) {
        auto it = std::find_if(invokes_.begin(), invokes_.end(), [seq](auto& e) { return e.seq == seq; });
        if (it == invokes_.end()) continue;  // cancelled by an earlier call
        Ref<Component> target = it->target;
        std::string method = it->method;
        if (it->rate > 0) it->due += it->rate;
        else invokes_.erase(it);
        Component* c = target.get();
        if (!c) continue;
        const MethodInfo* m = c->typeInfo()->findMethod(method);
        if (m->isRoutine()) c->StartRoutine(m->routine(c, Value()), method);
        else guarded(c, method.c_str(), [&] { m->call(c, Value()); });
    }
    std::erase_if(invokes_, [](const InvokeEntry& e) { return !e.target; });
}

// ---- scenes ------------------------------------------------------------------------------------
std::string World::sceneFileFor(const std::string& name) const { return "scenes/" + name + ".json"; }

bool World::LoadScene(const std::string& name) {
    int idx = project_.sceneIndex(name);
    if (idx < 0) {
        Log::Error("LoadScene: no scene '", name, "' in the project's scene list");
        return false;
    }
    return LoadScene(idx);
}

bool World::LoadScene(int index) {
    if (index < 0 || index >= static_cast<int>(project_.scenes.size())) {
        Log::Error("LoadScene: no scene with build index ", index);
        return false;
    }
    std::string name = project_.scenes[index];
    std::string file = sceneFileFor(name);
    try {
        pending_.doc = ReadSceneDocument(*this, file);
    } catch (const ContentError& e) {
        Log::Error("LoadScene: ", e.what());
        return false;
    }
    pending_.requested = true;
    pending_.file = file;
    pending_.name = name;
    pending_.index = index;
    pending_.op.reset();
    return true;
}

std::shared_ptr<SceneLoadOperation> World::LoadSceneAsync(const std::string& name) {
    int idx = project_.sceneIndex(name);
    if (idx < 0) {
        auto op = std::make_shared<SceneLoadOperation>();
        op->sceneName = name;
        op->fail("no scene '" + name + "' in the project's scene list");
        Log::Error("LoadSceneAsync: ", op->error());
        return op;
    }
    return LoadSceneAsync(idx);
}

std::shared_ptr<SceneLoadOperation> World::LoadSceneAsync(int index) {
    auto op = std::make_shared<SceneLoadOperation>();
    if (index < 0 || index >= static_cast<int>(project_.scenes.size())) {
        op->fail("no scene with build index " + std::to_string(index));
        Log::Error("LoadSceneAsync: ", op->error());
        return op;
    }
    op->sceneName = project_.scenes[index];
    op->index = index;
    op->file = sceneFileFor(op->sceneName);
    loads_.push_back(op);
    return op;
}

void World::advanceLoads() {
    // A load reads its file over a few frames, reports 0.9, and switches once allowed.
    for (auto it = loads_.begin(); it != loads_.end();) {
        auto op = *it;
        if (op->isDone()) { it = loads_.erase(it); continue; }
        switch (op->stage) {
            case 0:
                op->stage = 1;
                op->setProgress(0.3f);
                break;
            case 1:
                try {
                    op->doc = ReadSceneDocument(*this, op->file);
                    op->stage = 2;
                    op->setProgress(0.6f);
                } catch (const ContentError& e) {
                    op->fail(e.what());
                    Log::Error("LoadSceneAsync: ", e.what());
                    it = loads_.erase(it);
                    continue;
                }
                break;
            case 2:
                op->setProgress(0.9f);
                op->stage = 3;
                [[fallthrough]];
            case 3:
                if (op->allowSceneActivation && !pending_.requested) {
                    pending_.requested = true;
                    pending_.doc = std::move(op->doc);
                    pending_.file = op->file;
                    pending_.name = op->sceneName;
                    pending_.index = op->index;
                    pending_.op = op;
                    op->stage = 4;
                }
                break;
            default: break;
        }
        ++it;
    }
}

void World::unloadScene(int keep) {
    for (System* s : systemsSnapshot()) s->sceneUnloading();
    for (SceneObject* r : roots())
        if (r->scene_ != -1 && r->scene_ != keep) Destroy(r);
    timedDestroys_.clear();
    flushDestroyed();
}

void World::replaceScene(const json& doc, const std::string& file, const std::string& name, int index) {
    int handle = nextSceneHandle_++;
    // Built before the old scene goes: a file that cannot be built leaves the running scene.
    BuiltObjects b = BuildObjects(*this, doc, file, handle);
    unloadScene(handle);
    active_ = SceneInfo{name, index, file, handle};
    sceneSettings_ = doc.contains("settings") && doc["settings"].is_object() ? doc["settings"] : json::object();
    Trace::Record("scene", {{"name", name}, {"index", index}, {"file", file}});
    activateBuilt(b.roots);
    for (System* s : systemsSnapshot()) s->sceneLoaded(file);
}

void World::switchScene() {
    PendingSwitch p = std::move(pending_);
    pending_ = PendingSwitch{};
    try {
        replaceScene(p.doc, p.file, p.name, p.index);
        if (p.op) {
            p.op->setProgress(1.0f);
            p.op->finish();
        }
    } catch (const ContentError& e) {
        Log::Error("scene load failed: ", e.what());
        if (p.op) p.op->fail(e.what());
    }
}

void World::LoadSceneFileNow(const std::string& path, const std::string& name) {
    json doc = ReadSceneDocument(*this, path);
    std::string n = name;
    if (n.empty()) {
        n = path.substr(path.find_last_of('/') + 1);
        if (n.size() > 5 && n.substr(n.size() - 5) == ".json") n = n.substr(0, n.size() - 5);
    }
    replaceScene(doc, path, n, project_.sceneIndex(n));
}

std::vector<SceneObject*> World::AddSceneFile(const std::string& path) {
    json doc = ReadSceneDocument(*this, path);
    if (!active_.valid()) active_ = SceneInfo{"", -1, path, nextSceneHandle_++};
    BuiltObjects b = BuildObjects(*this, doc, path, active_.handle);
    activateBuilt(b.roots);
    return b.roots;
}

}  // namespace eng
