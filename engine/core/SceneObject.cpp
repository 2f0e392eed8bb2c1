/*
 * Carries out the parts of a scene object that reach beyond its own fields: ownership of
 * components, walks up and down the hierarchy, and the text form of references. Parent links live
 * in the transforms, so parentObject, path and visit all go through transform_, which attach sets
 * when a Transform is added and which must exist before they are called. Activation and
 * destruction are passed on to the world. ResolveRef and WriteRef are the two directions that the
 * reference codecs in the header build on.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng {

SceneObject::SceneObject(World& w, std::string name) : world_(&w), name_(std::move(name)) {}

SceneObject::~SceneObject() { markDead(); }

void SceneObject::setLayer(int l) {
    assert(l >= 0 && l < 32 && "layers are 0..31");
    if (l == layer_) return;
    layer_ = l;
    if (transform_) transform_->noteChanged();
}

SceneObject* SceneObject::parentObject() const {
    Transform* p = transform_->parent();
    return p ? p->object() : nullptr;
}

void SceneObject::SetActive(bool on) { world_->setActive(this, on); }

// Collects names from this object up to the root, then joins them in reverse: Leaf under Hinge
// under Door gives "Door/Hinge/Leaf".
std::string SceneObject::path() const {
    std::vector<const std::string*> names{&name_};
    for (Transform* t = transform_->parent(); t; t = t->parent()) names.push_back(&t->object()->name());
    std::string p;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (!p.empty()) p += '/';
        p += **it;
    }
    return p;
}

Component* SceneObject::attach(std::unique_ptr<Component> c) {
    assert(!destroyed() && "AddComponent on a destroyed object");
    // The owner is set and the component stored before the world is told, so componentAttached
    // gets a component that is already in place.
    c->object_ = this;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    if (auto* t = dynamic_cast<Transform*>(raw)) transform_ = t;
    world_->componentAttached(raw);
    return raw;
}

Component* SceneObject::AddComponent(const TypeInfo& type) {
    assert(type.create && "this type cannot be created: abstract or not a component");
    return attach(type.create());
}

// Also matches types derived from the named one. An unregistered name gives null, like a missing
// component.
Component* SceneObject::GetComponentByName(const std::string& typeName) const {
    const TypeInfo* want = Registry::get().byName(typeName);
    if (!want) return nullptr;
    for (auto& c : components_)
        if (c->alive() && c->typeInfo() && c->typeInfo()->isA(*want)) return c.get();
    return nullptr;
}

void SceneObject::visit(bool includeInactive, const std::function<bool(const SceneObject*)>& fn) const {
    if (!alive() || (!includeInactive && !activeInHierarchy_)) return;
    if (!fn(this)) return;
    // A return leaves only one level of the recursion; this flag makes the levels above stop too
    // once fn has said false.
    bool more = true;
    std::function<void(const Transform*)> rec = [&](const Transform* t) {
        for (Transform* c : t->children()) {
            if (!more) return;
            SceneObject* o = c->object();
            // Skipping a child skips everything below it.
            if (!o->alive() || (!includeInactive && !o->activeInHierarchy_)) continue;
            if (!fn(o)) {
                more = false;
                return;
            }
            rec(c);
        }
    };
    rec(transform_);
}

bool SceneObject::CallOwnMethod(const std::string& method, const Value& arg) {
    if (method == "SetActive") {
        SetActive(arg.asBool());
        return true;
    }
    if (method == "Destroy") {
        world_->Destroy(this);
        return true;
    }
    return false;
}

namespace detail {
// "#door/IT_Puerta" gives id "door" and type "IT_Puerta". Null and "" mean no reference; other bad
// input goes to ctx.fail, which must not return, since the lines after each check rely on it
// having passed.
SceneObject* ResolveRef(const json& j, LoadContext& ctx, std::string* componentType) {
    if (j.is_null()) return nullptr;
    if (!j.is_string()) ctx.fail("expected a reference \"#id\" or \"#id/Type\", or null");
    std::string s = j.get<std::string>();
    if (s.empty()) return nullptr;
    if (s[0] != '#') ctx.fail("reference '" + s + "' must start with '#'");
    std::string id = s.substr(1);
    size_t slash = id.find('/');
    if (slash != std::string::npos) {
        if (!componentType) ctx.fail("an object field takes \"#id\" without a component");
        *componentType = id.substr(slash + 1);
        if (!Registry::get().byName(*componentType)) ctx.fail("unknown component type '" + *componentType + "'");
        id = id.substr(0, slash);
    }
    SceneObject* o = ctx.resolve ? ctx.resolve(id) : nullptr;
    if (!o) ctx.fail(std::string("reference to unknown object '#").append(id).append("'"));
    return o;
}
// Without idOf the uid is written, so uid 42 becomes "#42". The object must not be null; the
// codecs test that first.
std::string WriteRef(const SceneObject* o, SaveContext& ctx) {
    return std::string("#").append(ctx.idOf ? ctx.idOf(o) : std::to_string(o->uid()));
}
}  // namespace detail

}  // namespace eng
