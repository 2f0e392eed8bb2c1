// Handles to the components of one or two objects, taken before calling them (a call may add or
// destroy components). The storage comes from a pool and goes back to it, so taking handles in
// every frame allocates nothing once the pool has warmed up, also when such calls nest.
// Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/SceneObject.h"

namespace eng {

class ComponentHandles {
public:
    ComponentHandles() : list_(take()) {}
    explicit ComponentHandles(const SceneObject* o) : ComponentHandles() { add(o); }
    ~ComponentHandles() {
        list_->clear();
        pool().push_back(std::move(list_));
    }
    ComponentHandles(const ComponentHandles&) = delete;
    ComponentHandles& operator=(const ComponentHandles&) = delete;

    // Every component of o, in its order (nothing for a destroyed or missing object).
    void add(const SceneObject* o) {
        if (!o || !o->alive()) return;
        for (const auto& c : o->components()) list_->emplace_back(c.get());
    }
    auto begin() const { return list_->begin(); }
    auto end() const { return list_->end(); }

private:
    using List = std::vector<Ref<Component>>;
    static std::vector<std::unique_ptr<List>>& pool() {
        static std::vector<std::unique_ptr<List>> p;
        return p;
    }
    static std::unique_ptr<List> take() {
        auto& p = pool();
        if (p.empty()) return std::make_unique<List>();
        auto l = std::move(p.back());
        p.pop_back();
        return l;
    }
    std::unique_ptr<List> list_;
};

}  // namespace eng
