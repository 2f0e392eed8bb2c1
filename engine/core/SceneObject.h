// Scene objects: a name, a tag, a layer, an active flag, a transform and components.
//
// Objects are made and destroyed by the world only (World::CreateObject, Instantiate, Destroy).
// Destroying is deferred to the end of the frame, but the object reports itself destroyed at
// once and handles to it read empty from then on.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace eng {

class World;

class SceneObject : public Tracked {
public:
    ~SceneObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(const std::string& t) const { return tag_ == t; }
    // 0..31
    int layer() const { return layer_; }
    void setLayer(int l);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // What finds count as active: active in the hierarchy, or about to be because the hierarchy it
    // is in is being switched on right now (a scene's Awake finds the objects that wake after it).
    bool foundAsActive() const { return activeInHierarchy_ || waking_; }
    void SetActive(bool on);
    bool destroyed() const { return !alive(); }
    // Static geometry: never moves; navigation bakes it ("static": true in a scene file).
    bool isStatic = false;

    Transform* transform() const { return transform_; }
    // The parent's object; null for a root.
    SceneObject* parentObject() const;
    World& world() const { return *world_; }
    // Names from the root, joined by '/'.
    std::string path() const;
    // Unique for the run, also used to write references when an object is copied.
    unsigned long long uid() const { return uid_; }
    // Which loaded scene owns it; -1 for objects that survive scene loads.
    int scene() const { return scene_; }

    template <class T, class... A>
    T* AddComponent(A&&... args) {
        return static_cast<T*>(attach(std::unique_ptr<Component>(new T(std::forward<A>(args)...))));
    }
    Component* AddComponent(const TypeInfo& type);

    // First live component that is a T (or derives from it).
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (c->alive())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (c->alive())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Depth first from this object; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    Component* GetComponentByName(const std::string& typeName) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // A registered method of the object itself (SetActive), for events and scripts.
    bool CallOwnMethod(const std::string& method, const Value& arg);

private:
    friend class World;
    friend class Transform;
    SceneObject(World& w, std::string name);
    Component* attach(std::unique_ptr<Component> c);
    void visit(bool includeInactive, const std::function<bool(const SceneObject*)>& fn) const;

    World* world_;
    Transform* transform_ = nullptr;  // beside the flags the frame reads for every component
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool waking_ = false;  // in a hierarchy being switched on, not yet reached
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool pendingDestroy_ = false;
    int scene_ = 0;
    unsigned long long uid_ = 0;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}
inline Transform* Component::transform() const { return object_->transform(); }

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    visit(includeInactive, [&](const SceneObject* o) {
        found = o->GetComponent<T>();
        return found == nullptr;
    });
    return found;
}
template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    visit(includeInactive, [&](const SceneObject* o) {
        for (T* t : o->GetComponents<T>()) out.push_back(t);
        return true;
    });
    return out;
}
template <class T>
T* SceneObject::GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parentObject())
        if (T* c = o->template GetComponent<T>()) return c;
    return nullptr;
}

}  // namespace eng

namespace eng {
// References in scene files: "#id" for an object, "#id/Type" for one of its components
// (the first of that type; "#id" alone for a component field picks the first of the field's type).
namespace detail {
SceneObject* ResolveRef(const json& j, LoadContext& ctx, std::string* componentType);
std::string WriteRef(const SceneObject* o, SaveContext& ctx);
}  // namespace detail

template <>
struct Codec<Ref<SceneObject>> {
    static void read(Ref<SceneObject>& o, const json& j, LoadContext& ctx) { o = detail::ResolveRef(j, ctx, nullptr); }
    static json write(const Ref<SceneObject>& v, SaveContext& s) {
        return v ? json(detail::WriteRef(v.get(), s)) : json();
    }
};
template <class T>
struct Codec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static void read(Ref<T>& o, const json& j, LoadContext& ctx) {
        std::string type;
        SceneObject* obj = detail::ResolveRef(j, ctx, &type);
        if (!obj) {
            o = nullptr;
            return;
        }
        T* found = nullptr;
        if (type.empty()) {
            found = obj->GetComponent<T>();
        } else {
            Component* c = obj->GetComponentByName(type);
            found = dynamic_cast<T*>(c);
            if (c && !found) ctx.fail("component " + type + " of '" + obj->name() + "' is not of the field's type");
        }
        if (!found) ctx.fail("object '" + obj->name() + "' has no component of the field's type");
        o = found;
    }
    static json write(const Ref<T>& v, SaveContext& s) {
        if (!v) return json();
        return detail::WriteRef(v->object(), s) + "/" + v->typeName();
    }
};
}  // namespace eng
