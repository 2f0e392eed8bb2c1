// A loosely typed argument of a call by name: events, delayed calls, animation events, scripts.
#pragma once

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <variant>

#include "engine/core/Ref.h"

namespace eng {

class SceneObject;

struct Value {
    std::variant<std::monostate, bool, int, float, std::string, Ref<SceneObject>, glm::vec2> v;

    Value() = default;
    Value(bool b) : v(b) {}
    Value(int i) : v(i) {}
    Value(float f) : v(f) {}
    Value(double d) : v(static_cast<float>(d)) {}
    Value(const char* s) : v(std::string(s)) {}
    Value(std::string s) : v(std::move(s)) {}
    Value(Ref<SceneObject> o) : v(std::move(o)) {}
    Value(glm::vec2 p) : v(p) {}

    bool empty() const { return v.index() == 0; }
    bool asBool() const;
    int asInt() const;
    float asFloat() const;
    std::string asString() const;
    SceneObject* asObject() const;
    // A pair reads as itself; a number as (number, 0). asFloat of a pair is its x.
    glm::vec2 asVec2() const;
    std::string describe() const;
};

// A JSON bool, number or text as a Value; nullopt for anything else, and for a number that no
// int (whole numbers) or float holds.
std::optional<Value> ValueFromJson(const nlohmann::json& j);

}  // namespace eng
