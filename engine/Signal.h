#pragma once
#include "engine/Tracked.h"

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace eng {

// Identifies one handler so it can be disconnected later: the owner plus the
// member function (or a number for anonymous handlers).
struct SlotKey {
    const void* owner = nullptr;
    std::array<unsigned char, 16> method{};
    friend bool operator==(const SlotKey&, const SlotKey&) = default;

    template <typename T, typename M>
    static SlotKey of(const T* owner, M method) {
        static_assert(sizeof(M) <= 16, "member pointer too large for a slot key");
        SlotKey k;
        k.owner = owner;
        std::memcpy(k.method.data(), &method, sizeof(M));
        return k;
    }
};

// A list of handlers. Handlers whose owner is destroyed are skipped and dropped;
// handlers connected or disconnected while it fires take effect at the next emit
// (a disconnected one is not called again in the current emit).
template <typename... Args>
class Signal {
public:
    using Fn = std::function<void(Args...)>;

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;
    ~Signal() { *alive_ = false; }

    // Anonymous handler with no owner; disconnect it by the returned key.
    SlotKey connect(Fn fn) {
        SlotKey k;
        const unsigned long long n = ++anonymousCount_;
        std::memcpy(k.method.data(), &n, sizeof(n));
        add(k, nullptr, std::move(fn));
        return k;
    }

    // A handler that lives as long as `owner` (a scene object or component).
    void connect(const Tracked& owner, SlotKey key, Fn fn) { add(key, &owner, std::move(fn)); }

    // A member function of a tracked owner: connect(this, &Me::onThing).
    template <typename T>
    void connect(T* owner, void (T::*method)(Args...)) {
        connect(*owner, SlotKey::of(owner, method), [owner, method](Args... a) { (owner->*method)(a...); });
    }

    template <typename T>
    void disconnect(T* owner, void (T::*method)(Args...)) {
        disconnect(SlotKey::of(owner, method));
    }

    void disconnect(const SlotKey& key) {
        for (auto& s : slots_)
            if (s->connected && s->key == key) s->connected = false;
        prune();
    }

    void emit(Args... args) {
        // A handler may destroy the owner of this signal: the snapshot and the
        // alive flag keep the loop safe, and nothing of `this` is touched after that.
        auto snapshot = slots_;
        const std::shared_ptr<bool> alive = alive_;
        for (auto& s : snapshot) {
            if (!s->connected) continue;
            if (s->tracked && s->owner.expired()) {
                s->connected = false;
                continue;
            }
            s->fn(args...);
            if (!*alive) return;
        }
        prune();
    }

    void clear() {
        for (auto& s : slots_) s->connected = false;
        slots_.clear();
    }

    std::size_t size() const {
        std::size_t n = 0;
        for (auto& s : slots_)
            if (s->connected && !(s->tracked && s->owner.expired())) ++n;
        return n;
    }

private:
    struct Slot {
        SlotKey key;
        bool tracked = false;
        std::weak_ptr<const Lifetime> owner;
        Fn fn;
        bool connected = true;
    };

    void add(const SlotKey& key, const Tracked* owner, Fn fn) {
        auto s = std::make_shared<Slot>();
        s->key = key;
        s->tracked = owner != nullptr;
        if (owner) s->owner = owner->lifetime();
        s->fn = std::move(fn);
        slots_.push_back(std::move(s));
    }

    void prune() {
        std::erase_if(slots_, [](const std::shared_ptr<Slot>& s) {
            return !s->connected || (s->tracked && s->owner.expired());
        });
    }

    std::vector<std::shared_ptr<Slot>> slots_;
    unsigned long long anonymousCount_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace eng
