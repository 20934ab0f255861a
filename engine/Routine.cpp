/*
 * Connects a coroutine to its scheduler: what it co_awaits becomes a Wait, handed to
 * Scheduler::beginWait as the coroutine suspends. The promise's state must be set before the body
 * first runs, since awaits read it unchecked.
 */
#include "engine/Routine.h"

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/RoutineState.h"
#include "engine/Scheduler.h"

#include <exception>

namespace eng {

bool RoutineHandle::running() const {
    auto s = state_.lock();
    return s && !s->over();
}

void Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    if (RoutineState* s = h.promise().state) s->finished = true;
}

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrows the current exception to sort it by type. Nothing leaves this function, so the
        // coroutine goes on to its final suspend and a failed routine also counts as finished.
        throw;
    } catch (const std::exception& e) {
        Log::error("Routine failed: {}", e.what());
    } catch (...) {
        Log::error("Routine failed");
    }
}

void Routine::promise_type::WaitAwaiter::await_suspend(std::coroutine_handle<promise_type> h) {
    RoutineState& s = *h.promise().state;
    s.scheduler->beginWait(s, std::move(wait));
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(std::shared_ptr<AsyncOp> op) {
    Wait w(Wait::Kind::Op);
    w.op = std::move(op);
    return {std::move(w)};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(const RoutineHandle& h) {
    Wait w(Wait::Kind::Join);
    w.other = h.state();
    return {std::move(w)};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(Routine child) {
    // The child runs as part of this routine: same owner, stopped with it.
    RoutineHandle h;
    // With the owner gone the child never starts: its frame is destroyed with the parameter, and
    // the join gets an empty handle.
    if (Component* owner = state->owner.get()) h = state->scheduler->start(*owner, std::move(child), state->shared_from_this());
    return await_transform(h);
}

} // namespace eng
