// Scene switches: by name or build index at the end of the frame, asynchronous loads over a few
// frames, and the immediate forms used by tests and --scene-file.
#include "engine/core/SceneLoading.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"

namespace eng {

// ---- scenes ------------------------------------------------------------------------------------
std::string World::sceneFileFor(const std::string& name) const { return "scenes/" + name + ".json"; }

// An unknown name is refused here, so the index version below only gets an index from the
// project's list.
bool World::LoadScene(const std::string& name) {
    int idx = project_.sceneIndex(name);
    if (idx < 0) {
        Log::Error("LoadScene: no scene '", name, "' in the project's scene list");
        return false;
    }
    return LoadScene(idx);
}

// Reads the document at once but leaves the switch to switchScene. The document is read into
// pending_ before any other field is set, so when reading throws, an earlier request stays as it
// was and the caller gets false. Of two successful calls before the switch, the last one wins.
bool World::LoadScene(int index) {
    if (index < 0 || index >= static_cast<int>(project_.scenes.size())) {
        Log::Error("LoadScene: no scene with build index ", index);
        return false;
    }
    std::string name = project_.scenes[index];
    std::string file = sceneFileFor(name);
    try {
        pending_.doc = ReadSceneDocument(*this, file);
    } catch (const ContentError& e) {
        Log::Error("LoadScene: ", e.what());
        return false;
    }
    pending_.requested = true;
    pending_.file = file;
    pending_.name = name;
    pending_.index = index;
    pending_.op.reset();
    return true;
}

// A name that is not in the list still gives an operation, already failed and holding the error,
// never null. It does not enter loads_, so advanceLoads does not see it.
std::shared_ptr<SceneLoadOperation> World::LoadSceneAsync(const std::string& name) {
    int idx = project_.sceneIndex(name);
    if (idx < 0) {
        auto op = std::make_shared<SceneLoadOperation>();
        op->sceneName = name;
        op->fail("no scene '" + name + "' in the project's scene list");
        Log::Error("LoadSceneAsync: ", op->error());
        return op;
    }
    return LoadSceneAsync(idx);
}

std::shared_ptr<SceneLoadOperation> World::LoadSceneAsync(int index) {
    auto op = std::make_shared<SceneLoadOperation>();
    if (index < 0 || index >= static_cast<int>(project_.scenes.size())) {
        op->fail("no scene with build index " + std::to_string(index));
        Log::Error("LoadSceneAsync: ", op->error());
        return op;
    }
    op->sceneName = project_.scenes[index];
    op->index = index;
    op->file = sceneFileFor(op->sceneName);
    // The worker touches only the file, its text and the counters: no world, no log.
    op->parsed =
        std::async(std::launch::async, [full = assets_.fullPath(op->file), file = op->file, bytes = op->bytes] {
            std::string text = ReadTextFile(full, file, kMaxJsonBytes, [&](size_t done, size_t total) {
                // These counters are shared with the main thread, which turns them into progress
                // in advanceLoads.
                bytes->total = total;
                bytes->done = done;
            });
            return ParseSceneDocument(text, file);
        });
    loads_.push_back(op);
    return op;
}

// Moves every running load one step on, in the order they were started, and drops those that are
// done.
void World::advanceLoads() {
    using Stage = SceneLoadOperation::Stage;
    for (auto it = loads_.begin(); it != loads_.end();) {
        auto op = *it;
        if (op->isDone()) {
            it = loads_.erase(it);
            continue;
        }
        if (op->stage == Stage::Reading) {
            // With kFramesToRead at 3, the first two calls count 1 and 2 and only report progress;
            // the third counts 3 and goes on to take the document.
            if (++op->framesSeen < SceneLoadOperation::kFramesToRead) {
                // Reading counts for half of the way to 0.9, parsing and checking for the rest.
                size_t total = op->bytes->total, done = op->bytes->done;
                // The worker may write between the two reads above, so done is capped at total.
                // Half of the bytes read gives 0.225. A total of 0 means no size has been reported
                // yet, and would divide by zero.
                if (total > 0) op->setProgress(0.45f * static_cast<float>(std::min(done, total)) / total);
                ++it;
                continue;
            }
            try {
                // get() blocks until the worker has ended and rethrows what it threw, so read and
                // parse errors reach the catch below on the main thread, where logging is allowed.
                op->doc = op->parsed.get();
                op->setProgress(0.9f);
                op->stage = Stage::Waiting;
            } catch (const std::exception& e) {
                op->fail(e.what());
                Log::Error("LoadSceneAsync: ", e.what());
                it = loads_.erase(it);
                continue;
            }
        }
        // Not an else branch: a load parsed in this very call can be handed over at once. There is
        // one pending slot, so of two loads that are ready the second stays in Waiting and tries
        // again on the next call.
        if (op->stage == Stage::Waiting && op->allowSceneActivation && !pending_.requested) {
            pending_.requested = true;
            pending_.doc = std::move(op->doc);
            pending_.file = op->file;
            pending_.name = op->sceneName;
            pending_.index = op->index;
            pending_.op = op;
            op->stage = Stage::HandedOver;
        }
        ++it;
    }
}

// Destroys the roots of every scene but keep, the handle of the scene just built, whose objects
// already exist beside the old ones. Roots with scene -1 survive.
void World::unloadScene(int keep) {
    for (System* s : systemsSnapshot()) s->sceneUnloading();
    for (SceneObject* r : roots())
        if (r->scene_ != -1 && r->scene_ != keep) Destroy(r);
    // Destroy is deferred, so it is flushed here: the old objects are gone before the new scene is
    // activated, and their timed destroys can be told by an empty object.
    flushDestroyed();
    // Timed destroys of the objects that stay (surviving ones) still run.
    std::erase_if(timedDestroys_, [](const TimedDestroy& t) { return !t.object; });
}

void World::replaceScene(const json& doc, const std::string& file, const std::string& name, int index) {
    // The new objects carry this handle, which is how unloadScene tells them from the old ones.
    int handle = nextSceneHandle_++;
    // Built before the old scene goes: a file that cannot be built leaves the running scene.
    BuiltObjects b = BuildObjects(*this, doc, file, handle);
    unloadScene(handle);
    // The scene info and settings are in place before activateBuilt, so code that runs on
    // activation already sees the new scene.
    active_ = SceneInfo{name, index, file, handle};
    // A file without settings gives an empty object, so nothing of the previous scene's settings
    // lingers.
    sceneSettings_ = doc.contains("settings") && doc["settings"].is_object() ? doc["settings"] : json::object();
    Trace::Record("scene", {{"name", name}, {"index", index}, {"file", file}});
    activateBuilt(b.roots);
    for (System* s : systemsSnapshot()) s->sceneLoaded(file);
}

void World::switchScene() {
    // The request is taken out and the slot cleared before building, so a load requested by code
    // that runs during the switch is kept for the next one.
    PendingSwitch p = std::move(pending_);
    pending_ = PendingSwitch{};
    try {
        replaceScene(p.doc, p.file, p.name, p.index);
        if (p.op) {
            p.op->setProgress(1.0f);
            p.op->finish();
        }
    } catch (const ContentError& e) {
        Log::Error("scene load failed: ", e.what());
        if (p.op) p.op->fail(e.what());
    }
}

// Switches at once, and unlike LoadScene lets a ContentError through to the caller.
void World::LoadSceneFileNow(const std::string& path, const std::string& name) {
    json doc = ReadSceneDocument(*this, path);
    std::string n = name;
    if (n.empty()) {
        // "levels/town.json" gives "town". Without a slash, npos + 1 is 0 and the whole path is
        // kept; a file called just ".json" keeps its name.
        n = path.substr(path.find_last_of('/') + 1);
        if (n.size() > 5 && n.substr(n.size() - 5) == ".json") n = n.substr(0, n.size() - 5);
    }
    replaceScene(doc, path, n, project_.sceneIndex(n));
}

// Adds to the active scene without unloading it: the new objects share its handle and go when it
// goes. The file's settings are not applied.
std::vector<SceneObject*> World::AddSceneFile(const std::string& path) {
    json doc = ReadSceneDocument(*this, path);
    if (!active_.valid()) active_ = SceneInfo{"", -1, path, nextSceneHandle_++};
    BuiltObjects b = BuildObjects(*this, doc, path, active_.handle);
    activateBuilt(b.roots);
    return b.roots;
}

}  // namespace eng
