#pragma once
#include "engine/AsyncOp.h"

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

namespace eng {

struct RoutineState;
class Routine;

// What a suspended routine waits for.
struct Wait {
    enum class Kind { None, NextFrame, Seconds, RealSeconds, FixedStep, EndOfFrame, Until, Op, Join };
    Wait(Kind k = Kind::None, double s = 0) : kind(k), seconds(s) {}
    Kind kind;
    double seconds;                       // Seconds / RealSeconds: length of the wait
    std::function<bool()> condition;      // Until
    std::shared_ptr<AsyncOp> op;          // Op
    std::weak_ptr<RoutineState> other;    // Join: the routine waited for
};

// Handle to a started routine. Empty, finished and stopped routines all read as not running.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool running() const;
    explicit operator bool() const { return running(); }
    const std::weak_ptr<RoutineState>& state() const { return state_; }

private:
    std::weak_ptr<RoutineState> state_;
};

// Awaitables for routines.
inline Wait nextFrame() { return Wait(Wait::Kind::NextFrame); }
inline Wait seconds(double s) { return Wait(Wait::Kind::Seconds, s); }
inline Wait realSeconds(double s) { return Wait(Wait::Kind::RealSeconds, s); }
inline Wait fixedStep() { return Wait(Wait::Kind::FixedStep); }
inline Wait endOfFrame() { return Wait(Wait::Kind::EndOfFrame); }
inline Wait until(std::function<bool()> condition) {
    Wait w(Wait::Kind::Until);
    w.condition = std::move(condition);
    return w;
}

// A stepwise routine: a coroutine that co_awaits the waits above, an AsyncOp, a
// RoutineHandle (join), or another Routine (nested: it runs as a child and dies
// with its parent). Start it with Component::startRoutine.
class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;  // set by the scheduler; outlives the frame

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            void await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        struct WaitAwaiter {
            Wait wait;
            bool await_ready() noexcept { return false; }
            void await_suspend(std::coroutine_handle<promise_type> h);
            void await_resume() noexcept {}
        };
        WaitAwaiter await_transform(Wait w) { return {std::move(w)}; }
        WaitAwaiter await_transform(std::shared_ptr<AsyncOp> op);
        template <typename T>
            requires std::derived_from<T, AsyncOp>
        WaitAwaiter await_transform(std::shared_ptr<T> op) {
            return await_transform(std::shared_ptr<AsyncOp>(std::move(op)));
        }
        WaitAwaiter await_transform(const RoutineHandle& h);
        WaitAwaiter await_transform(Routine child);
    };

    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&&) = delete;
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // Gives up ownership of the coroutine frame (the scheduler takes it).
    std::coroutine_handle<promise_type> release() {
        auto h = handle_;
        handle_ = {};
        return h;
    }

private:
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    std::coroutine_handle<promise_type> handle_;
};

} // namespace eng
