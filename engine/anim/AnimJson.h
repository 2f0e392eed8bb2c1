// Reading animation files (clips, controllers, timelines): every error names the file and the
// place inside it ("content/animators/door.json: layers[0].states[1].speed: expected a number").
// Private to the animation module.
#pragma once

#include <initializer_list>
#include <string>

#include "engine/core/Reflect.h"
#include "engine/core/Value.h"

namespace eng::animjson {

struct Where {
    std::string file;
    std::string path;

    Where at(const std::string& key) const { return {file, path.empty() ? key : path + "." + key}; }
    Where at(size_t i) const { return {file, path + "[" + std::to_string(i) + "]"}; }
    [[noreturn]] void fail(const std::string& message) const;
};

// Fails unless j is an object whose keys are all in allowed.
void Object(const json& j, const Where& w, std::initializer_list<const char*> allowed);
void Array(const json& j, const Where& w);
float Number(const json& j, const Where& w);
int Integer(const json& j, const Where& w);
bool Bool(const json& j, const Where& w);
std::string Text(const json& j, const Where& w);

float OptNumber(const json& obj, const char* key, float fallback, const Where& w);
bool OptBool(const json& obj, const char* key, bool fallback, const Where& w);
std::string OptText(const json& obj, const char* key, const std::string& fallback, const Where& w);
const json& Required(const json& obj, const char* key, const Where& w);

// A constant argument of an animation event or marker: bool, number or text.
Value Argument(const json& j, const Where& w);
// Fails when no registered type has the method (or the named component type lacks it).
void CheckMethod(const std::string& component, const std::string& method, const Where& w);
// Accepts a missing version or 1.
void CheckVersion(const json& doc, const Where& w);

}  // namespace eng::animjson
