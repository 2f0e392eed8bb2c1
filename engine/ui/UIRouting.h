// Delivering pointer events to the components that handle them.
#pragma once

#include "engine/core/SceneObject.h"
#include "engine/ui/PointerEvents.h"

namespace eng {

// Sends an event of a kind to the object (or its nearest ancestor) that handles it.
// Returns the object that took it, or null. Handlers run in component order.
SceneObject* ExecutePointerEvent(SceneObject* target, PointerEventType type, const PointerEventData& e);
// The object that would take an event of this kind starting from target, or null.
SceneObject* FindPointerHandler(SceneObject* target, PointerEventType type);

}  // namespace eng
