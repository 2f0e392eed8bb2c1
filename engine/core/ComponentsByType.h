// The world's components grouped by their exact type, so that a find by type (FindObjectOfType,
// FindObjectsOfType) looks only at the types that are, or derive from, the one asked for instead
// of at every component. Which groups a type matches is learnt from a live member of each group
// the first time that type is asked for, and kept.
#pragma once

#include <algorithm>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {

class ComponentsByType {
public:
    // At attach: components come in update order.
    void add(Component* c) {
        std::type_index type(typeid(*c));
        auto it = groups_.find(type);
        if (it == groups_.end()) {
            it = groups_.emplace(type, order_.size()).first;
            order_.emplace_back();
        }
        Group& g = order_[it->second];
        if (g.members.size() >= g.compactAt) {
            std::erase_if(g.members, [](const Ref<Component>& r) { return !r; });
            g.compactAt = std::max<size_t>(16, g.members.size() * 2);
        }
        g.members.emplace_back(c);
    }

    // The first component in update order that is a T and passes keep (the world's activity test).
    template <class T, class Keep>
    T* first(Keep keep) const {
        const Component* best = nullptr;
        for (size_t g : groupsOf<T>())
            for (const Ref<Component>& r : order_[g].members) {
                Component* c = r.get();
                if (!c || !keep(c)) continue;
                if (!best || c->order_ < best->order_) best = c;
                break;  // the rest of the group comes later in update order
            }
        return best ? dynamic_cast<T*>(const_cast<Component*>(best)) : nullptr;
    }

    // Every such component, in update order.
    template <class T, class Keep>
    std::vector<T*> all(Keep keep) const {
        std::vector<Component*> found;
        size_t groups = 0;
        for (size_t g : groupsOf<T>()) {
            size_t before = found.size();
            for (const Ref<Component>& r : order_[g].members)
                if (Component* c = r.get(); c && keep(c)) found.push_back(c);
            groups += found.size() > before;
        }
        if (groups > 1)
            std::sort(found.begin(), found.end(),
                      [](const Component* a, const Component* b) { return a->order_ < b->order_; });
        std::vector<T*> out;
        out.reserve(found.size());
        for (Component* c : found) out.push_back(dynamic_cast<T*>(c));
        return out;
    }

private:
    struct Group {
        std::vector<Ref<Component>> members;  // update order; emptied handles dropped now and then
        size_t compactAt = 16;
    };
    // For one asked-for type: per group (by index), -1 not known yet, 0 no, 1 yes.
    struct Verdicts {
        std::vector<signed char> byGroup;
        std::vector<size_t> matching;  // indexes of the groups with 1
    };

    template <class T>
    const std::vector<size_t>& groupsOf() const {
        Verdicts& v = verdicts_[std::type_index(typeid(T))];
        bool changed = false;
        if (v.byGroup.size() < order_.size()) v.byGroup.resize(order_.size(), -1);
        for (size_t i = 0; i < order_.size(); ++i) {
            if (v.byGroup[i] >= 0) continue;
            // Decided by a live member; a group with none has nothing to find yet.
            for (const Ref<Component>& r : order_[i].members)
                if (Component* c = r.get()) {
                    v.byGroup[i] = dynamic_cast<T*>(c) ? 1 : 0;
                    changed |= v.byGroup[i] == 1;
                    break;
                }
        }
        if (changed) {
            v.matching.clear();
            for (size_t i = 0; i < order_.size(); ++i)
                if (v.byGroup[i] == 1) v.matching.push_back(i);
        }
        return v.matching;
    }

    std::unordered_map<std::type_index, size_t> groups_;  // exact type -> index in order_
    std::vector<Group> order_;                            // groups in the order their types appeared
    mutable std::unordered_map<std::type_index, Verdicts> verdicts_;
};

}  // namespace eng
