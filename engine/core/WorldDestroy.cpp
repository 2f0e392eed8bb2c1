// Destroying objects and components: marked at once, their lifecycle run and their memory freed
// at the end of the frame.
#include <algorithm>
#include <functional>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng {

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
    rebuildHandlerLists();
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

}  // namespace eng
