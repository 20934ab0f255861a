#include "platform/DeferredCalls.h"

#include "engine/Engine.h"

#include <algorithm>

namespace platform {

DeferredCalls::DeferredCalls(eng::Engine& engine) : queue_(engine.queue()), time_(engine.time()) {}

void DeferredCalls::postAfter(int frames, double seconds, std::function<void()> fn) {
    if (!fn) return;
    // Counting from the frame number makes a call posted before this frame's queue phase
    // (a console command, an input handler) still wait for the next frame.
    schedule(std::make_shared<Wait>(Wait{time_.frameCount() + static_cast<std::uint64_t>(std::max(frames, 1)),
                                         time_.realtime() + std::max(seconds, 0.0), std::move(fn)}));
}

void DeferredCalls::schedule(std::shared_ptr<Wait> wait) {
    queue_.post([this, alive = std::weak_ptr<const int>(alive_), wait = std::move(wait)] {
        if (alive.expired()) return;
        if (time_.frameCount() < wait->dueFrame || time_.realtime() + eng::Time::kTolerance < wait->dueTime) {
            schedule(wait);
            return;
        }
        // The call may remove the service that owns this object: nothing of `this` after it.
        wait->fn();
    });
}

} // namespace platform
