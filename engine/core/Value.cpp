/*
 * Reads a loosely typed value as the type a caller wants. The readers try the held alternatives in
 * turn and fall back to a default such as 0, false, empty text or null when none converts, so a
 * mismatch gives no error. ValueFromJson goes the other way, from a JSON scalar, and describe
 * gives text that names an object by its path.
 */
#include "engine/core/Value.h"

#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"

namespace eng {

bool Value::asBool() const {
    if (auto* b = std::get_if<bool>(&v)) return *b;
    if (auto* i = std::get_if<int>(&v)) return *i != 0;
    if (auto* f = std::get_if<float>(&v)) return *f != 0.0f;
    // Only these exact texts count as true; "True" and "yes" read as false.
    if (auto* s = std::get_if<std::string>(&v)) return *s == "true" || *s == "1";
    if (auto* o = std::get_if<Ref<SceneObject>>(&v)) return static_cast<bool>(*o);
    return false;
}
int Value::asInt() const {
    if (auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
    if (auto* i = std::get_if<int>(&v)) return *i;
    if (auto* f = std::get_if<float>(&v)) return static_cast<int>(*f);
    if (auto* s = std::get_if<std::string>(&v)) {
        // stoi reads a leading number, so "12abc" gives 12; text without one, or out of range,
        // throws and becomes 0.
        try { return std::stoi(*s); } catch (...) { return 0; }
    }
    // A pair also ends here: asInt gives 0 where asFloat gives its x.
    return 0;
}
float Value::asFloat() const {
    if (auto* f = std::get_if<float>(&v)) return *f;
    if (auto* p = std::get_if<glm::vec2>(&v)) return p->x;
    if (auto* i = std::get_if<int>(&v)) return static_cast<float>(*i);
    if (auto* b = std::get_if<bool>(&v)) return *b ? 1.0f : 0.0f;
    if (auto* s = std::get_if<std::string>(&v)) {
        try { return std::stof(*s); } catch (...) { return 0.0f; }
    }
    return 0.0f;
}
std::string Value::asString() const {
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    if (auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
    if (auto* i = std::get_if<int>(&v)) return std::to_string(*i);
    if (auto* f = std::get_if<float>(&v)) return std::to_string(*f);
    if (auto* o = std::get_if<Ref<SceneObject>>(&v)) return *o ? (*o)->name() : "";
    if (auto* p = std::get_if<glm::vec2>(&v)) return "(" + std::to_string(p->x) + ", " + std::to_string(p->y) + ")";
    return "";
}
SceneObject* Value::asObject() const {
    if (auto* o = std::get_if<Ref<SceneObject>>(&v)) return o->get();
    return nullptr;
}
glm::vec2 Value::asVec2() const {
    if (auto* p = std::get_if<glm::vec2>(&v)) return *p;
    return {asFloat(), 0.0f};
}
std::optional<Value> ValueFromJson(const nlohmann::json& j) {
    if (j.is_boolean()) return Value(j.get<bool>());
    if (j.is_string()) return Value(j.get<std::string>());
    // 1 becomes an int and 1.0 a float. A whole number too big for int is not retried as a float;
    // it falls through to nullopt.
    if (j.is_number_integer()) {
        if (auto i = NumberAs<int>(j)) return Value(*i);
    } else if (auto f = NumberAs<float>(j)) {
        return Value(*f);
    }
    return std::nullopt;
}

std::string Value::describe() const {
    if (empty()) return "";
    if (std::holds_alternative<Ref<SceneObject>>(v)) return asObject() ? asObject()->path() : "null";
    return asString();
}

}  // namespace eng
