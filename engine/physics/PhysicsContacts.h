// Inside the physics module only: the pairs that touch and the events waiting to be delivered.
#pragma once

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace eng::detail {

struct PairKey {
    const Collider* a;
    const Collider* b;
    bool operator<(const PairKey& o) const { return a != o.a ? a < o.a : b < o.b; }
    bool operator==(const PairKey& o) const = default;
};
struct PairKeyHash {
    size_t operator()(const PairKey& k) const {
        return std::hash<const void*>()(k.a) * 31u ^ std::hash<const void*>()(k.b);
    }
};

struct PairState {
    Collider* a = nullptr;
    Collider* b = nullptr;
    bool trigger = false;
};

enum class Phase { Enter, Stay, Exit };

struct ContactEvent {
    Phase phase = Phase::Enter;
    bool trigger = false;
    Collider* a = nullptr;  // memory stays valid until the end of the frame
    Collider* b = nullptr;
    Ref<Rigidbody> bodyA, bodyB;
    Collision forA, forB;  // solid contacts only
};

// A touching pair with its contacts of one step.
struct PairContacts {
    PairState state;
    Collision forA, forB;
};

// Events waiting for delivery, first in, first out. Slots are reused, contact lists and all,
// so a steady stream of contacts allocates nothing.
class EventQueue {
public:
    bool empty() const { return head_ == tail_; }
    // The next free slot, its old contents still there: the caller sets every field.
    ContactEvent& push() {
        if (tail_ == slots_.size()) slots_.emplace_back();
        return slots_[tail_++];
    }
    // Moves the oldest event into out (trading storage with it) and drops it from the queue.
    void pop(ContactEvent& out) {
        std::swap(out, slots_[head_++]);
        if (head_ == tail_) head_ = tail_ = 0;
    }
    void clear() { head_ = tail_ = 0; }

private:
    std::vector<ContactEvent> slots_;
    size_t head_ = 0, tail_ = 0;
};

// PairKey to index for the lookups of one step: open addressing over a table that is kept, and
// emptied at once by a new generation.
class PairIndex {
public:
    void reset(size_t expected) {
        size_t want = 16;
        while (want < expected * 2) want <<= 1;
        used_ = 0;
        if (want > slots_.size()) {
            slots_.assign(want, Slot{});
            generation_ = 1;
        } else if (++generation_ == 0) {
            for (Slot& s : slots_) s.generation = 0;
            generation_ = 1;
        }
    }
    // The index stored for key; when there is none, value is stored and fresh is set.
    size_t findOrInsert(const PairKey& key, size_t value, bool& fresh) {
        if ((used_ + 1) * 2 > slots_.size()) grow();
        Slot& s = probe(key);
        fresh = s.generation != generation_;
        if (fresh) {
            s = {key, value, generation_};
            ++used_;
        }
        return s.value;
    }
    bool contains(const PairKey& key) const {
        if (slots_.empty()) return false;
        return const_cast<PairIndex*>(this)->probe(key).generation == generation_;
    }

private:
    struct Slot {
        PairKey key{nullptr, nullptr};
        size_t value = 0;
        unsigned generation = 0;
    };
    Slot& probe(const PairKey& key) {
        size_t mask = slots_.size() - 1;
        size_t h = PairKeyHash()(key);  // pointers: mixed, their low bits are all alike
        h ^= h >> 31;
        h *= 0x9e3779b97f4a7c15ull;
        h ^= h >> 29;
        for (size_t i = h & mask;; i = (i + 1) & mask) {
            Slot& s = slots_[i];
            if (s.generation != generation_ || s.key == key) return s;
        }
    }
    void grow() {
        std::vector<Slot> old = std::move(slots_);
        unsigned g = generation_;
        slots_.assign(std::max<size_t>(16, old.size() * 2), Slot{});
        generation_ = 1;
        used_ = 0;
        for (const Slot& s : old)
            if (s.generation == g) {
                probe(s.key) = {s.key, s.value, generation_};
                ++used_;
            }
    }
    std::vector<Slot> slots_;
    unsigned generation_ = 0;
    size_t used_ = 0;
};

}  // namespace eng::detail
