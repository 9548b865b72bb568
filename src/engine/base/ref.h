#pragma once

#include <concepts>
#include <cstddef>
#include <memory>

namespace gallop::engine::inline base {

// A weak reference to a scene object or component. It turns null as soon as its target is
// destroyed (also when the destruction is still waiting for the end of the frame), so code
// that holds one can test it safely instead of keeping a dangling pointer.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor): null converts freely
    explicit Ref(T* target) : raw(target) {
        if (target != nullptr) {
            alive = target->AliveToken();
        }
    }
    explicit Ref(T& target) : Ref(&target) {}
    template <class U>
    requires std::convertible_to<U*, T*> Ref(
        const Ref<U>& other)  // NOLINT(google-explicit-constructor): upcasts are implicit
        : raw(other.raw), alive(other.alive) {}

    T* Get() const {
        if (raw == nullptr || alive.expired() || raw->IsDestroyed()) {
            return nullptr;
        }
        return raw;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() {
        raw = nullptr;
        alive.reset();
    }

    // Two references are equal when they were made from the same target.
    friend bool operator==(const Ref& a, const Ref& b) { return a.raw == b.raw; }

  private:
    template <class U>
    friend class Ref;

    T* raw = nullptr;
    std::weak_ptr<const void> alive;
};

}  // namespace gallop::engine::base
