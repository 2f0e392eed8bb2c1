// Finding objects by tag, by path and by uid.
#include "engine/core/World.h"

namespace eng {

// ---- finding -----------------------------------------------------------------------------------
SceneObject* World::FindWithTag(const std::string& tag, bool includeInactive) const {
    // Objects are scanned in creation order, so the oldest match wins. The alive() test is needed
    // because a destroyed object stays in the list until the flush at the end of the frame.
    for (auto& o : objects_)
        if (o->alive() && (includeInactive || o->foundAsActive()) && o->tag_ == tag) return o.get();
    return nullptr;
}
std::vector<SceneObject*> World::FindObjectsWithTag(const std::string& tag, bool includeInactive) const {
    std::vector<SceneObject*> out;
    for (auto& o : objects_)
        if (o->alive() && (includeInactive || o->foundAsActive()) && o->tag_ == tag) out.push_back(o.get());
    return out;
}
std::vector<SceneObject*> World::roots() const {
    std::vector<SceneObject*> out;
    for (auto& o : objects_)
        if (o->alive() && !o->transform_->parent_) out.push_back(o.get());
    return out;
}
SceneObject* World::Find(const std::string& path, bool includeInactive) const {
    // "hall/door/knob" splits into "hall" and "door/knob". Both "hall" and "hall/" leave the rest
    // empty, and then the root itself is the result.
    std::string first = path.substr(0, path.find('/'));
    std::string rest = path.find('/') == std::string::npos ? "" : path.substr(path.find('/') + 1);
    for (SceneObject* r : roots()) {
        if (r->name() != first) continue;
        SceneObject* found = r;
        if (!rest.empty()) {
            // Roots may share a name, so a miss below one of them, or an inactive hit, moves on to
            // the next.
            Transform* t = r->transform_->Find(rest);
            found = t ? t->object() : nullptr;
        }
        if (found && (includeInactive || found->foundAsActive())) return found;
    }
    return nullptr;
}
SceneObject* World::objectByUid(unsigned long long uid) const {
    // A destroyed object keeps its uid entry until it is flushed, hence the alive() test.
    auto it = byUid_.find(uid);
    return it == byUid_.end() || !it->second->alive() ? nullptr : it->second;
}

}  // namespace eng
