/*
 * Checked readers for JSON content: each helper tests a value's type or range and either returns
 * it converted or throws a ContentError. A Where travels with the value and names the file and the
 * path inside it, extended by key as the readers descend. Callers check an object's keys with
 * Object first and then read its fields. Method names are checked against the type registry, so a
 * misspelt one fails at load.
 */
#include "engine/anim/AnimJson.h"

#include <algorithm>
#include <cmath>

namespace eng::animjson {

// Always throws, which the readers rely on when they dereference an optional or an iterator right
// after calling it. With an empty path the message is just the file and the text.
void Where::fail(const std::string& message) const {
    throw ContentError(file + ": " + (path.empty() ? std::string() : path + ": ") + message);
}

void Object(const json& j, const Where& w, std::initializer_list<const char*> allowed) {
    if (!j.is_object()) w.fail("expected an object");
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = std::any_of(allowed.begin(), allowed.end(), [&](const char* k) { return it.key() == k; });
        if (!known) w.fail("unknown key '" + it.key() + "'");
    }
}

void Array(const json& j, const Where& w) {
    if (!j.is_array()) w.fail("expected a list");
}

float Number(const json& j, const Where& w) {
    if (!j.is_number()) w.fail("expected a number");
    std::optional<float> f = NumberAs<float>(j);
    if (!f) w.fail("expected " + NumberKind<float>());
    return *f;
}

int Integer(const json& j, const Where& w) {
    std::optional<int> i = NumberAs<int>(j);
    // Picks the message: 3000000000 is whole but too big for an int, so the int's range is named,
    // while 2.5 or a text gets "expected a whole number". The is_number test comes first because
    // get<double> throws on other types.
    if (!i)
        w.fail(j.is_number() && j.get<double>() == std::floor(j.get<double>()) ? "expected " + NumberKind<int>()
                                                                               : "expected a whole number");
    return *i;
}

bool Bool(const json& j, const Where& w) {
    if (!j.is_boolean()) w.fail("expected true or false");
    return j.get<bool>();
}

std::string Text(const json& j, const Where& w) {
    if (!j.is_string()) w.fail("expected a text");
    return j.get<std::string>();
}

float OptNumber(const json& obj, const char* key, float fallback, const Where& w) {
    auto it = obj.find(key);
    // Only a missing key gives the fallback; a key that is present with null still goes to Number
    // and fails.
    return it == obj.end() ? fallback : Number(*it, w.at(key));
}

bool OptBool(const json& obj, const char* key, bool fallback, const Where& w) {
    auto it = obj.find(key);
    return it == obj.end() ? fallback : Bool(*it, w.at(key));
}

std::string OptText(const json& obj, const char* key, const std::string& fallback, const Where& w) {
    auto it = obj.find(key);
    return it == obj.end() ? fallback : Text(*it, w.at(key));
}

const json& Required(const json& obj, const char* key, const Where& w) {
    auto it = obj.find(key);
    if (it == obj.end()) w.fail(std::string("missing '") + key + "'");
    // The reference points into obj, so it is valid only as long as obj is.
    return *it;
}

Value Argument(const json& j, const Where& w) {
    if (j.is_null()) return {};
    std::optional<Value> v = ValueFromJson(j);
    if (!v) w.fail("an argument is a bool, a number (an int or a float) or a text");
    return *v;
}

// An empty component means the receiver isn't known here, so it is enough that some registered
// component has the method. SetActive and Destroy belong to the object itself and pass without a
// lookup, unless a component is named.
void CheckMethod(const std::string& component, const std::string& method, const Where& w) {
    if (method.empty()) w.fail("empty method name");
    const bool ownMethod = method == "SetActive" || method == "Destroy";
    if (component == "SceneObject") {
        if (!ownMethod) w.fail("SceneObject has no method '" + method + "' (SetActive or Destroy)");
        return;
    }
    if (!component.empty()) {
        const TypeInfo* t = Registry::get().byName(component);
        if (!t) w.fail("unknown component type '" + component + "'");
        if (!t->findMethod(method)) w.fail(component + " has no method '" + method + "'");
        return;
    }
    if (ownMethod) return;
    for (const TypeInfo* t : Registry::get().all())
        if (t->isComponent && t->findMethod(method)) return;
    w.fail("no registered component has a method '" + method + "'");
}

void CheckVersion(const json& doc, const Where& w) {
    auto it = doc.find("version");
    // A document without a version is accepted.
    if (it == doc.end()) return;
    int v = Integer(*it, w.at("version"));
    if (v != 1) w.fail("version " + std::to_string(v) + " is not supported (this engine reads version 1)");
}

}  // namespace eng::animjson
