// Objects and components coming to life: creation, switching on and off, reparenting, Start,
// and copies (Instantiate).
#include <functional>

#include "engine/core/Log.h"
#include "engine/core/SceneFile.h"
#include "engine/core/World.h"

namespace eng {

// ---- lifecycle ---------------------------------------------------------------------------------
SceneObject* World::makeObject(const std::string& name, Transform* parent, int scene) {
    auto obj = std::unique_ptr<SceneObject>(new SceneObject(*this, name));
    SceneObject* o = obj.get();
    o->uid_ = nextUid_++;
    // A child takes its parent's scene; the scene argument counts only for a root.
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

// The object stays inactive and no hook runs: waking waits until activateBuilt is called on the
// finished roots.
SceneObject* World::createForLoad(const std::string& name, Transform* parent, int scene) {
    return makeObject(name, parent, scene);
}

SceneObject* World::CreateObject(const std::string& name, Transform* parent) {
    SceneObject* o = makeObject(name, parent, active_.handle);
    // Below an inactive parent the object stays asleep until activate reaches it from above.
    if (!parent || parent->object()->activeInHierarchy_) activate(o);
    return o;
}

void World::componentAttached(Component* c) {
    // Rule: order_[c->order_] == c. With five slots taken, the new component gets slot 5.
    // Destruction empties a slot without moving the others, and the end-of-frame compaction
    // renumbers them all.
    c->order_ = static_cast<unsigned>(order_.size());
    order_.push_back(c);
    for (HandlerList* list : {&fixedUpdates_, &updates_, &lateUpdates_}) list->at.push_back(c->order_);
    byType_.add(c);
    if (c->object_->activeInHierarchy_) awakeAndEnable(c);
}

void World::awakeAndEnable(Component* c) {
    // While editing, no component wakes, so awake_ stays false and setEnabled runs no hooks
    // either.
    if (!c->alive() || editing_) return;
    if (!c->awake_) {
        // Set before the hook runs, so an Awake that leads back here cannot run twice. Queueing
        // first also places this component's Start ahead of those of components its Awake creates.
        c->awake_ = true;
        pendingStart_.push_back(Ref<Component>(c));
        guarded(c, "Awake", [c] { c->Awake(); });
    }
    // Asked afresh after Awake, which may have destroyed the component, disabled it or switched
    // its object off. If Awake toggled enabled_ itself, setEnabled has already run OnEnable and
    // enableCalled_ prevents a second call.
    if (c->alive() && c->enabled_ && c->object_->activeInHierarchy_ && !c->enableCalled_) {
        c->enableCalled_ = true;
        guarded(c, "OnEnable", [c] { c->OnEnable(); });
    }
}

void World::activate(SceneObject* o) {
    // A switched-off object ends the walk here, so nothing below it wakes, whatever its own switch
    // says.
    if (!o->alive() || !o->activeSelf_ || o->activeInHierarchy_) return;
    o->activeInHierarchy_ = true;
    // Components attached while this runs are handled by componentAttached.
    for (size_t i = 0; i < o->components_.size(); ++i) {
        // Fetched by index on each pass because a hook may grow the vector. A component that
        // componentAttached has already woken passes through awakeAndEnable again without effect.
        Component* c = o->components_[i].get();
        if (!o->activeInHierarchy_) return;  // switched off again by its own Awake/OnEnable
        awakeAndEnable(c);
    }
    // Walks a copy, as hooks may attach or detach children. Parents wake before their children,
    // and a hook that switches this object off stops the rest.
    std::vector<Transform*> kids = o->transform_->children_;
    for (Transform* k : kids)
        if (o->activeInHierarchy_) activate(k->object());
}

void World::markWaking(SceneObject* o, bool on) {
    // The same test as in activate, so the marks cover what activate is about to reach.
    if (!o->alive() || !o->activeSelf_ || o->activeInHierarchy_) return;
    o->waking_ = on;
    for (Transform* k : o->transform_->children_) markWaking(k->object(), on);
}

void World::activateTree(SceneObject* o) {
    markWaking(o, true);
    activate(o);
    // What an Awake switched off again stays unwoken.
    std::function<void(SceneObject*)> clear = [&](SceneObject* x) {
        // A plain walk is needed: markWaking returns at objects that are now active and would
        // leave their marks standing.
        x->waking_ = false;
        for (Transform* k : x->transform_->children_) clear(k->object());
    };
    clear(o);
}

void World::deactivate(SceneObject* o) {
    if (!o->activeInHierarchy_) return;
    // Children go before parents, the reverse of activate. Their activeSelf_ is left alone, so
    // switching the parent on again brings back just those that were on.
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
    // Under an inactive parent only activeSelf_ changes; the object wakes when activate comes down
    // from that parent.
    bool parentActive = !p || p->object()->activeInHierarchy_;
    if (on && parentActive)
        activateTree(o);
    else if (!on)
        deactivate(o);
}

void World::setEnabled(Component* c, bool on) {
    if (c->enabled_ == on) return;
    if (dynamic_cast<Transform*>(c)) return;
    c->enabled_ = on;
    // For a component not yet awake or on an inactive object, storing the flag is enough:
    // awakeAndEnable reads it later.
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
        // The whole subtree moves to the new parent's scene, including -1 from DontDestroyOnLoad.
        // An object that becomes a root keeps the scene it had.
        int scene = p->object()->scene_;
        std::function<void(SceneObject*)> mark = [&](SceneObject* x) {
            x->scene_ = scene;
            for (Transform* k : x->transform_->children_) mark(k->object());
        };
        mark(o);
    }
    // An object that is switched on but moves from an active parent to an inactive one gets false
    // here and is deactivated below.
    bool should = o->activeSelf_ && (!p || p->object()->activeInHierarchy_);
    // Objects being built are activated by their loader.
    if (!o->components_.empty() && !o->components_[0]->awake_ && !o->activeInHierarchy_ && !should) return;
    if (should && !o->activeInHierarchy_)
        activate(o);
    else if (!should && o->activeInHierarchy_)
        deactivate(o);
}

void World::activateBuilt(const std::vector<SceneObject*>& roots) {
    // Two passes: every root is marked before the first Awake of any of them runs. The parent is
    // tested again in the second pass because earlier hooks may have switched it.
    for (SceneObject* r : roots) {
        Transform* p = r->transform_->parent_;
        if (!p || p->object()->activeInHierarchy_) markWaking(r, true);
    }
    for (SceneObject* r : roots) {
        Transform* p = r->transform_->parent_;
        if (!p || p->object()->activeInHierarchy_) activateTree(r);
    }
}

void World::runStarts() {
    if (pendingStart_.empty()) return;
    // Kept in place (switched-off components wait here for many frames): no copy each frame.
    // A Start may make components, which join the end and start in this same pass.
    size_t kept = 0;
    // Waiting entries slide down over finished ones. With A disabled, B ready and C inactive, A
    // stays in slot 0, B starts, C moves to slot 1 and the list is cut to two. New entries only
    // join the end, so kept never passes i.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i].get();
        // The handle reads empty once its component is destroyed; such entries are dropped.
        if (!c || c->started_) continue;
        if (c->enabled_ && c->object_->activeInHierarchy_) {
            c->started_ = true;
            guarded(c, "Start", [c] { c->Start(); });
        } else {
            if (kept != i) pendingStart_[kept] = std::move(pendingStart_[i]);
            ++kept;
        }
    }
    pendingStart_.resize(kept);
}

// ---- copies ------------------------------------------------------------------------------------
SceneObject* World::Instantiate(const SceneObject* original, Transform* parent) {
    if (!original || !original->alive()) {
        Log::Error("Instantiate: the original is gone");
        return nullptr;
    }
    // The copy is made by saving the original to a document and building new objects from it.
    json doc = SaveObjects({original});
    auto outside = [this](const std::string& id) -> SceneObject* {
        try {
            // Text that is not a number, or is too large, makes stoull throw; it then yields null
            // like an unknown uid.
            return objectByUid(std::stoull(id));
        } catch (...) {
            return nullptr;
        }
    };
    SceneObject* copy = buildCopy(doc, "copy of " + original->path(), outside);
    // Copies of scene objects keep the original's place in the world.
    Transform* ot = original->transform_;
    // The copy has no parent yet, so local values are world values. An original at 1 under a plain
    // parent at 10 gives 11. This must come before SetParent.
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
    // Null is passed on when the original was gone.
    if (c) c->transform_->SetPositionAndRotation(pos, rot);
    return c;
}

std::shared_ptr<Prefab> Prefab::LoadAsset(const AssetRequest& rq) {
    auto p = std::make_shared<Prefab>();
    p->doc = ReadSceneDocument(*rq.world, rq.path);
    // buildCopy hands back only the first root, so a second one would be lost to the caller.
    if (p->doc["objects"].size() != 1) throw ContentError(rq.path + ": a prefab has exactly one root object");
    return p;
}

SceneObject* World::buildCopy(const json& doc, const std::string& file,
                              const std::function<SceneObject*(const std::string&)>& outside) {
    try {
        // New objects join the active scene. Only a ContentError is logged; other exceptions pass
        // straight through.
        return BuildObjects(*this, doc, file, active_.handle, outside).roots.at(0);
    } catch (const ContentError& e) {
        // The caller may catch it and go on; the log keeps it either way.
        Log::Error("Instantiate: ", e.what());
        throw;
    }
}

SceneObject* World::Instantiate(const Prefab& prefab, Transform* parent) {
    SceneObject* copy = buildCopy(prefab.doc, prefab.path);
    // Passes false, unlike the copy of a scene object: a prefab has no place in the world to keep.
    if (parent) copy->transform_->SetParent(parent, false);
    activateBuilt({copy});
    return copy;
}
SceneObject* World::Instantiate(const Prefab& prefab, const glm::vec3& pos, const glm::quat& rot, Transform* parent) {
    SceneObject* copy = buildCopy(prefab.doc, prefab.path);
    if (parent) copy->transform_->SetParent(parent, false);
    // Set after parenting, so the given pose has the last word over the one stored in the prefab.
    copy->transform_->SetPositionAndRotation(pos, rot);
    activateBuilt({copy});
    return copy;
}

}  // namespace eng
