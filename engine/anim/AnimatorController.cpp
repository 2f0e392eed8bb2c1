/*
 * Turns an animator controller's JSON into an AnimatorController whose names are already resolved
 * to indices and hashes, and looks up parameters, layers and states by name or hash. LoadAsset
 * parses the text and hands it to FromJson, which reads parameters first, then each layer's
 * states, then that layer's transitions, because each step looks up names in what was read before.
 * The read helpers carry a Where, extended with at() for each key or index, so that fail() can
 * tell the place in the document. They rely on fail() not returning: the code after a failed check
 * indexes with the checked value. A controller is therefore returned only when the whole document
 * has passed.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/anim/AnimJson.h"
#include "engine/core/World.h"

namespace eng {

// CRC-32 in its common reflected form, taken byte by byte, so equal names give equal hashes in
// every run. The result is reinterpreted as a signed int and may be negative: "123456789" gives
// 0xCBF43926, which is -873187034. Case counts, as the bytes are hashed unchanged.
int StringToHash(const std::string& name) {
    // Built once, on the first call; entry i is the remainder of the single byte i, so the loop
    // over the name needs one lookup per byte instead of eight shifts.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char ch : name) crc = table[(crc ^ ch) & 0xFFu] ^ (crc >> 8);
    return static_cast<int>(crc ^ 0xFFFFFFFFu);
}

// Linear search giving the index into parameters, or -1. Conditions and speed parameters store
// this index, so the order of parameters must not change once states and transitions have been
// read.
int AnimatorController::FindParameter(const std::string& n) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == n) return int(i);
    return -1;
}

int AnimatorController::FindLayer(const std::string& n) const {
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i].name == n) return int(i);
    return -1;
}

// Takes the short name or "Layer.State": in a layer "Base", both "Run" and "Base.Run" find the
// state Run. Gives -1 for a bad layer index as well as for an unknown state, so callers need no
// range check of their own.
int AnimatorController::FindState(int layer, const std::string& n) const {
    if (layer < 0 || layer >= int(layers.size())) return -1;
    const AnimatorLayer& l = layers[size_t(layer)];
    for (size_t i = 0; i < l.states.size(); ++i)
        if (l.states[i].name == n || l.name + "." + l.states[i].name == n) return int(i);
    return -1;
}

// Hash counterpart of FindState, with the same -1 results. It compares hashes only, so if two
// states of the layer share one, the lower index is returned.
int AnimatorController::FindStateByHash(int layer, int hash) const {
    if (layer < 0 || layer >= int(layers.size())) return -1;
    const AnimatorLayer& l = layers[size_t(layer)];
    for (size_t i = 0; i < l.states.size(); ++i)
        if (l.states[i].nameHash == hash || l.states[i].fullPathHash == hash) return int(i);
    return -1;
}

namespace {
using namespace animjson;

AnimatorParameterType readParamType(const std::string& s, const Where& w) {
    if (s == "float") return AnimatorParameterType::Float;
    if (s == "int") return AnimatorParameterType::Int;
    if (s == "bool") return AnimatorParameterType::Bool;
    if (s == "trigger") return AnimatorParameterType::Trigger;
    w.fail("unknown parameter type '" + s + "' (float, int, bool or trigger)");
}

// Only maps the word to the mode; whether the mode suits the parameter's type is decided in
// readCondition.
AnimatorConditionMode readMode(const std::string& s, const Where& w) {
    if (s == "greater") return AnimatorConditionMode::Greater;
    if (s == "less") return AnimatorConditionMode::Less;
    if (s == "equals") return AnimatorConditionMode::Equals;
    if (s == "notEqual") return AnimatorConditionMode::NotEqual;
    if (s == "if") return AnimatorConditionMode::If;
    if (s == "ifNot") return AnimatorConditionMode::IfNot;
    w.fail("unknown condition '" + s + "' (greater, less, equals, notEqual, if or ifNot)");
}

// Appends to out and leaves what is there, since readState has already put the clip's events in
// the same list. Both ends of [0, 1] are accepted.
void readEvents(const json& list, const Where& w, std::vector<AnimatorEvent>& out) {
    Array(list, w);
    for (size_t i = 0; i < list.size(); ++i) {
        const json& e = list[i];
        Where at = w.at(i);
        Object(e, at, {"time", "method", "component", "arg"});
        AnimatorEvent ev;
        ev.time = Number(Required(e, "time", at), at.at("time"));
        if (ev.time < 0 || ev.time > 1) at.at("time").fail("a state event's time is normalised, in [0, 1]");
        ev.method = Text(Required(e, "method", at), at.at("method"));
        ev.component = OptText(e, "component", "", at);
        CheckMethod(ev.component, ev.method, at);
        if (e.contains("arg")) ev.arg = Argument(e["arg"], at.at("arg"));
        out.push_back(std::move(ev));
    }
}

// Needs ctl's parameters to be complete, because speedParameter is turned into an index here.
// layerName is passed separately since the layer is not yet in ctl, and it goes into the full path
// hash.
AnimatorState readState(const json& s, const Where& w, const std::string& layerName, const AnimatorController& ctl,
                        const std::string& file, World* world) {
    Object(s, w, {"name", "tag", "clip", "length", "speed", "speedParameter", "loop", "events"});
    AnimatorState st;
    st.name = Text(Required(s, "name", w), w.at("name"));
    if (st.name.empty()) w.at("name").fail("a state needs a name");
    st.tag = OptText(s, "tag", "", w);
    st.nameHash = StringToHash(st.name);
    st.fullPathHash = StringToHash(layerName + "." + st.name);
    st.tagHash = StringToHash(st.tag);
    if (s.contains("clip") && s.contains("length")) w.fail("give a state a clip or a length, not both");
    if (s.contains("clip")) {
        st.clip = ReadClipReference(s["clip"], world, file, w.at("clip").path, st.name);
        // A clip of length 0 counts as 1 second, so a state with a clip keeps a length above 0,
        // the same rule that an explicit length must meet.
        st.length = st.clip->length > 0 ? st.clip->length : 1.0f;
        st.loop = st.clip->wrapMode == ClipWrapMode::Loop;
    } else if (s.contains("length")) {
        st.length = Number(s["length"], w.at("length"));
        if (st.length <= 0) w.at("length").fail("a state's length is > 0 seconds");
    }
    st.speed = OptNumber(s, "speed", 1, w);
    // Must come after the clip is read: the clip's wrap mode is only the default, and an explicit
    // "loop" overrides it.
    st.loop = OptBool(s, "loop", st.loop, w);
    if (s.contains("speedParameter")) {
        std::string p = Text(s["speedParameter"], w.at("speedParameter"));
        st.speedParameter = ctl.FindParameter(p);
        if (st.speedParameter < 0) w.at("speedParameter").fail("no parameter '" + p + "'");
        if (ctl.parameters[size_t(st.speedParameter)].type != AnimatorParameterType::Float)
            w.at("speedParameter").fail("the speed parameter '" + p + "' must be a float");
    }
    // Clip events are timed in seconds and become normalised here: an event at 0.5 in a 2 second
    // clip is stored at 0.25. For a clip of length 0 they all go to 0, which also avoids dividing
    // by zero.
    if (st.clip)
        for (const auto& ce : st.clip->events)
            st.events.push_back({st.clip->length > 0 ? ce.time / st.clip->length : 0.0f, ce.method, ce.component, ce.arg});
    if (s.contains("events")) readEvents(s["events"], w.at("events"), st.events);
    // Leaves the merged list in ascending time. The sort is stable, so at equal times the clip's
    // events stay ahead of the state's own, and each group keeps its listed order.
    std::stable_sort(st.events.begin(), st.events.end(),
                     [](const AnimatorEvent& a, const AnimatorEvent& b) { return a.time < b.time; });
    return st;
}

// The parameter is resolved first because its type decides which modes are allowed and how the
// value is read. A mismatch fails at load, so a stored condition has a mode that fits its
// parameter.
AnimatorCondition readCondition(const json& c, const Where& w, const AnimatorController& ctl) {
    Object(c, w, {"parameter", "mode", "value"});
    AnimatorCondition cond;
    std::string p = Text(Required(c, "parameter", w), w.at("parameter"));
    cond.parameter = ctl.FindParameter(p);
    if (cond.parameter < 0) w.at("parameter").fail("no parameter '" + p + "'");
    const AnimatorParameter& par = ctl.parameters[size_t(cond.parameter)];
    cond.mode = readMode(Text(Required(c, "mode", w), w.at("mode")), w.at("mode"));
    bool logical = cond.mode == AnimatorConditionMode::If || cond.mode == AnimatorConditionMode::IfNot;
    switch (par.type) {
        case AnimatorParameterType::Trigger:
            if (cond.mode != AnimatorConditionMode::If) w.at("mode").fail("a trigger '" + p + "' only takes \"if\"");
            break;
        case AnimatorParameterType::Bool:
            if (!logical) w.at("mode").fail("a bool '" + p + "' takes \"if\" or \"ifNot\"");
            break;
        case AnimatorParameterType::Float:
            if (cond.mode != AnimatorConditionMode::Greater && cond.mode != AnimatorConditionMode::Less)
                w.at("mode").fail("a float '" + p + "' takes \"greater\" or \"less\"");
            break;
        case AnimatorParameterType::Int:
            if (logical) w.at("mode").fail("an int '" + p + "' takes greater, less, equals or notEqual");
            break;
    }
    // A value beside "if" or "ifNot" is rejected rather than ignored; the comparing modes require
    // one. An int parameter's value is read as an integer and then held as a float, like the
    // others.
    if (logical) {
        if (c.contains("value")) w.at("value").fail("\"if\" and \"ifNot\" take no value");
    } else {
        const json& v = Required(c, "value", w);
        cond.threshold = par.type == AnimatorParameterType::Int ? float(Integer(v, w.at("value"))) : Number(v, w.at("value"));
    }
    return cond;
}

// The layer's states must all be read already, since from and to become indices into them. Only
// short names match here, not "Layer.State".
AnimatorTransition readTransition(const json& t, const Where& w, const AnimatorLayer& layer,
                                  const AnimatorController& ctl) {
    Object(t, w, {"from", "to", "conditions", "hasExitTime", "exitTime", "duration", "offset", "canTransitionToSelf"});
    AnimatorTransition tr;
    std::string from = Text(Required(t, "from", w), w.at("from"));
    std::string to = Text(Required(t, "to", w), w.at("to"));
    auto find = [&](const std::string& n) {
        for (size_t i = 0; i < layer.states.size(); ++i)
            if (layer.states[i].name == n) return int(i);
        return -1;
    };
    // "any" is a reserved word in "from" and is stored as -1, which FromJson uses to sort the
    // transition into the any-state list. In "to" it has no special meaning and is looked up like
    // another name.
    if (from == "any") {
        tr.from = -1;
    } else {
        tr.from = find(from);
        if (tr.from < 0) w.at("from").fail("no state '" + from + "' in layer '" + layer.name + "'");
    }
    tr.to = find(to);
    if (tr.to < 0) w.at("to").fail("no state '" + to + "' in layer '" + layer.name + "'");
    if (auto it = t.find("conditions"); it != t.end()) {
        Array(*it, w.at("conditions"));
        for (size_t i = 0; i < it->size(); ++i) tr.conditions.push_back(readCondition((*it)[i], w.at("conditions").at(i), ctl));
    }
    // Giving an exitTime is enough to switch it on: {"exitTime": 0.9} yields true and 0.9,
    // {"hasExitTime": true} yields 1, and with neither key it is off. An explicit false wins over
    // a given exitTime. Values above 1 are accepted, for a point in a later loop.
    tr.hasExitTime = OptBool(t, "hasExitTime", t.contains("exitTime"), w);
    tr.exitTime = OptNumber(t, "exitTime", 1, w);
    if (tr.exitTime < 0) w.at("exitTime").fail("exit time is >= 0");
    tr.duration = OptNumber(t, "duration", 0, w);
    if (tr.duration < 0) w.at("duration").fail("a cross-fade's duration is >= 0 seconds");
    tr.offset = OptNumber(t, "offset", 0, w);
    if (tr.offset < 0 || tr.offset > 1) w.at("offset").fail("the offset is a normalised time in [0, 1]");
    tr.canTransitionToSelf = OptBool(t, "canTransitionToSelf", false, w);
    // The key's mere presence is refused on a transition from a named state, even when its value
    // is false.
    if (tr.from >= 0 && t.contains("canTransitionToSelf")) w.at("canTransitionToSelf").fail("only for any-state transitions");
    if (!tr.hasExitTime && tr.conditions.empty())
        w.fail("a transition without exit time needs at least one condition (it would fire every frame)");
    return tr;
}
}  // namespace

// Builds the controller in a local object and shares it only at the end. Indices follow document
// order: parameter, layer and state i are the i-th entries of their arrays.
std::shared_ptr<AnimatorController> AnimatorController::FromJson(const json& doc, const std::string& file, World* world) {
    Where w{file, ""};
    Object(doc, w, {"version", "name", "parameters", "layers", "headBone", "writeDefaults"});
    CheckVersion(doc, w);
    auto ctl = std::make_shared<AnimatorController>();
    ctl->name = OptText(doc, "name", "", w);
    ctl->headBone = OptText(doc, "headBone", "", w);
    ctl->writeDefaults = OptBool(doc, "writeDefaults", true, w);

    if (auto it = doc.find("parameters"); it != doc.end()) {
        Where pw = w.at("parameters");
        Array(*it, pw);
        for (size_t i = 0; i < it->size(); ++i) {
            const json& p = (*it)[i];
            Where at = pw.at(i);
            Object(p, at, {"name", "type", "default"});
            AnimatorParameter par;
            par.name = Text(Required(p, "name", at), at.at("name"));
            if (par.name.empty()) at.at("name").fail("a parameter needs a name");
            // The new parameter is not in the list yet, so this finds only earlier ones. Unique
            // names keep FindParameter's answer unambiguous.
            if (ctl->FindParameter(par.name) >= 0) at.at("name").fail("a second parameter named '" + par.name + "'");
            par.nameHash = StringToHash(par.name);
            par.type = readParamType(Text(Required(p, "type", at), at.at("type")), at.at("type"));
            if (auto d = p.find("default"); d != p.end()) {
                Where dw = at.at("default");
                // The type has to be known by now, as it selects both the reader and the field. A
                // trigger shares defaultBool with a bool.
                switch (par.type) {
                    case AnimatorParameterType::Float: par.defaultFloat = Number(*d, dw); break;
                    case AnimatorParameterType::Int: par.defaultInt = Integer(*d, dw); break;
                    case AnimatorParameterType::Bool:
                    case AnimatorParameterType::Trigger: par.defaultBool = Bool(*d, dw); break;
                }
            }
            ctl->parameters.push_back(std::move(par));
        }
    }

    const json& layers = Required(doc, "layers", w);
    Where lw = w.at("layers");
    Array(layers, lw);
    if (layers.empty()) lw.fail("a controller needs at least one layer");
    for (size_t li = 0; li < layers.size(); ++li) {
        const json& l = layers[li];
        Where at = lw.at(li);
        Object(l, at, {"name", "weight", "ikPass", "defaultState", "states", "transitions"});
        AnimatorLayer layer;
        layer.name = OptText(l, "name", li == 0 ? "Base Layer" : "Layer " + std::to_string(li), at);
        // Checked after the default name is filled in, so generated names count too: a first layer
        // named "Layer 1" followed by an unnamed second layer fails.
        if (ctl->FindLayer(layer.name) >= 0) at.at("name").fail("a second layer named '" + layer.name + "'");
        layer.weight = OptNumber(l, "weight", 1, at);
        if (layer.weight < 0 || layer.weight > 1) at.at("weight").fail("a layer's weight is in [0, 1]");
        layer.ikPass = OptBool(l, "ikPass", true, at);
        const json& states = Required(l, "states", at);
        Array(states, at.at("states"));
        if (states.empty()) at.at("states").fail("a layer needs at least one state");
        for (size_t si = 0; si < states.size(); ++si) {
            AnimatorState st = readState(states[si], at.at("states").at(si), layer.name, *ctl, file, world);
            for (const auto& other : layer.states)
                if (other.name == st.name) at.at("states").at(si).fail("a second state named '" + st.name + "'");
            layer.states.push_back(std::move(st));
        }
        layer.defaultState = 0;
        if (l.contains("defaultState")) {
            std::string d = Text(l["defaultState"], at.at("defaultState"));
            // Index 0 is the default only when the key is absent. Starting from -1 lets an unknown
            // name be told apart from a match on the first state.
            layer.defaultState = -1;
            for (size_t i = 0; i < layer.states.size(); ++i)
                if (layer.states[i].name == d) layer.defaultState = int(i);
            if (layer.defaultState < 0) at.at("defaultState").fail("no state '" + d + "'");
        }
        // One list per state, empty for states without outgoing transitions, so a state's index
        // can be used here directly. It has to follow the state loop, when the count is final, and
        // precede the push_back by tr.from below.
        layer.transitionsFrom.resize(layer.states.size());
        if (auto it = l.find("transitions"); it != l.end()) {
            Array(*it, at.at("transitions"));
            for (size_t ti = 0; ti < it->size(); ++ti) {
                AnimatorTransition tr = readTransition((*it)[ti], at.at("transitions").at(ti), layer, *ctl);
                // Any-state transitions are kept apart from those of single states; within each
                // list the document order is preserved.
                if (tr.from < 0) layer.anyStateTransitions.push_back(std::move(tr));
                else layer.transitionsFrom[size_t(tr.from)].push_back(std::move(tr));
            }
        }
        ctl->layers.push_back(std::move(layer));
    }
    return ctl;
}

// The text is read through fullPath, while path is the file name that FromJson puts in its error
// places and passes on when clip references are read.
std::shared_ptr<AnimatorController> AnimatorController::LoadAsset(const AssetRequest& rq) {
    json doc = ParseJsonText(ReadTextFile(rq.fullPath, rq.path), rq.path);
    return FromJson(doc, rq.path, rq.world);
}

}  // namespace eng
