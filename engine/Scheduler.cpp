/*
 * Drives coroutines for their owning components. start() records a routine in routines_ and runs
 * it to its first suspension, where beginWait() notes what it waits for. Three phase passes then
 * go through resumeWhere(), which steps the routines whose wait kind belongs to the phase and is
 * fulfilled. Ended routines stay listed until the sweep after a pass, so positions hold while the
 * pass runs.
 */
#include "engine/Scheduler.h"

#include "engine/Component.h"
#include "engine/Log.h"

#include <algorithm>
#include <exception>

namespace eng {
namespace {
bool inFramePhase(Wait::Kind k) {
    switch (k) {
    case Wait::Kind::NextFrame:
    case Wait::Kind::Seconds:
    case Wait::Kind::RealSeconds:
    case Wait::Kind::Until:
    case Wait::Kind::Op:
    case Wait::Kind::Join: return true;
    default: return false;
    }
}
bool inFixedPhase(Wait::Kind k) { return k == Wait::Kind::FixedStep; }
bool inEndOfFramePhase(Wait::Kind k) { return k == Wait::Kind::EndOfFrame; }

bool ended(const std::weak_ptr<RoutineState>& w) {
    auto r = w.lock();
    return !r || r->over();
}
} // namespace

Scheduler::~Scheduler() {
    for (auto& s : routines_) {
        s->stopped = true;
        destroyFrame(*s);
    }
}

RoutineHandle Scheduler::start(Component& owner, Routine routine, const std::shared_ptr<RoutineState>& parent) {
    // A parent stopped during its current step (its owner hidden, say) takes no new child.
    if (parent && parent->over()) return {};
    // From here the shared state holds the coroutine handle, and destroyFrame() is what ends it.
    // The promise gets a plain pointer back to the state.
    auto s = std::make_shared<RoutineState>();
    s->handle = routine.release();
    if (!s->handle) return {};
    s->scheduler = this;
    s->owner = Ref<Component>(&owner);
    s->handle.promise().state = s.get();
    if (parent) {
        // Nested routines that already ended are dropped, so a long-lived parent stays small.
        std::erase_if(parent->children, ended);
        parent->children.push_back(s);
    }
    std::erase_if(owner.routines_, ended);
    owner.routines_.push_back(s);
    routines_.push_back(s);
    // The body may end within this first step, so the returned handle can already refer to an
    // ended routine.
    step(s);
    return RoutineHandle(s);
}

void Scheduler::beginWait(RoutineState& s, Wait wait) {
    s.wait = std::move(wait);
    // ready() compares against this frame number. A wait of 0.5 seconds begun at time 2.0 gets the
    // target 2.5 and ends in the first pass of a later frame that reaches it.
    s.waitFrame = time_.frameCount();
    if (s.wait.kind == Wait::Kind::Seconds) s.waitTarget = time_.time() + s.wait.seconds;
    if (s.wait.kind == Wait::Kind::RealSeconds) s.waitTarget = time_.realtime() + s.wait.seconds;
}

void Scheduler::stop(const RoutineHandle& handle) {
    if (auto s = handle.state().lock()) stop(*s);
}

void Scheduler::stop(RoutineState& s) {
    if (s.over()) return;
    s.stopped = true;
    // Marked as stopped before the children are visited, so a call that comes back here returns at
    // once.
    for (auto& w : s.children)
        if (auto c = w.lock()) stop(*c);
    // A routine that stops itself is destroyed once it has suspended.
    if (!s.running) destroyFrame(s);
}

void Scheduler::destroyFrame(RoutineState& s) {
    if (!s.handle) return;
    // The state's handle is cleared before the destruction, because destructors of the coroutine's
    // locals may stop the same routine again and must not destroy the frame twice.
    auto h = s.handle;
    s.handle = {};
    h.destroy();
}

bool Scheduler::conditionHolds(RoutineState& s) {
    if (!s.wait.condition) return true;
    try {
        return s.wait.condition();
    } catch (const std::exception& e) {
        Log::error("Routine wait condition failed: {}", e.what());
    } catch (...) {
        Log::error("Routine wait condition failed");
    }
    // A condition that cannot be answered ends its routine, as a throw in its body would.
    stop(s);
    return false;
}

bool Scheduler::ready(RoutineState& s) {
    // Every wait lasts at least one frame, except waiting for the end of the current one.
    const bool laterFrame = time_.frameCount() > s.waitFrame;
    switch (s.wait.kind) {
    case Wait::Kind::NextFrame:
    case Wait::Kind::FixedStep: return laterFrame;
    case Wait::Kind::EndOfFrame: return true;
    case Wait::Kind::Seconds: return laterFrame && time_.time() >= s.waitTarget - Time::kTolerance;
    case Wait::Kind::RealSeconds: return laterFrame && time_.realtime() >= s.waitTarget - Time::kTolerance;
    case Wait::Kind::Until: return laterFrame && conditionHolds(s);
    // An absent operation, like a joined routine that no longer exists, counts as done; otherwise
    // the wait could not end.
    case Wait::Kind::Op: return laterFrame && (!s.wait.op || s.wait.op->isDone());
    case Wait::Kind::Join: {
        auto other = s.wait.other.lock();
        return laterFrame && (!other || other->over());
    }
    case Wait::Kind::None: return false;
    }
    return false;
}

void Scheduler::step(const std::shared_ptr<RoutineState>& s) {
    if (s->over() || !s->handle) return;
    if (!s->owner) {
        stop(*s);
        return;
    }
    // Cleared before resuming, since the body's next wait is written during resume() and would be
    // lost if this came after.
    s->wait = {};
    s->running = true;
    s->handle.resume();
    s->running = false;
    if (s->finished || s->stopped) {
        // A routine stopped during its own step counts as stopped, even if its body also ran to
        // the end.
        s->finished = !s->stopped;
        destroyFrame(*s);
    }
}

void Scheduler::resumeWhere(bool (*phase)(Wait::Kind)) {
    // Routines started while resuming begin their wait now and are not resumed in this pass.
    const std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A copy of the pointer, because the step may start routines and make the vector
        // reallocate.
        const std::shared_ptr<RoutineState> s = routines_[i];
        if (!s->over() && phase(s->wait.kind) && ready(*s)) step(s);
    }
    sweep();
}

void Scheduler::resumeFixedStep() { resumeWhere(inFixedPhase); }
void Scheduler::resumeFrame() { resumeWhere(inFramePhase); }
void Scheduler::resumeEndOfFrame() { resumeWhere(inEndOfFramePhase); }

void Scheduler::sweep() {
    std::erase_if(routines_, [](const std::shared_ptr<RoutineState>& s) { return s->over(); });
}

std::size_t Scheduler::count() const {
    return static_cast<std::size_t>(std::count_if(routines_.begin(), routines_.end(),
                                                  [](auto& s) { return !s->over(); }));
}

} // namespace eng
