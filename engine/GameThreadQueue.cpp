/*
 * Collects callbacks under a mutex and runs them in batches outside it, so a slow callback does
 * not hold up threads that post.
 */
#include "engine/GameThreadQueue.h"

#include "engine/Log.h"

#include <exception>

namespace eng {

void GameThreadQueue::post(std::function<void()> callback) {
    if (!callback) return;
    std::lock_guard lock(mutex_);
    callbacks_.push_back(std::move(callback));
}

void GameThreadQueue::drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        // The swap empties the queue in one step, so pending() does not count the batch being run.
        batch.swap(callbacks_);
    }
    // Run without the lock so callbacks can post.
    for (auto& callback : batch) {
        try {
            callback();
        } catch (const std::exception& e) {
            Log::error("Game-thread callback failed: {}", e.what());
        } catch (...) {
            Log::error("Game-thread callback failed with an unknown exception");
        }
    }
}

std::size_t GameThreadQueue::pending() const {
    std::lock_guard lock(mutex_);
    return callbacks_.size();
}

} // namespace eng
