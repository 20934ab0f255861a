#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

namespace eng {
class Engine;
class GameThreadQueue;
class Time;
} // namespace eng

namespace platform {

// Hands a stand-in's callbacks to the game thread so that they run in a later frame, never
// inside the call that caused them, just as a phone service's callbacks would. Calls still
// waiting when this object is destroyed are dropped, so a service can be removed while its
// callbacks wait. The engine must outlive it.
class DeferredCalls {
public:
    explicit DeferredCalls(eng::Engine& engine);
    DeferredCalls(const DeferredCalls&) = delete;
    DeferredCalls& operator=(const DeferredCalls&) = delete;

    // In the queue phase of the next frame.
    void post(std::function<void()> fn) { postAfter(1, 0, std::move(fn)); }
    // In the first queue phase at least `frames` frames from now (1 = the next frame) and at
    // least `seconds` of real time from now.
    void postAfter(int frames, double seconds, std::function<void()> fn);

    // For completions that arrive by another route (an HTTP reply): the returned callback
    // does nothing once this object is gone.
    template <typename... Args>
    std::function<void(Args...)> guard(std::function<void(std::type_identity_t<Args>...)> fn) const {
        return [alive = std::weak_ptr<const int>(alive_), fn = std::move(fn)](Args... args) {
            if (!alive.expired()) fn(args...);
        };
    }

private:
    struct Wait {
        std::uint64_t dueFrame;
        double dueTime;
        std::function<void()> fn;
    };
    void schedule(std::shared_ptr<Wait> wait);

    eng::GameThreadQueue& queue_;
    const eng::Time& time_;
    std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

} // namespace platform
