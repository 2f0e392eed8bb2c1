// Switching scenes: what the world knows of the active scene, and the handle of an asynchronous
// load (World::LoadSceneAsync). The switching itself is in SceneLoading.cpp.
#pragma once

#include <atomic>
#include <future>
#include <memory>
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
    // A worker thread reads and parses the file while frames go on; the main thread takes the
    // document on the third frame, waiting for the worker only if it is not done by then, so
    // that the switch comes in the same frame on every run.
    static constexpr int kFramesToRead = 3;
    enum class Stage {
        Reading,    // the worker reads and parses; progress follows the bytes read
        Waiting,    // parsed and checked, at 0.9: waits for allowSceneActivation and for no other switch
        HandedOver  // the switch at the end of this frame takes it
    };
    struct Bytes {
        std::atomic<size_t> done{0}, total{0};
    };
    Stage stage = Stage::Reading;
    int framesSeen = 0;
    int index = -1;
    std::string file;
    std::shared_ptr<Bytes> bytes = std::make_shared<Bytes>();
    std::future<json> parsed;
    json doc;
};

}  // namespace eng
