// Destroying objects and components: marked at once, their lifecycle run and their memory freed
// at the end of the frame.
#include <algorithm>
#include <functional>
#include <unordered_set>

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
    // Children before parents, as on deactivation. The whole hierarchy goes, also what was
    // attached to it after the Destroy call. Unhooking from a live parent is left to the caller,
    // which does it once for all the children that parent loses.
    std::vector<Transform*> kids = std::move(o->transform_->children_);
    o->transform_->children_.clear();
    for (Transform* k : kids)
        if (k->parent_ == o->transform_) destroyNow(k->object());  // not one unhooked earlier in this flush
    o->pendingDestroy_ = true;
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
        raw->markDead();
        if (raw->order_ < order_.size() && order_[raw->order_] == raw) order_[raw->order_] = nullptr;
    }
    o->markDead();
    byUid_.erase(o->uid_);
    needsCompaction_ = true;
}

void World::flushDestroyed() {
    // OnDestroy may destroy more: loop until nothing is left. Every step is linear in what is
    // removed, so tearing down a scene is linear in its objects.
    std::vector<Transform*> bereaved;  // live parents that lost children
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
            if (c->order_ < order_.size() && order_[c->order_] == c) order_[c->order_] = nullptr;
            auto& v = c->object_->components_;
            v.erase(std::remove_if(v.begin(), v.end(), [c](auto& p) { return p.get() == c; }), v.end());
            needsCompaction_ = true;
        }
        auto objs = std::move(doomedObjects_);
        doomedObjects_.clear();
        for (SceneObject* o : objs) {
            // Only the top of each destroyed hierarchy; what lies under it goes with it.
            Transform* p = o->transform_->parent_;
            if (p && p->object()->pendingDestroy_) continue;
            destroyNow(o);
            if (p) {
                o->transform_->parent_ = nullptr;
                bereaved.push_back(p);
            }
        }
        dropRoutinesOfTheDead();
    }
    std::sort(bereaved.begin(), bereaved.end());
    bereaved.erase(std::unique(bereaved.begin(), bereaved.end()), bereaved.end());
    for (Transform* p : bereaved)
        if (!p->object()->pendingDestroy_)
            std::erase_if(p->children_, [](Transform* t) { return t->object()->pendingDestroy_; });
    if (!needsCompaction_) return;
    needsCompaction_ = false;
    std::erase_if(objects_, [](const std::unique_ptr<SceneObject>& o) { return o->pendingDestroy_; });
    std::erase(order_, nullptr);
    for (size_t i = 0; i < order_.size(); ++i) order_[i]->order_ = static_cast<unsigned>(i);
    rebuildHandlerLists();
    std::erase_if(pendingStart_, [](const Ref<Component>& r) { return !r; });
}

void World::discardUnborn(const std::vector<SceneObject*>& objects) {
    // They never woke: no hooks run. They go at once, and only they: the frame's pending
    // destroys stay for the end of the frame, and the update order keeps its places (the
    // emptied slots are compacted then).
    std::unordered_set<SceneObject*> doomed(objects.begin(), objects.end());
    for (SceneObject* o : objects) {
        for (auto& c : o->components_) {
            c->markDead();
            if (c->order_ < order_.size() && order_[c->order_] == c.get()) order_[c->order_] = nullptr;
        }
        o->markDead();
        byUid_.erase(o->uid_);
        if (Transform* p = o->transform_->parent_)
            if (!doomed.count(p->object())) {
                auto& ch = p->children_;
                ch.erase(std::remove(ch.begin(), ch.end(), o->transform_), ch.end());
            }
    }
    needsCompaction_ = true;
    std::erase_if(objects_, [&](const std::unique_ptr<SceneObject>& o) { return doomed.count(o.get()) > 0; });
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
