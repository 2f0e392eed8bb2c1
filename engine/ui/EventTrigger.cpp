/*
 * Works out which pointer events an object wants and delivers them, first to the scene's entries
 * and then to the code listeners.
 */
#include "engine/ui/EventTrigger.h"

#include "engine/core/SceneObject.h"

namespace eng {

ENG_ENUM(PointerEventType, "PointerDown", "PointerUp", "PointerClick", "PointerEnter", "PointerExit", "BeginDrag",
         "Drag", "EndDrag", "Scroll");

ENG_REGISTER(EventTriggerEntry) {
    r.field("eventID", &EventTriggerEntry::eventID);
    r.field("callback", &EventTriggerEntry::callback);
}
ENG_REGISTER(EventTrigger) { r.field("triggers", &EventTrigger::triggers); }

void EventTrigger::AddListener(PointerEventType type, Listener fn) {
    // An empty function is dropped here, since calling one would throw std::bad_function_call.
    if (fn) listeners_.emplace_back(type, std::move(fn));
}
void EventTrigger::RemoveAllListeners() { listeners_.clear(); }

PointerEventMask EventTrigger::handledPointerEvents() const {
    PointerEventMask m = 0;
    for (auto& e : triggers) m |= MaskOf(e.eventID);
    for (auto& [t, fn] : listeners_) m |= MaskOf(t);
    return m;
}

void EventTrigger::fire(PointerEventType t, const PointerEventData& e) {
    // Handlers may add entries or listeners: run over copies.
    std::vector<Event*> events;
    for (auto& entry : triggers)
        if (entry.eventID == t) events.push_back(&entry.callback);
    // Listeners added or cleared during this event take effect from the next one.
    auto ls = listeners_;
    size_t count = triggers.size();
    for (Event* ev : events) {
        // events points into triggers, and a change of size may have moved its elements. The
        // remaining entries are skipped this time; code listeners still run.
        if (triggers.size() != count) break;  // the list moved under us
        ev->Invoke(Value(e.pointerId));
    }
    for (auto& [type, fn] : ls)
        if (type == t) fn(e);
}

}  // namespace eng
