// Weak handles to scene objects and components.
//
// Every handle-able thing owns a shared "life" token; a handle keeps the token and a pointer,
// and reads as empty as soon as the target reports itself destroyed (the memory itself is
// released at the end of the frame). Copying a handle is two words and an atomic increment.
#pragma once

#include <cassert>
#include <cstddef>
#include <memory>

namespace eng {

struct Life {
    bool alive = true;
};

// Base of everything a handle may point at.
class Tracked {
public:
    Tracked() : life_(std::make_shared<Life>()) {}
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked() { life_->alive = false; }

    const std::shared_ptr<Life>& lifeToken() const { return life_; }
    bool alive() const { return alive_; }

protected:
    friend class World;
    void markDead() {
        life_->alive = false;
        alive_ = false;
    }

private:
    std::shared_ptr<Life> life_;
    bool alive_ = true;  // the token's flag, kept here too: the frame's loops read it for every component
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : life_(p ? p->lifeToken() : nullptr), ptr_(p) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}

    // nullptr once the target is destroyed.
    T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
    T* operator->() const {
        T* p = get();
        assert(p && "dereferenced an empty handle: test it before use");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    void reset() {
        life_.reset();
        ptr_ = nullptr;
    }

    // Checked down-cast; empty when the target is not a U.
    template <class U>
    Ref<U> as() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

private:
    std::shared_ptr<Life> life_;
    T* ptr_ = nullptr;
};

}  // namespace eng
