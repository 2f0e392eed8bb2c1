// Scene-bound events: persistent listeners written in the scene file plus listeners added in
// code. Raising an event with no listeners does nothing.
//
// A persistent listener in a scene file:
//   {"target": "#door", "component": "IT_Puerta", "method": "Abrir", "arg": true}
// "component" may be "SceneObject" for the object's own methods (SetActive). A named component
// type also answers "SetEnabled" (bool) unless it registers a method of that name.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Reflect.h"

namespace eng {

class Event {
public:
    struct Persistent {
        Ref<SceneObject> target;
        std::string component;  // type name; "SceneObject" for the object itself
        std::string method;
        Value arg;              // empty: the raised value is passed on
    };

    // Calls every listener: persistent ones first, in order, then those added in code.
    void Invoke(const Value& arg = {});
    int AddListener(std::function<void(const Value&)> fn);
    void RemoveListener(int id);
    // Removes the listeners added in code; the scene's stay.
    void RemoveAllListeners();
    size_t listenerCount() const { return persistent.size() + runtime_.size(); }

    std::vector<Persistent> persistent;
    std::string label;  // where the event lives, for the trace ("Door/IT_Puerta.OnOpen")

private:
    std::vector<std::pair<int, std::function<void(const Value&)>>> runtime_;
    int nextId_ = 1;
};

inline constexpr const char* kSetEnabled = "SetEnabled";

// Calls a registered method of a component of obj by type name ("" = first component that has it).
// Returns false, with a log line, when nothing matched.
bool CallMethod(SceneObject* obj, const std::string& component, const std::string& method,
                const Value& arg, const std::string& context);

template <>
struct Codec<Event> {
    static void read(Event& e, const json& j, LoadContext& ctx);
    static json write(const Event& e, SaveContext& ctx);
};

}  // namespace eng
