// Scene-bound and code listeners for pointer events on one object.
//
// Entries from the scene carry an Event each (raised with the pointer id); listeners added in
// code get the whole PointerEventData.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerEvents.h"

namespace eng {

// Several entries may name the same event; they are raised in list order.
struct EventTriggerEntry {
    PointerEventType eventID = PointerEventType::PointerClick;
    Event callback;
};

// Each handler only forwards its event type to fire, which picks the matching entries and
// listeners. A new event type needs an override here as well as an entry that names it.
class EventTrigger : public Component, public PointerHandler {
public:
    std::vector<EventTriggerEntry> triggers;

    using Listener = std::function<void(const PointerEventData&)>;
    // Listeners add up: the same function added twice runs twice.
    void AddListener(PointerEventType type, Listener fn);
    // Leaves the scene's triggers as they are.
    void RemoveAllListeners();

    // Rebuilt from both lists on each call, so an event type is reported only while some entry or
    // listener names it.
    PointerEventMask handledPointerEvents() const override;
    void OnPointerDown(const PointerEventData& e) override { fire(PointerEventType::PointerDown, e); }
    void OnPointerUp(const PointerEventData& e) override { fire(PointerEventType::PointerUp, e); }
    void OnPointerClick(const PointerEventData& e) override { fire(PointerEventType::PointerClick, e); }
    void OnPointerEnter(const PointerEventData& e) override { fire(PointerEventType::PointerEnter, e); }
    void OnPointerExit(const PointerEventData& e) override { fire(PointerEventType::PointerExit, e); }
    void OnBeginDrag(const PointerEventData& e) override { fire(PointerEventType::BeginDrag, e); }
    void OnDrag(const PointerEventData& e) override { fire(PointerEventType::Drag, e); }
    void OnEndDrag(const PointerEventData& e) override { fire(PointerEventType::EndDrag, e); }
    void OnScroll(const PointerEventData& e) override { fire(PointerEventType::Scroll, e); }

private:
    void fire(PointerEventType t, const PointerEventData& e);
    // One list for all event types, in the order added, which is also the calling order.
    std::vector<std::pair<PointerEventType, Listener>> listeners_;
};

}  // namespace eng
