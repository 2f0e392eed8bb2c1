/*
 * Reads listeners from a scene, calls them when an event is raised and writes them back. The codec
 * checks component and method names while loading, so most mistakes stop the load; CallMethod
 * looks them up again by name at each raise, because the target's components may have changed
 * since. Persistent listeners go through CallMethod, while those added in code are plain functions
 * called directly. Both lists are copied before they are run.
 */
#include "engine/core/Event.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Trace.h"

namespace eng {

bool CallMethod(SceneObject* obj, const std::string& component, const std::string& method, const Value& arg,
                const std::string& context) {
    if (!obj || obj->destroyed()) {
        Log::Warn(context, ": the target of ", method, " is gone");
        return false;
    }
    if (component == "SceneObject") {
        if (obj->CallOwnMethod(method, arg)) return true;
        Log::Error(context, ": SceneObject has no method '", method, "'");
        return false;
    }
    // The loop returns right after a successful call, so it never goes on over a component list
    // that the called method may have changed.
    for (auto& c : obj->components()) {
        if (!c->alive()) continue;
        const TypeInfo* t = c->typeInfo();
        if (!t) continue;
        // A base type's name matches too: isA lets a listener that names the base reach a derived
        // component. An empty name lets every registered type through.
        if (!component.empty() && t->name != component) {
            const TypeInfo* want = Registry::get().byName(component);
            if (!want || !t->isA(*want)) continue;
        }
        const MethodInfo* m = t->findMethod(method);
        if (!m) {
            // A named component's own switch, as a scene's zone turns a behaviour on and off.
            if (method == kSetEnabled && !component.empty()) {
                // Reached only when the type has no method of that name, so a registered
                // SetEnabled wins over the built-in switch.
                c->setEnabled(arg.asBool());
                return true;
            }
            // Another component further on may still match, for example a second one of a type
            // derived from the named base.
            continue;
        }
        // A routine method only builds the routine, so it has to be handed to StartRoutine to run.
        // Using the method name lets StopRoutine(name) end it.
        if (m->isRoutine()) c->StartRoutine(m->routine(c.get(), arg), method);
        else m->call(c.get(), arg);
        return true;
    }
    // With no component named, the object's own methods come last, after its components.
    if (component.empty() && obj->CallOwnMethod(method, arg)) return true;
    Log::Error(context, ": no ", component.empty() ? std::string("component") : component, " on '", obj->path(),
               "' has a method '", method, "'");
    return false;
}

void Event::Invoke(const Value& arg) {
    if (persistent.empty() && runtime_.empty()) return;
    if (Trace::Enabled()) Trace::Record("event", {{"name", label}});
    // Listeners may add or remove listeners: run over a copy.
    auto persist = persistent;
    // The copy fixes who is called in this raise: a listener removed by an earlier one is still
    // called, and one added meanwhile waits for the next raise.
    for (auto& p : persist) {
        SceneObject* o = p.target.get();
        // A target that has been destroyed is passed over without the warning CallMethod would
        // log.
        if (!o) continue;
        // The listener's own argument wins: with "arg": true in the scene, Invoke(5) passes true,
        // and without it 5.
        CallMethod(o, p.component, p.method, p.arg.empty() ? arg : p.arg, label.empty() ? "event" : label);
    }
    auto rt = runtime_;
    for (auto& [id, fn] : rt) fn(arg);
}

int Event::AddListener(std::function<void(const Value&)> fn) {
    runtime_.emplace_back(nextId_, std::move(fn));
    // Ids start at 1 and go up by one without reuse, so an old id cannot remove a later listener.
    // An id that is not in the list removes nothing.
    return nextId_++;
}
void Event::RemoveListener(int id) {
    runtime_.erase(std::remove_if(runtime_.begin(), runtime_.end(), [id](auto& p) { return p.first == id; }),
                   runtime_.end());
}
void Event::RemoveAllListeners() { runtime_.clear(); }

namespace {
Value readArg(const json& j, LoadContext& ctx) {
    if (j.is_null()) return {};
    // Text starting with '#' is taken as an object reference, so "#door" is resolved while "door"
    // goes on to ValueFromJson.
    if (j.is_string() && j.get<std::string>().rfind('#', 0) == 0)
        return Value(Ref<SceneObject>(detail::ResolveRef(j, ctx, nullptr)));
    std::optional<Value> v = ValueFromJson(j);
    if (!v) ctx.fail("a listener's argument is a bool, a number (an int or a float), a text or a reference");
    return *v;
}
}  // namespace

void Codec<Event>::read(Event& e, const json& j, LoadContext& ctx) {
    e.label = ctx.object + "." + ctx.field;
    // Cleared before the null test, so reading null leaves no persistent listeners. Listeners
    // added in code are kept.
    e.persistent.clear();
    if (j.is_null()) return;
    if (!j.is_array()) ctx.fail("an event is a list of listeners");
    std::string f = ctx.field;
    for (size_t i = 0; i < j.size(); ++i) {
        // Names the entry in error messages: the second listener of OnOpen fails as "OnOpen[1]".
        ctx.field = f + "[" + std::to_string(i) + "]";
        const json& l = j[i];
        if (!l.is_object()) ctx.fail("a listener is {\"target\": \"#id\", \"component\": ..., \"method\": ...}");
        Event::Persistent p;
        std::string type;
        if (!l.contains("target")) ctx.fail("listener without a target");
        p.target = detail::ResolveRef(l["target"], ctx, &type);
        if (l.contains("component") && !l["component"].is_string())
            ctx.fail("a listener's \"component\" is the name of a component type");
        // Without a "component" key the type reported by ResolveRef is used. The string check
        // above must come first, because value() throws the library's own error on another kind of
        // value.
        p.component = l.value("component", type);
        if (!l.contains("method") || !l["method"].is_string()) ctx.fail("listener without a method name");
        p.method = l["method"].get<std::string>();
        // An explicit empty name passes both checks, as the component that will answer is only
        // found at the call.
        if (p.component != "SceneObject" && !p.component.empty()) {
            const TypeInfo* t = Registry::get().byName(p.component);
            if (!t) ctx.fail("unknown component type '" + p.component + "'");
            if (!t->findMethod(p.method) && p.method != kSetEnabled)
                ctx.fail(p.component + " has no method '" + p.method + "'");
        } else if (p.component == "SceneObject" && p.method != "SetActive" && p.method != "Destroy") {
            ctx.fail("SceneObject has no method '" + p.method + "'");
        }
        if (l.contains("arg")) p.arg = readArg(l["arg"], ctx);
        e.persistent.push_back(std::move(p));
    }
    // The field name was changed for each entry and is put back for the caller's later messages.
    ctx.field = f;
}

json Codec<Event>::write(const Event& e, SaveContext& ctx) {
    json a = json::array();
    for (auto& p : e.persistent) {
        // A listener whose target is gone is left out, so later ones move up in the saved list.
        if (!p.target) continue;
        json l = {{"target", detail::WriteRef(p.target.get(), ctx)}, {"component", p.component}, {"method", p.method}};
        // An empty argument writes no "arg" key, which reads back as empty and so still passes on
        // the raised value.
        const auto& v = p.arg.v;
        if (std::holds_alternative<bool>(v)) l["arg"] = std::get<bool>(v);
        else if (std::holds_alternative<int>(v)) l["arg"] = std::get<int>(v);
        else if (std::holds_alternative<float>(v)) l["arg"] = std::get<float>(v);
        else if (std::holds_alternative<std::string>(v)) l["arg"] = std::get<std::string>(v);
        else if (auto* o = std::get_if<Ref<SceneObject>>(&v); o && *o) l["arg"] = detail::WriteRef(o->get(), ctx);
        a.push_back(l);
    }
    return a;
}

}  // namespace eng
