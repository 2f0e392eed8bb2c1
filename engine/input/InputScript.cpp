#include "engine/input/InputScript.h"

#include <map>
#include <sstream>

#include "engine/core/Assets.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"

namespace eng {

namespace {
std::map<std::string, ScriptVerb>& verbs() {
    static std::map<std::string, ScriptVerb> v;
    return v;
}

float num(const ScriptCommand& c, size_t i) {
    try {
        size_t used = 0;
        float f = std::stof(c.args.at(i), &used);
        if (used != c.args[i].size()) throw std::invalid_argument("x");
        return f;
    } catch (...) {
        throw ScriptError(c.where + ": '" + c.args.at(i) + "' is not a number");
    }
}

SceneObject* target(World& w, const ScriptCommand& c) {
    SceneObject* o = w.Find(c.args.at(0), true);
    if (!o) Log::Error(c.where, ": no object '", c.args[0], "'");
    return o;
}

// "Type.member" split.
std::pair<std::string, std::string> member(const ScriptCommand& c) {
    const std::string& s = c.args.at(1);
    size_t dot = s.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == s.size())
        throw ScriptError(c.where + ": expected Component.member, got '" + s + "'");
    return {s.substr(0, dot), s.substr(dot + 1)};
}

Value parseArg(World& w, const std::string& text, const std::string& where) {
    if (!text.empty() && text[0] == '#') {
        SceneObject* o = w.Find(text.substr(1), true);
        if (!o) Log::Error(where, ": no object '", text.substr(1), "'");
        return Value(Ref<SceneObject>(o));
    }
    json j;
    try {
        j = ParseJson(text);
    } catch (...) {
        return Value(text);  // a bare word is a text
    }
    if (j.is_boolean()) return Value(j.get<bool>());
    if (j.is_number_integer()) return Value(j.get<int>());
    if (j.is_number()) return Value(j.get<float>());
    if (j.is_string()) return Value(j.get<std::string>());
    return Value(text);
}

json describe(SceneObject* o) {
    SaveContext sc;
    sc.idOf = [](const SceneObject* x) { return x->path(); };
    json comps = json::object();
    for (auto& c : o->components()) {
        if (!c->alive() || dynamic_cast<Transform*>(c.get()) || !c->typeInfo()) continue;
        json f = WriteRecordFields(*c->typeInfo(), c.get(), sc);
        f["enabled"] = c->enabled();
        comps[c->typeName()] = f;
    }
    Transform* t = o->transform();
    auto v3 = [](glm::vec3 v) { return json::array({v.x, v.y, v.z}); };
    return {{"path", o->path()},           {"active", o->activeInHierarchy()}, {"position", v3(t->position())},
            {"rotation", v3(t->eulerAngles())}, {"scale", v3(t->localScale())},  {"components", comps}};
}

bool builtinsRegistered = [] {
    auto key = [](bool down, bool tap) {
        return ScriptVerb{1, 1, [down, tap](World& w, const ScriptCommand& c) {
                              w.input().InjectKey(c.args[0], tap ? true : down);
                              if (tap) w.input().InjectKey(c.args[0], false);
                          }};
    };
    RegisterVerb("key_down", key(true, false));
    RegisterVerb("key_up", key(false, false));
    RegisterVerb("key_tap", key(true, true));
    RegisterVerb("mouse_move", {2, 2, [](World& w, const ScriptCommand& c) { w.input().InjectMouseMove({num(c, 0), num(c, 1)}); }});
    RegisterVerb("mouse_delta", {2, 2, [](World& w, const ScriptCommand& c) { w.input().InjectMouseDelta({num(c, 0), num(c, 1)}); }});
    RegisterVerb("mouse_down", {1, 1, [](World& w, const ScriptCommand& c) { w.input().InjectMouseButton(static_cast<int>(num(c, 0)), true); }});
    RegisterVerb("mouse_up", {1, 1, [](World& w, const ScriptCommand& c) { w.input().InjectMouseButton(static_cast<int>(num(c, 0)), false); }});
    RegisterVerb("wheel", {1, 1, [](World& w, const ScriptCommand& c) { w.input().InjectWheel(num(c, 0)); }});
    RegisterVerb("touch_down", {3, 3, [](World& w, const ScriptCommand& c) {
                     w.input().InjectTouch(static_cast<int>(num(c, 0)), {num(c, 1), num(c, 2)}, TouchPhase::Began);
                 }});
    RegisterVerb("touch_move", {3, 3, [](World& w, const ScriptCommand& c) {
                     w.input().InjectTouch(static_cast<int>(num(c, 0)), {num(c, 1), num(c, 2)}, TouchPhase::Moved);
                 }});
    RegisterVerb("touch_up", {1, 1, [](World& w, const ScriptCommand& c) {
                     int id = static_cast<int>(num(c, 0));
                     glm::vec2 at{0};
                     for (auto& t : w.input().touches())
                         if (t.fingerId == id) at = t.position;
                     w.input().InjectTouch(id, at, TouchPhase::Ended);
                 }});
    RegisterVerb("text", {1, -1, [](World& w, const ScriptCommand& c) {
                     std::string s;
                     for (size_t i = 0; i < c.args.size(); ++i) s += (i ? " " : "") + c.args[i];
                     w.input().InjectText(s);
                 }});
    RegisterVerb("call", {2, 3, [](World& w, const ScriptCommand& c) {
                     auto [type, method] = member(c);
                     SceneObject* o = target(w, c);
                     if (!o) return;
                     Value arg = c.args.size() > 2 ? parseArg(w, c.args[2], c.where) : Value();
                     Trace::Record("call", {{"path", o->path()}, {"method", type + "." + method}, {"arg", arg.describe()}});
                     CallMethod(o, type, method, arg, c.where);
                 }});
    RegisterVerb("set", {3, 3, [](World& w, const ScriptCommand& c) {
                     auto [type, field] = member(c);
                     SceneObject* o = target(w, c);
                     if (!o) return;
                     Component* comp = o->GetComponentByName(type);
                     const FieldInfo* f = comp ? comp->typeInfo()->findField(field) : nullptr;
                     if (!f) {
                         Log::Error(c.where, ": '", o->path(), "' has no ", type, " with a field '", field, "'");
                         return;
                     }
                     LoadContext ctx;
                     ctx.world = &w;
                     ctx.file = c.where;
                     ctx.object = o->path();
                     ctx.field = type + "." + field;
                     ctx.resolve = [&w](const std::string& p) { return w.Find(p, true); };
                     try {
                         json v = ParseJson(c.args[2], true);
                         f->read(comp, v, ctx);
                         Trace::Record("set", {{"path", o->path()}, {"field", type + "." + field}, {"value", v}});
                     } catch (const json::exception&) {
                         Log::Error(c.where, ": '", c.args[2], "' is not a JSON value");
                     } catch (const ContentError& e) {
                         Log::Error(e.what());
                     }
                 }});
    RegisterVerb("dump", {1, 1, [](World& w, const ScriptCommand& c) {
                     if (SceneObject* o = target(w, c)) Trace::Record("dump", describe(o));
                 }});
    RegisterVerb("teleport", {4, 4, [](World& w, const ScriptCommand& c) {
                     if (SceneObject* o = target(w, c)) o->transform()->setPosition({num(c, 1), num(c, 2), num(c, 3)});
                 }});
    RegisterVerb("load", {1, 1, [](World& w, const ScriptCommand& c) { w.LoadScene(c.args[0]); }});
    RegisterVerb("timescale", {1, 1, [](World& w, const ScriptCommand& c) {
                     float s = num(c, 0);
                     if (s < 0) throw ScriptError(c.where + ": the time scale cannot be negative");
                     w.time().timeScale = s;
                 }});
    RegisterVerb("quit", {0, 0, [](World& w, const ScriptCommand&) { w.Quit(0); }});
    return true;
}();

// Key names ("left shift") and object paths ("Menu Canvas/Play") may hold spaces: those verbs take
// the rest of the line.
bool restIsOne(const std::string& verb) {
    return verb == "key_down" || verb == "key_up" || verb == "key_tap" || verb == "ui_click" || verb == "dump";
}
}  // namespace

void RegisterVerb(const std::string& name, ScriptVerb verb) { verbs()[name] = std::move(verb); }

InputScript InputScript::Load(const std::string& path) {
    std::string text;
    try {
        text = ReadTextFile(path, path);
    } catch (const ContentError& e) {
        throw ScriptError(e.what());
    }
    return Parse(text, path);
}

InputScript InputScript::Parse(const std::string& text, const std::string& fileName) {
    (void)builtinsRegistered;
    InputScript s;
    std::istringstream in(text);
    std::string line;
    int n = 0;
    double last = 0;
    while (std::getline(in, line)) {
        ++n;
        std::string where = fileName + ":" + std::to_string(n);
        // '#' opens a comment at the start of a line or before a space; "#path" is an argument.
        size_t firstChar = line.find_first_not_of(" \t");
        for (size_t i = 0; i < line.size(); ++i) {
            if (line[i] != '#') continue;
            bool startsToken = i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t';
            bool bare = i + 1 == line.size() || line[i + 1] == ' ' || line[i + 1] == '\t' || line[i + 1] == '\r';
            if (startsToken && (i == firstChar || bare)) {
                line = line.substr(0, i);
                break;
            }
        }
        std::istringstream ls(line);
        std::string t, verb;
        if (!(ls >> t)) continue;
        if (!(ls >> verb)) throw ScriptError(where + ": expected 'TIME VERB ARGS'");
        ScriptCommand c;
        c.where = where;
        c.verb = verb;
        try {
            size_t used = 0;
            c.time = std::stod(t, &used);
            if (used != t.size() || c.time < 0) throw std::invalid_argument("x");
        } catch (...) {
            throw ScriptError(where + ": '" + t + "' is not a time in seconds");
        }
        if (c.time < last) throw ScriptError(where + ": times must not go backwards");
        last = c.time;
        auto it = verbs().find(verb);
        if (it == verbs().end()) throw ScriptError(where + ": unknown verb '" + verb + "'");
        if (restIsOne(verb)) {
            std::string rest;
            std::getline(ls, rest);
            size_t a = rest.find_first_not_of(" \t"), b = rest.find_last_not_of(" \t\r");
            if (a != std::string::npos) c.args.push_back(rest.substr(a, b - a + 1));
        } else {
            std::string a;
            while (ls >> a) c.args.push_back(a);
        }
        int count = static_cast<int>(c.args.size());
        if (count < it->second.minArgs || (it->second.maxArgs >= 0 && count > it->second.maxArgs))
            throw ScriptError(where + ": '" + verb + "' takes " + std::to_string(it->second.minArgs) +
                              (it->second.maxArgs != it->second.minArgs ? " or more" : "") + " argument(s)");
        s.commands_.push_back(std::move(c));
    }
    return s;
}

void InputScript::RunDue(World& w, double now) {
    while (next_ < commands_.size() && commands_[next_].time <= now + 1e-9) {
        const ScriptCommand& c = commands_[next_++];
        auto it = verbs().find(c.verb);
        try {
            it->second.run(w, c);
        } catch (const ScriptError& e) {
            Log::Error(e.what());
        }
    }
}

}  // namespace eng
