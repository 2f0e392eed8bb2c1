// Trigger zones of the level: the player's entries and exits become scene-bound events, switch an
// object on, or carry the player to a point. What the events do is scene content.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace eng {
class Collider;
class SceneObject;
class Transform;
}  // namespace eng

// True when the entering collider's object carries the player tag.
bool EsJugador(const eng::Collider* otro);

class EventTriggerEnterExit : public eng::Component {
public:
    eng::Event onEnter, onExit;

    void OnTriggerEnter(eng::Collider* otro) override;
    void OnTriggerExit(eng::Collider* otro) override;
};

// Entries and exits alternate, starting with an entry: a second entry without an exit raises nothing.
class EventTriggerEnterExitNoRepear : public eng::Component {
public:
    eng::Event onEnter, onExit;
    bool active = true;  // the next entry may raise onEnter

    void OnTriggerEnter(eng::Collider* otro) override;
    void OnTriggerExit(eng::Collider* otro) override;
};

// Raises onExitEnemies after onExit until the cellar's finale has started (a scene without the
// cellar's manager counts as not started).
class enterTriggerIf : public eng::Component {
public:
    eng::Event onEnter, onExit, onExitEnemies;

    void OnTriggerEnter(eng::Collider* otro) override;
    void OnTriggerExit(eng::Collider* otro) override;
};

class TrigEventDoor : public eng::Component {
public:
    eng::Event eventForInteraction;

    void OnTriggerEnter(eng::Collider* otro) override;
};

// Switches its object on at the player's entry and never off.
class enaZone : public eng::Component {
public:
    eng::Ref<eng::SceneObject> EnableyshiyObject;
    std::string safeTP = "safe";  // kept for the scene files; nothing reads it

    void OnTriggerEnter(eng::Collider* otro) override;
};

// Puts thePlayer at the target's position at once, facing unchanged.
class Teleport : public eng::Component {
public:
    eng::Ref<eng::Transform> teleportTarget;
    eng::Ref<eng::SceneObject> thePlayer;

    void OnTriggerEnter(eng::Collider* otro) override;
};
