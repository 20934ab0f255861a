#pragma once
#include "engine/Tracked.h"

#include <concepts>
#include <cstddef>

namespace eng {

// Weak handle to a scene object or component: reads empty once its target is
// destroyed. Use it for every reference kept across frames or a co_await.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {
        if (target) life_ = static_cast<const Tracked*>(target)->lifetime();
    }
    template <typename U>
        requires std::convertible_to<U*, T*>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return life_.expired() ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { *this = Ref(); }

    // Two handles are equal when they point at the same live target, or are both empty.
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    std::weak_ptr<const Lifetime> life_;
    T* ptr_ = nullptr;
};

// A handle of another type to the same target, empty when the target is not a U.
template <typename U, typename T>
Ref<U> refCast(const Ref<T>& r) {
    return Ref<U>(dynamic_cast<U*>(r.get()));
}

} // namespace eng
