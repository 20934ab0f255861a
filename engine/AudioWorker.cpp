/*
 * Runs queued jobs one at a time on a single thread that the first job starts. The mutex guards
 * the queue and both flags; wake_ signals work or shutdown to the thread, and idle_ tells waiters
 * that the queue is empty with no job running.
 */
#include "engine/AudioWorker.h"

#include "engine/Log.h"

#include <exception>

namespace eng {

AudioWorker::~AudioWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void AudioWorker::run(std::function<void()> job) {
    if (!job) return;
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        if (!thread_.joinable()) thread_ = std::thread([this] { loop(); });
    }
    wake_.notify_one();
}

void AudioWorker::waitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void AudioWorker::loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_) break;
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        // Set before unlocking, or waitIdle would see an empty queue and return while the last job
        // still runs. The job itself runs unlocked so that run can queue more meanwhile.
        busy_ = true;
        lock.unlock();
        try {
            job();
        } catch (const std::exception& e) {
            Log::error("Audio worker job failed: {}", e.what());
        } catch (...) {
            Log::error("Audio worker job failed: unknown exception");
        }
        lock.lock();
        busy_ = false;
        if (jobs_.empty()) idle_.notify_all();
    }
    busy_ = false;
    idle_.notify_all();
}

} // namespace eng
