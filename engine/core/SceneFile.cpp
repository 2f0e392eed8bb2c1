/*
 * Turns scene JSON into live objects and back. BuildObjects drives a SceneBuilder in two passes:
 * create() walks the tree, makes objects and components, and queues parent links and component
 * values; finish() then makes the links and reads the values, once the ids are known. Prefabs are
 * read from their own files during the first pass, each with its own id scope. An error in either
 * pass discards the objects made so far. SaveObjects goes the other way and writes a tree in the
 * form create() accepts.
 */
#include "engine/core/SceneFile.h"

#include <set>

#include "engine/core/Assets.h"
#include "engine/core/World.h"

namespace eng {

namespace {

// The ids of one document. Each use of a prefab gets a new Scope, so its ids can't clash with
// those of the including file or of a second copy of the same prefab.
struct Scope {
    std::string file;
    std::map<std::string, SceneObject*> ids;
    // Asked only when the id isn't found here. Prefab scopes leave it empty, so an unknown id
    // inside a prefab gives nullptr.
    std::function<SceneObject*(const std::string&)> outside;
    bool runtimeIds = false;  // a copy's: objects are labelled by name, which runs do not change
    SceneObject* find(const std::string& id) const {
        auto it = ids.find(id);
        if (it != ids.end()) return it->second;
        return outside ? outside(id) : nullptr;
    }
};

// One component entry whose values wait for finish(). Entries are read in the order added: a
// prefab's own values first, then those of the object that uses it, which win.
struct PendingFields {
    Component* component;
    // A copy, because a prefab's document is a local of create() and is gone before finish() runs.
    json fields;
    Scope* scope;
    std::string object;  // label for messages
};

// Any other key is an error, so a misspelt one is reported, not ignored. A new key needs a place
// here and code in create() or applyCommon(); overrides then accept it too, unless their own check
// refuses it.
const std::set<std::string> kObjectKeys = {"id",     "name",      "tag",        "layer",   "active",
                                           "parent", "position",  "rotation",   "scale",   "static",
                                           "prefab", "overrides", "components", "children"};

}  // namespace

// Not in the anonymous namespace: the world lets it build objects without running their lifecycle.
class SceneBuilder {
public:
    SceneBuilder(World& w, int scene) : w_(w), scene_(scene) {}

    // Held by pointer so that a Scope keeps its address while the list grows: pending, parents and
    // ctx.resolve all point to scopes.
    std::vector<std::unique_ptr<Scope>> scopes;
    std::vector<PendingFields> pending;
    std::vector<std::pair<SceneObject*, std::pair<std::string, Scope*>>> parents;
    std::vector<SceneObject*> roots;
    // Every object from createForLoad, prefab parts included. Each is noted as soon as it exists,
    // so discard() finds it whatever check fails next.
    std::vector<SceneObject*> created;

    // Builds one entry with its children and returns the object; parent is null for top-level
    // entries. Component values and "parent" links are only queued, as they may name objects that
    // come later in the file.
    SceneObject* create(const json& o, Transform* parent, Scope& scope, int depth) {
        LoadContext ctx = context(scope, label(o, scope));
        // Stops a prefab that includes itself, which would otherwise recurse without end. A child
        // level and a prefab each add one, so a child that uses a prefab adds two.
        if (depth > 64) ctx.fail("objects nested more than 64 deep (a prefab that includes itself?)");
        if (!o.is_object()) ctx.fail("an object entry must be a JSON object");
        for (auto& [k, v] : o.items())
            if (!kObjectKeys.count(k)) ctx.fail("unknown key '" + k + "'");

        SceneObject* obj = nullptr;
        if (o.contains("prefab")) {
            if (!o["prefab"].is_string()) ctx.fail("'prefab' must be the path of a prefab file");
            std::string path = o["prefab"];
            json doc;
            try {
                doc = ReadSceneDocument(w_, path);
            } catch (const ContentError& e) {
                ctx.fail(std::string("prefab: ") + e.what());
            }
            const json& objs = doc["objects"];
            if (objs.size() != 1) ctx.fail("prefab '" + path + "' must have exactly one root object");
            auto inner = std::make_unique<Scope>();
            inner->file = path;
            Scope* innerScope = inner.get();
            scopes.push_back(std::move(inner));
            obj = create(objs[0], parent, *innerScope, depth + 1);
            if (o.contains("name")) applyName(obj, o, ctx);
            // Gets the outer scope, so an id in these settings means an object of the including
            // file, not one inside the prefab.
            applyCommon(obj, o, ctx, scope);
            if (o.contains("overrides")) {
                const json& ov = o["overrides"];
                if (!ov.is_object()) ctx.fail("'overrides' maps child paths to object settings");
                for (auto& [childPath, spec] : ov.items()) {
                    Transform* t = obj->transform()->Find(childPath);
                    if (!t) ctx.fail("override for unknown child '" + childPath + "' of prefab '" + path + "'");
                    LoadContext cc = context(scope, label(o, scope) + "/" + childPath);
                    if (!spec.is_object()) cc.fail("an override is an object");
                    // This leaves name, tag, layer, active, static, position, rotation, scale and
                    // components open to overrides.
                    for (auto& [k, v] : spec.items())
                        if (k == "id" || k == "prefab" || k == "children" || k == "overrides" || k == "parent" ||
                            !kObjectKeys.count(k))
                            cc.fail("key '" + k + "' cannot be overridden");
                    if (spec.contains("name")) applyName(t->object(), spec, cc);
                    applyCommon(t->object(), spec, cc, scope);
                }
            }
        } else {
            obj = w_.createForLoad("", parent, scene_);
            created.push_back(obj);
            // Without a "name" the object takes its text id as name, or "Object" when there is
            // none.
            applyName(obj, o, ctx);
            if (!o.contains("name"))
                obj->setName(o.contains("id") && o["id"].is_string() ? o["id"].get<std::string>() : "Object");
            applyCommon(obj, o, ctx, scope);
        }
        if (o.contains("id")) {
            if (!o["id"].is_string() && !o["id"].is_number_integer()) ctx.fail("'id' must be a text");
            std::string id =
                o["id"].is_string() ? o["id"].get<std::string>() : std::to_string(o["id"].get<long long>());
            if (id.empty() || id.find('/') != std::string::npos) ctx.fail("an id is a non-empty text without '/'");
            // For a prefab entry the id leads to the prefab's root object. The number 7 and the
            // text "7" count as the same id.
            if (!scope.ids.emplace(id, obj).second) ctx.fail("duplicate id '" + id + "'");
        }
        if (o.contains("parent")) {
            if (parent) ctx.fail("'parent' is only for top-level objects; this one is already a child");
            const json& p = o["parent"];
            if (!p.is_string()) ctx.fail("'parent' is the id of another object");
            std::string id = p;
            if (!id.empty() && id[0] == '#') id = id.substr(1);
            parents.push_back({obj, {id, &scope}});
        }
        if (o.contains("children")) {
            if (!o["children"].is_array()) ctx.fail("'children' must be a list of objects");
            // On a prefab entry these are added to the children the prefab brings.
            for (auto& c : o["children"]) create(c, obj->transform(), scope, depth + 1);
        }
        return obj;
    }

    // Second pass, run once after the last create(). Links go first, so the hierarchy is complete
    // when component values are read.
    void finish() {
        for (auto& [obj, ref] : parents) {
            SceneObject* p = ref.second->find(ref.first);
            LoadContext ctx = context(*ref.second, obj->name());
            if (!p) ctx.fail("parent '" + ref.first + "' is not an object of this file");
            // Tested against the links made so far: if a names b and b names a, a goes under b
            // first, and then b is refused because a is already below it.
            if (p == obj || p->transform()->IsChildOf(obj->transform())) ctx.fail("'parent' makes a cycle");
            obj->transform()->SetParent(p->transform(), false);
        }
        for (auto& pf : pending) {
            const TypeInfo* t = pf.component->typeInfo();
            LoadContext ctx = context(*pf.scope, pf.object);
            for (auto& [key, value] : pf.fields.items()) {
                // "type" already chose the component in applyCommon(), and "enabled" is handled
                // just below, so neither can serve as the name of a registered field.
                if (key == "type") continue;
                ctx.field = t->name + "." + key;
                if (key == "enabled") {
                    if (!value.is_boolean()) ctx.fail("expected true or false");
                    // Set quietly: nothing is awake yet.
                    w_.setEnabledForLoad(pf.component, value.get<bool>());
                    continue;
                }
                const FieldInfo* f = t->findField(key);
                if (!f) ctx.fail("no field '" + key + "' in " + t->name);
                f->read(pf.component, value, ctx);
            }
        }
    }

    // The result points to scope through resolve, so it must not be used after the builder is
    // gone.
    LoadContext context(Scope& scope, const std::string& object) {
        LoadContext ctx;
        ctx.world = &w_;
        ctx.file = scope.file;
        ctx.object = object;
        Scope* s = &scope;
        ctx.resolve = [s](const std::string& id) { return s->find(id); };
        return ctx;
    }

    // Nothing half-built stays behind.
    void discard() { w_.discardUnborn(created); }

private:
    // How messages and event names call the object: its id, else its name.
    static std::string label(const json& o, const Scope& scope) {
        if (o.is_object()) {
            if (!scope.runtimeIds && o.contains("id") && o["id"].is_string()) return o["id"];
            if (o.contains("name") && o["name"].is_string()) return o["name"];
        }
        return "?";
    }

    void applyName(SceneObject* obj, const json& o, LoadContext& ctx) {
        if (!o.contains("name")) return;
        if (!o["name"].is_string()) ctx.fail("'name' must be a text");
        obj->setName(o["name"]);
    }

    // Shared by plain objects, prefab copies and overrides. A key that is absent leaves the object
    // as it is, which lets an override change just some settings.
    void applyCommon(SceneObject* obj, const json& o, LoadContext& ctx, Scope& scope) {
        if (o.contains("tag")) {
            if (!o["tag"].is_string()) ctx.fail("'tag' must be a text");
            std::string tag = o["tag"];
            if (w_.project().raw.is_object() && !w_.project().hasTag(tag))
                ctx.fail("tag '" + tag + "' is not listed in the project file");
            obj->setTag(tag);
        }
        if (o.contains("layer")) {
            const json& l = o["layer"];
            int idx = -1;
            if (l.is_number_integer())
                idx = NumberAs<int>(l).value_or(-1);  // refused below, never narrowed into range
            else if (l.is_string())
                idx = w_.project().layerIndex(l.get<std::string>());
            else
                ctx.fail("'layer' is a layer name or an index");
            // Catches 40 directly, and 3000000000 by way of the -1 that stands for a number no int
            // holds.
            if (idx < 0 || idx > 31) ctx.fail("unknown layer " + l.dump());
            obj->setLayer(idx);
        }
        if (o.contains("static")) {
            if (!o["static"].is_boolean()) ctx.fail("'static' must be true or false");
            obj->isStatic = o["static"].get<bool>();
        }
        if (o.contains("active")) {
            if (!o["active"].is_boolean()) ctx.fail("'active' must be true or false");
            w_.setActiveForLoad(obj, o["active"].get<bool>());
        }
        Transform* t = obj->transform();
        if (o.contains("position")) {
            ctx.field = "position";
            glm::vec3 v;
            Codec<glm::vec3>::read(v, o["position"], ctx);
            t->setLocalPosition(v);
        }
        if (o.contains("rotation")) {
            ctx.field = "rotation";
            glm::vec3 v;
            Codec<glm::vec3>::read(v, o["rotation"], ctx);
            t->setLocalEulerAngles(v);
        }
        if (o.contains("scale")) {
            ctx.field = "scale";
            glm::vec3 v;
            Codec<glm::vec3>::read(v, o["scale"], ctx);
            t->setLocalScale(v);
        }
        // Without this, a later error such as a bad component list would be reported under "scale"
        // or another earlier field.
        ctx.field.clear();
        if (o.contains("components")) {
            const json& cs = o["components"];
            if (!cs.is_array()) ctx.fail("'components' must be a list");
            for (size_t i = 0; i < cs.size(); ++i) {
                const json& c = cs[i];
                ctx.field = "components[" + std::to_string(i) + "]";
                if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                    ctx.fail("a component is an object with a \"type\"");
                std::string type = c["type"];
                const TypeInfo* ti = Registry::get().byName(type);
                if (!ti || !ti->isComponent) ctx.fail("unknown component type '" + type + "'");
                Component* target = nullptr;
                if (type == "Transform") ctx.fail("the transform is set with position, rotation and scale");
                // On a prefab copy, a component of the same type is overridden rather than added.
                for (auto& existing : obj->components())
                    if (existing->typeInfo() == ti) {
                        target = existing.get();
                        break;
                    }
                if (!target) {
                    if (!ti->create) ctx.fail("component type '" + type + "' cannot be created (abstract)");
                    target = obj->AddComponent(*ti);
                }
                // Queued for a component the prefab already has, too; fields this entry leaves out
                // keep the prefab's values.
                pending.push_back({target, c, &scope, ctx.object});
            }
            ctx.field.clear();
        }
    }

    World& w_;
    int scene_;
};

namespace {

// Writes an object and its living children by recursion. Prefab use isn't recorded: the objects
// are written out in full.
json objectToJson(const SceneObject* o, SaveContext& sc, bool layerNames) {
    json j;
    j["id"] = sc.idOf(o);
    j["name"] = o->name();
    j["tag"] = o->tag();
    const std::string& layer = o->world().project().layers[o->layer()];
    // A layer without a name falls back to its index, which applyCommon() also reads.
    if (layerNames && !layer.empty())
        j["layer"] = layer;
    else
        j["layer"] = o->layer();
    j["active"] = o->activeSelf();
    if (o->isStatic) j["static"] = true;
    Transform* t = o->transform();
    j["position"] = Codec<glm::vec3>::write(t->localPosition(), sc);
    j["rotation"] = Codec<glm::vec3>::write(t->localEulerAngles(), sc);
    j["scale"] = Codec<glm::vec3>::write(t->localScale(), sc);
    json comps = json::array();
    for (auto& c : o->components()) {
        // Position, rotation and scale already cover the transform, and applyCommon() refuses a
        // "Transform" entry.
        if (!c->alive() || dynamic_cast<const Transform*>(c.get())) continue;
        const TypeInfo* ti = c->typeInfo();
        if (!ti) continue;
        json cj = WriteRecordFields(*ti, c.get(), sc);
        cj["type"] = ti->name;
        cj["enabled"] = c->enabled();
        comps.push_back(cj);
    }
    j["components"] = comps;
    json kids = json::array();
    for (Transform* ch : t->children())
        if (ch->object()->alive()) kids.push_back(objectToJson(ch->object(), sc, layerNames));
    if (!kids.empty()) j["children"] = kids;
    return j;
}

}  // namespace

// outside, when given, resolves ids that doc lacks, and also makes messages label objects by name.
// If anything throws, the objects built so far are discarded and the exception goes on to the
// caller. The returned ids are those of doc itself, without the ones inside prefabs.
BuiltObjects BuildObjects(World& w, const json& doc, const std::string& file, int scene,
                          const std::function<SceneObject*(const std::string&)>& outside) {
    SceneBuilder b(w, scene);
    auto top = std::make_unique<Scope>();
    top->file = file;
    top->outside = outside;
    top->runtimeIds = static_cast<bool>(outside);
    Scope* scope = top.get();
    b.scopes.push_back(std::move(top));
    BuiltObjects out;
    try {
        LoadContext ctx = b.context(*scope, "");
        if (!doc.is_object()) ctx.fail("a scene file is an object with \"format\" and \"objects\"");
        if (!doc.contains("objects") || !doc["objects"].is_array()) ctx.fail("missing the list \"objects\"");
        for (auto& o : doc["objects"]) out.roots.push_back(b.create(o, nullptr, *scope, 0));
        b.finish();
    } catch (...) {
        b.discard();
        throw;
    }
    // Objects given a parent are no longer roots.
    std::vector<SceneObject*> roots;
    for (SceneObject* r : out.roots)
        if (!r->transform()->parent()) roots.push_back(r);
    out.roots = roots;
    out.ids = scope->ids;
    return out;
}

// Ids are the objects' uids in decimal, so uid 12 becomes "12", and layers are written as indexes.
json SaveObjects(const std::vector<const SceneObject*>& roots) {
    SaveContext sc;
    sc.idOf = [](const SceneObject* o) { return std::to_string(o->uid()); };
    json objs = json::array();
    for (auto* r : roots) objs.push_back(objectToJson(r, sc, false));
    return json{{"format", kSceneFormat}, {"objects", objs}};
}

// The caller picks the ids, and named layers are written by name. To be readable again, an id must
// be non-empty, without '/' and used once, as create() refuses others.
json SaveObjects(const std::vector<const SceneObject*>& roots,
                 const std::function<std::string(const SceneObject*)>& idOf) {
    SaveContext sc;
    sc.idOf = idOf;
    json objs = json::array();
    for (auto* r : roots) objs.push_back(objectToJson(r, sc, true));
    return json{{"format", kSceneFormat}, {"objects", objs}};
}

json ReadSceneDocument(World& w, const std::string& relativePath) {
    return ParseSceneDocument(ReadTextFile(w.assets().fullPath(relativePath), relativePath), relativePath);
}

// Checks the outer shape only, so callers can use doc["objects"] as a list; the entries are
// checked in SceneBuilder::create().
json ParseSceneDocument(const std::string& text, const std::string& relativePath) {
    json doc = ParseJsonText(text, relativePath);
    if (!doc.is_object())
        throw ContentError(relativePath + ": a scene file is an object with \"format\" and \"objects\"");
    if (!doc.contains("format"))
        throw ContentError(relativePath + ": missing \"format\" (this engine reads format " +
                           std::to_string(kSceneFormat) + ")");
    // NumberAs alone would take 1.0 as 1, so the first test asks for a JSON integer. One too large
    // for an int gives nullopt, which never equals kSceneFormat and is refused as well.
    if (!doc["format"].is_number_integer() || NumberAs<int>(doc["format"]) != kSceneFormat)
        throw ContentError(relativePath + ": format " + doc["format"].dump() +
                           " is not supported (this engine reads format " + std::to_string(kSceneFormat) + ")");
    if (!doc.contains("objects") || !doc["objects"].is_array())
        throw ContentError(relativePath + ": missing the list \"objects\"");
    return doc;
}

}  // namespace eng
