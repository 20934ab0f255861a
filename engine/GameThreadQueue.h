#pragma once
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace eng {

// Hands work from other threads (HTTP completions, stand-in callbacks, async loads)
// to the game thread, which runs it once per frame.
class GameThreadQueue {
public:
    // Callable from any thread. An empty callback is ignored.
    void post(std::function<void()> callback);

    // Game thread only. Runs, in post order, the callbacks posted before this call;
    // ones posted meanwhile (also by the callbacks themselves) wait for the next drain.
    // A callback that throws is logged and the rest still run.
    void drain();

    std::size_t pending() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> callbacks_;
};

} // namespace eng
