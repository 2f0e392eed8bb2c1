/*
 * Forwards a component's switching, routine and delayed-call requests to the world of its object,
 * passing the component along as their owner where the world needs one. The registered type,
 * looked up once and remembered, supplies the routine methods that can be started by name. These
 * calls go through object_, so the component must already be attached.
 */
#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace eng {

World& Component::world() const { return object_->world(); }

void Component::setEnabled(bool on) { object_->world().setEnabled(this, on); }

bool Component::isActiveAndEnabled() const { return alive() && enabled_ && awake_ && object_->activeInHierarchy(); }

const TypeInfo* Component::typeInfo() const {
    // typeid(*this) gives the most derived type. A failed lookup stays null and is tried again on
    // the next call, so a type registered later is still found.
    if (!type_) type_ = Registry::get().byType(typeid(*this));
    return type_;
}
const std::string& Component::typeName() const {
    static const std::string unknown = "<unregistered component>";
    const TypeInfo* t = typeInfo();
    return t ? t->name : unknown;
}

RoutineHandle Component::StartRoutine(Routine r, const std::string& name) {
    return world().startRoutine(this, std::move(r), name);
}
RoutineHandle Component::StartRoutine(const std::string& method, const Value& arg) {
    const TypeInfo* t = typeInfo();
    const MethodInfo* m = t ? t->findMethod(method) : nullptr;
    if (!m || !m->isRoutine()) {
        Log::Error(object_->path(), ": ", typeName(), " has no routine '", method, "'");
        return {};
    }
    // The routine is started under its method name, the same key that StopRoutine(name) passes to
    // the world.
    return world().startRoutine(this, m->routine(this, arg), method);
}
void Component::StopRoutine(const RoutineHandle& h) { world().stopRoutine(h); }
void Component::StopRoutine(const std::string& name) { world().stopRoutines(this, &name); }
// A null name stands for every routine of this component, as it does for delayed calls in
// CancelInvoke().
void Component::StopAllRoutines() { world().stopRoutines(this, nullptr); }

// The -1 takes the place of the repeat rate, which InvokeRepeating fills with its own.
void Component::Invoke(const std::string& method, float delay) { world().invoke(this, method, delay, -1); }
void Component::InvokeRepeating(const std::string& method, float delay, float rate) {
    world().invoke(this, method, delay, rate);
}
void Component::CancelInvoke(const std::string& method) { world().cancelInvoke(this, &method); }
void Component::CancelInvoke() { world().cancelInvoke(this, nullptr); }
bool Component::IsInvoking(const std::string& method) const { return world().isInvoking(this, method); }

}  // namespace eng
