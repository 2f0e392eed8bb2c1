// The world's components grouped by their exact type, so that a find by type (FindObjectOfType,
// FindObjectsOfType) looks only at the types that are, or derive from, the one asked for instead
// of at every component. Which groups a type matches is learnt from a live member of each group
// the first time that type is asked for, and kept. A group holds its members' places in the
// world's update order (where a removed component leaves a null), so attaching and destroying
// cost no handle; when the world compacts that order, the groups are rebuilt from it.
#pragma once

#include <algorithm>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"

namespace eng {

class ComponentsByType {
public:
    using Order = std::vector<Component*>;

    // At attach: c is the last of the update order.
    void add(Component* c) {
        std::type_index type(typeid(*c));
        auto it = index_.find(type);
        if (it == index_.end()) {
            it = index_.emplace(type, static_cast<unsigned>(groups_.size())).first;
            groups_.emplace_back();
        }
        c->typeGroup_ = it->second;
        groups_[it->second].push_back(c->order_);
    }

    // After the update order was compacted (its places renumbered).
    void rebuild(const Order& order) {
        for (auto& g : groups_) g.clear();
        for (unsigned i = 0; i < order.size(); ++i)
            if (const Component* c = order[i]) groups_[c->typeGroup_].push_back(i);
    }

    // The first component in update order that is a T and passes keep (the world's activity test).
    template <class T, class Keep>
    T* first(const Order& order, Keep keep) const {
        const Component* best = nullptr;
        for (unsigned g : groupsOf<T>(order))
            for (unsigned at : groups_[g]) {
                const Component* c = order[at];
                if (!c || !c->alive() || !keep(c)) continue;
                if (!best || c->order_ < best->order_) best = c;
                break;  // the rest of the group comes later in update order
            }
        return best ? dynamic_cast<T*>(const_cast<Component*>(best)) : nullptr;
    }

    // Every such component, in update order.
    template <class T, class Keep>
    std::vector<T*> all(const Order& order, Keep keep) const {
        std::vector<Component*> found;
        size_t groups = 0;
        for (unsigned g : groupsOf<T>(order)) {
            size_t before = found.size();
            for (unsigned at : groups_[g])
                if (Component* c = order[at]; c && c->alive() && keep(c)) found.push_back(c);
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
    // For one asked-for type: per group (by index), -1 not known yet, 0 no, 1 yes.
    struct Verdicts {
        std::vector<signed char> byGroup;
        std::vector<unsigned> matching;  // indexes of the groups with 1
    };

    template <class T>
    const std::vector<unsigned>& groupsOf(const Order& order) const {
        Verdicts& v = verdicts_[std::type_index(typeid(T))];
        bool changed = false;
        if (v.byGroup.size() < groups_.size()) v.byGroup.resize(groups_.size(), -1);
        for (unsigned i = 0; i < groups_.size(); ++i) {
            if (v.byGroup[i] >= 0) continue;
            // Decided by a live member; a group with none has nothing to find yet.
            for (unsigned at : groups_[i])
                if (Component* c = order[at]; c && c->alive()) {
                    v.byGroup[i] = dynamic_cast<T*>(c) ? 1 : 0;
                    changed |= v.byGroup[i] == 1;
                    break;
                }
        }
        if (changed) {
            v.matching.clear();
            for (unsigned i = 0; i < groups_.size(); ++i)
                if (v.byGroup[i] == 1) v.matching.push_back(i);
        }
        return v.matching;
    }

    std::unordered_map<std::type_index, unsigned> index_;  // exact type -> its group
    std::vector<std::vector<unsigned>> groups_;            // places in the update order, ascending
    mutable std::unordered_map<std::type_index, Verdicts> verdicts_;
};

}  // namespace eng
