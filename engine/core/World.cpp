// The world's own lifecycle, its systems and the frame. Objects, finding, destroying, routines
// and scene loading have files of their own (WorldObjects.cpp, WorldFind.cpp, WorldDestroy.cpp,
// WorldRoutines.cpp, SceneLoading.cpp).
#include "engine/core/World.h"

#include <algorithm>
#include <atomic>

#include "engine/core/Log.h"
#include "engine/core/WorldRoutines.h"

namespace eng {

World* World::current_ = nullptr;

World& World::current() {
    assert(current_ && "no world is running: make an eng::World first");
    return *current_;
}
World* World::currentOrNull() { return current_; }

World::World() : assets_(*this) {
    assert(!current_ && "only one world at a time");
    current_ = this;
}

World::~World() {
    // Routines first: their frames may hold handles to components.
    for (auto& r : routines_)
        if (!r->done && r->h) {
            r->h.destroy();
            r->h = nullptr;
            r->done = true;
        }
    routines_.clear();
    invokes_.clear();
    for (System* s : systemsSnapshot()) s->sceneUnloading();
    for (SceneObject* r : roots()) Destroy(r);
    flushDestroyed();
    objects_.clear();
    systemOrder_.clear();
    bySlot_.clear();
    systems_.clear();
    if (current_ == this) current_ = nullptr;
}

void World::LoadProject(const std::string& contentDir) {
    assets_.setRoot(contentDir);
    SetProject(Project::Load(contentDir + "/project.json"));
}

void World::SetProject(Project p) {
    project_ = std::move(p);
    input_.setAxes(project_.axes);
}

void World::Seed(std::uint64_t seed) {
    random_.seed(seed);
    shuffle_.seed(seed ^ 0x9e3779b97f4a7c15ull);
}

size_t World::newSystemSlot() {
    static std::atomic<size_t> next{0};
    return next++;
}

void World::addSystem(std::type_index t, std::unique_ptr<System> s) {
    System* raw = s.get();
    systems_[t] = std::move(s);
    systemOrder_.push_back(raw);
    std::stable_sort(systemOrder_.begin(), systemOrder_.end(),
                     [](System* a, System* b) { return a->order() < b->order(); });
}

void World::TakeMovedTransforms(std::vector<Transform*>& out) {
    out.clear();
    std::swap(out, movedTransforms_);
    std::erase(out, nullptr);
    for (Transform* t : out) t->movedSlot_ = -1;
}

void World::hookFailed(Component* c, const char* hook, const std::exception& e) {
    Log::Error(c->object()->path(), ": ", c->typeName(), ".", hook, " failed: ", e.what());
}

void World::rebuildHandlerLists() {
    ++handlerListsBuilt_;
    byType_.rebuild(order_);
    for (HandlerList* list : {&fixedUpdates_, &updates_, &lateUpdates_}) {
        list->at.clear();
        for (unsigned i = 0; i < order_.size(); ++i)
            if (order_[i] && !(order_[i]->lacks_ & list->lacks)) list->at.push_back(i);
    }
}

void World::runHandlers(const char* hook, void (Component::*handler)(), HandlerList& list) {
    const unsigned long long built = handlerListsBuilt_;
    const size_t n = list.at.size();  // what is added meanwhile waits for the next stage
    size_t kept = 0;
    for (size_t i = 0; i < n; ++i) {
        const unsigned at = list.at[i];
        Component* c = order_[at];
        if (!c || (c->lacks_ & list.lacks)) continue;
        list.at[kept++] = at;
        if (c->started_ && c->enabled_ && c->alive() && c->object_->activeInHierarchy_)
            guarded(c, hook, [c, handler] { (c->*handler)(); });
        if (built != handlerListsBuilt_) return;  // rebuilt under us (a scene replaced from a handler)
    }
    list.at.erase(list.at.begin() + static_cast<std::ptrdiff_t>(kept),
                  list.at.begin() + static_cast<std::ptrdiff_t>(n));
}

// ---- the frame ---------------------------------------------------------------------------------
void World::Frame(float dt) {
    current_ = this;
    if (dt < 0) dt = 0;
    time_.unscaledDeltaTime = dt;
    time_.realtimeSinceStartup += dt;
    time_.unscaledTime += dt;  // real time: only game time is capped
    float capped = std::min(dt, time_.maximumDeltaTime);
    time_.deltaTime = capped * time_.timeScale;
    time_.time += time_.deltaTime;
    ++time_.frameCount;
    const float frameDelta = time_.deltaTime;

    // 1. Input edges for this frame, then per-frame services (HTTP, window events), scene loads.
    input_.BeginFrame(dt);
    eachSystem([&](System* s) { s->preFrame(); });
    advanceLoads();

    // 2. Physics steps over scaled time.
    accumulator_ += frameDelta;
    const double step = time_.fixedDeltaTime;
    while (accumulator_ + 1e-9 >= step) {
        accumulator_ -= step;
        ++time_.fixedStepCount;
        time_.fixedTime += step;
        time_.inFixedStep = true;
        time_.deltaTime = time_.fixedDeltaTime;
        runStarts();
        runHandlers("FixedUpdate", &Component::FixedUpdate, fixedUpdates_);
        resumeRoutines(WaitKind::FixedStep);
        eachSystem([&](System* s) { s->physicsStep(time_.fixedDeltaTime); });
        eachSystem([&](System* s) { s->physicsCallbacks(); });
        time_.inFixedStep = false;
        time_.deltaTime = frameDelta;
    }

    // 3. Per-frame handlers.
    runStarts();
    runHandlers("Update", &Component::Update, updates_);

    // 4. Delayed calls, then routines that are due.
    runInvokes();
    resumeRoutines(WaitKind::Frame);

    // 5. Animation, then navigation agents.
    eachSystem([&](System* s) { s->animate(frameDelta); });

    // 6. After-frame handlers.
    runHandlers("LateUpdate", &Component::LateUpdate, lateUpdates_);

    // 7. Rendering.
    eachSystem([&](System* s) { s->render(); });

    // 8. End-of-frame routines.
    ++endOfFramePass_;
    resumeRoutines(WaitKind::EndOfFrame);

    // 9. Removals, then a requested scene switch.
    std::erase_if(timedDestroys_, [this](const TimedDestroy& t) {
        if (t.object && time_.time + 1e-7 >= t.due) Destroy(t.object.get());
        return !t.object;  // destroyed now or earlier
    });
    flushDestroyed();
    eachSystem([&](System* s) { s->endFrame(); });
    if (pending_.requested) switchScene();
}

}  // namespace eng
