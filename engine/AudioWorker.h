#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace eng {

// One background thread that reads and decodes clips in the order they were asked for,
// so the game thread never waits on a file or a decoder.
class AudioWorker {
public:
    AudioWorker() = default;
    // Lets the running job finish, drops the waiting ones, joins.
    ~AudioWorker();
    AudioWorker(const AudioWorker&) = delete;
    AudioWorker& operator=(const AudioWorker&) = delete;

    // Starts the thread on first use. A job that throws is logged.
    void run(std::function<void()> job);
    // Blocks until every job handed over so far has finished.
    void waitIdle();

private:
    void loop();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace eng
