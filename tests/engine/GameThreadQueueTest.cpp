#include "engine/GameThreadQueue.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

TEST(GameThreadQueue, PostFromAnotherThreadRunsOnTheGameThreadAtTheNextDrain) {
    eng::GameThreadQueue queue;
    std::thread::id ranOn;
    std::thread worker([&] { queue.post([&] { ranOn = std::this_thread::get_id(); }); });
    worker.join();

    EXPECT_EQ(queue.pending(), 1u);
    EXPECT_EQ(ranOn, std::thread::id());
    queue.drain();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_EQ(queue.pending(), 0u);
}

TEST(GameThreadQueue, RunsInPostOrderAndLeavesPostsMadeDuringDrainForNextTime) {
    eng::GameThreadQueue queue;
    std::string ran;
    queue.post([&] {
        ran += 'a';
        queue.post([&] { ran += 'c'; });
    });
    queue.post([&] { ran += 'b'; });

    queue.drain();
    EXPECT_EQ(ran, "ab");
    EXPECT_EQ(queue.pending(), 1u);

    queue.drain();
    EXPECT_EQ(ran, "abc");
    queue.drain();
    EXPECT_EQ(ran, "abc");
}

TEST(GameThreadQueue, ThrowingCallbackIsLoggedAndTheRestStillRun) {
    eng::GameThreadQueue queue;
    eng::LogCapture cap;
    int ran = 0;
    queue.post([] { throw std::runtime_error("reply was cut short"); });
    queue.post([&] { ++ran; });
    queue.post([] { throw 42; });
    queue.post([&] { ++ran; });
    queue.post(nullptr);

    queue.drain();
    EXPECT_EQ(ran, 2);
    EXPECT_TRUE(cap.contains("reply was cut short"));
    EXPECT_EQ(cap.count("unknown exception"), 1);
    EXPECT_EQ(queue.pending(), 0u);
}

TEST(GameThreadQueue, PostsFromManyThreadsAllRunOnceInEachThreadsOrder) {
    constexpr int threads = 4;
    constexpr int postsEach = 500;
    eng::GameThreadQueue queue;
    std::vector<std::vector<int>> seen(threads);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            for (int i = 0; i < postsEach; ++i) queue.post([&seen, t, i] { seen[t].push_back(i); });
        });
    }
    // Drain while the workers are still posting, as the game loop would.
    while (queue.pending() == 0) std::this_thread::yield();
    queue.drain();
    for (auto& w : workers) w.join();
    queue.drain();

    for (int t = 0; t < threads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(postsEach));
        for (int i = 0; i < postsEach; ++i) EXPECT_EQ(seen[t][i], i);
    }
}

} // namespace
