// Switching scenes: what the world knows of the active scene, and the handle of an asynchronous
// load (World::LoadSceneAsync). The switching itself is in SceneLoading.cpp.
#pragma once

#include <string>

#include "engine/core/Reflect.h"
#include "engine/core/Routine.h"

namespace eng {

struct SceneInfo {
    std::string name;
    int buildIndex = -1;
    std::string file;  // content-relative
    int handle = 0;
    bool valid() const { return handle != 0; }
};

class SceneLoadOperation : public AsyncOperation {
public:
    // false: stop at 0.9 until set to true.
    bool allowSceneActivation = true;
    std::string sceneName;

private:
    friend class World;
    // Where a load is, one step per frame; a failed read ends it at Reading.
    enum class Stage {
        Queued,     // made this frame, nothing read yet
        Reading,    // the file is read next
        Read,       // read and checked; reports 0.9 next
        Waiting,    // at 0.9, waiting for allowSceneActivation and for no other switch pending
        HandedOver  // the switch at the end of this frame takes it
    };
    Stage stage = Stage::Queued;
    int index = -1;
    std::string file;
    json doc;
};

}  // namespace eng
