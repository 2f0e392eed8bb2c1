// Scene switches: by name or build index at the end of the frame, asynchronous loads over a few
// frames, and the immediate forms used by tests and --scene-file.
#include "engine/core/SceneLoading.h"

#include "engine/core/Log.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"

namespace eng {

// ---- scenes ------------------------------------------------------------------------------------
std::string World::sceneFileFor(const std::string& name) const { return "scenes/" + name + ".json"; }

bool World::LoadScene(const std::string& name) {
    int idx = project_.sceneIndex(name);
    if (idx < 0) {
        Log::Error("LoadScene: no scene '", name, "' in the project's scene list");
        return false;
    }
    return LoadScene(idx);
}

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
    loads_.push_back(op);
    return op;
}

void World::advanceLoads() {
    // A load reads its file over a few frames, reports 0.9, and switches once allowed.
    using Stage = SceneLoadOperation::Stage;
    for (auto it = loads_.begin(); it != loads_.end();) {
        auto op = *it;
        if (op->isDone()) {
            it = loads_.erase(it);
            continue;
        }
        switch (op->stage) {
            case Stage::Queued:
                op->stage = Stage::Reading;
                op->setProgress(0.3f);
                break;
            case Stage::Reading:
                try {
                    op->doc = ReadSceneDocument(*this, op->file);
                    op->stage = Stage::Read;
                    op->setProgress(0.6f);
                } catch (const ContentError& e) {
                    op->fail(e.what());
                    Log::Error("LoadSceneAsync: ", e.what());
                    it = loads_.erase(it);
                    continue;
                }
                break;
            case Stage::Read:
                op->setProgress(0.9f);
                op->stage = Stage::Waiting;
                [[fallthrough]];
            case Stage::Waiting:
                if (op->allowSceneActivation && !pending_.requested) {
                    pending_.requested = true;
                    pending_.doc = std::move(op->doc);
                    pending_.file = op->file;
                    pending_.name = op->sceneName;
                    pending_.index = op->index;
                    pending_.op = op;
                    op->stage = Stage::HandedOver;
                }
                break;
            case Stage::HandedOver:
                break;
        }
        ++it;
    }
}

void World::unloadScene(int keep) {
    for (System* s : systemsSnapshot()) s->sceneUnloading();
    for (SceneObject* r : roots())
        if (r->scene_ != -1 && r->scene_ != keep) Destroy(r);
    timedDestroys_.clear();
    flushDestroyed();
}

void World::replaceScene(const json& doc, const std::string& file, const std::string& name, int index) {
    int handle = nextSceneHandle_++;
    // Built before the old scene goes: a file that cannot be built leaves the running scene.
    BuiltObjects b = BuildObjects(*this, doc, file, handle);
    unloadScene(handle);
    active_ = SceneInfo{name, index, file, handle};
    sceneSettings_ = doc.contains("settings") && doc["settings"].is_object() ? doc["settings"] : json::object();
    Trace::Record("scene", {{"name", name}, {"index", index}, {"file", file}});
    activateBuilt(b.roots);
    for (System* s : systemsSnapshot()) s->sceneLoaded(file);
}

void World::switchScene() {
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

void World::LoadSceneFileNow(const std::string& path, const std::string& name) {
    json doc = ReadSceneDocument(*this, path);
    std::string n = name;
    if (n.empty()) {
        n = path.substr(path.find_last_of('/') + 1);
        if (n.size() > 5 && n.substr(n.size() - 5) == ".json") n = n.substr(0, n.size() - 5);
    }
    replaceScene(doc, path, n, project_.sceneIndex(n));
}

std::vector<SceneObject*> World::AddSceneFile(const std::string& path) {
    json doc = ReadSceneDocument(*this, path);
    if (!active_.valid()) active_ = SceneInfo{"", -1, path, nextSceneHandle_++};
    BuiltObjects b = BuildObjects(*this, doc, path, active_.handle);
    activateBuilt(b.roots);
    return b.roots;
}

}  // namespace eng
