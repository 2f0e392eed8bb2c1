// The world's record of a started routine, shared by the routine scheduler and the world's end.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace eng {

// A started routine.
struct RoutineState {
    Routine::Handle h;
    Ref<Component> owner;
    Component* ownerRaw = nullptr;  // compared only: the handle reads empty once the owner dies
    SceneObject* object = nullptr;  // owner's object, compared only (never dereferenced when dead)
    std::string name;
    long long seq = 0;
    bool done = false;
    bool running = false;
    bool stop = false;
    std::vector<std::weak_ptr<RoutineState>> waiters;
};

}  // namespace eng
