#include "CallLog.h"
#include "support/TempFolder.h"

#include "engine/Input.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Order = std::vector<std::string>;

class HarnessTest : public ::testing::Test {
protected:
    std::uint64_t frames() { return e.time().frameCount(); }

    eng::Engine e{test::headless()};
};

// An engine whose settings live in a fresh data folder, removed afterwards.
class HarnessDataTest : public ::testing::Test {
protected:
    test::TempFolder tmp;
    fs::path dataDir = tmp.path();

    eng::EngineConfig config() const {
        eng::EngineConfig c = test::headless();
        c.dataDir = dataDir;
        return c;
    }
};

TEST_F(HarnessTest, StepForHalfASecondAtOneSixtiethRunsExactlyThirtyFrames) {
    e.stepFor(0.5);
    EXPECT_EQ(frames(), 30u);
    e.step(7);
    e.stepFor(0.5);
    EXPECT_EQ(frames(), 67u) << "also from a time that is not a round number";
    e.time().setTimeScale(0);
    e.stepFor(0.5);
    EXPECT_EQ(frames(), 97u) << "frame steps, not game time: a stopped clock does not hang it";
    e.stepFor(0);
    EXPECT_EQ(frames(), 97u);
}

TEST_F(HarnessTest, StepUntilStopsAsSoonAsThePredicateHoldsOrGivesUpAfterMaxFrames) {
    EXPECT_TRUE(e.stepUntil([&] { return frames() >= 5; }, 100));
    EXPECT_EQ(frames(), 5u);
    EXPECT_TRUE(e.stepUntil([] { return true; }, 100));
    EXPECT_EQ(frames(), 5u) << "already true: no frame is run";
    EXPECT_FALSE(e.stepUntil([] { return false; }, 10));
    EXPECT_EQ(frames(), 15u);
}

TEST_F(HarnessTest, PhaseHooksRunInFrameOrderUntilRemoved) {
    // Hooks write to the same list as the components' own steps, so the two interleave as they ran.
    Order& order = test::calls();
    const std::pair<eng::FramePhase, const char*> phases[] = {
        {eng::FramePhase::Render, "render"}, {eng::FramePhase::Layout, "layout"},
        {eng::FramePhase::Tween, "tween"},   {eng::FramePhase::Animate, "animate"},
        {eng::FramePhase::PointerDispatch, "pointer"}, {eng::FramePhase::Queue, "queue"},
        {eng::FramePhase::Events, "events"}, {eng::FramePhase::Clock, "clock"},
    };
    std::vector<eng::Engine::HookId> ids;
    for (auto [phase, name] : phases) ids.push_back(e.addPhaseHook(phase, [&order, name] { order.push_back(name); }));
    e.createObject("P")->add<test::Probe>("p");
    e.step();
    order.clear();

    e.queue().post([&] { order.push_back("queued"); });
    e.step();
    EXPECT_EQ(order, (Order{"clock", "events", "queued", "queue", "pointer", "p.step", "animate", "tween", "p.late",
                            "layout"}))
        << "headless frames have no render phase";

    order.clear();
    e.removePhaseHook(ids[3]);  // animate
    e.removePhaseHook(ids[7]);  // clock
    e.step();
    EXPECT_EQ(order, (Order{"events", "queue", "pointer", "p.step", "tween", "p.late", "layout"}));
}

TEST_F(HarnessTest, InputArrivingInTheEventsPhaseCountsInThatFrame) {
    // As the window pumps its events: what it hands over must not wait a frame.
    e.addPhaseHook(eng::FramePhase::Events, [&] {
        if (frames() == 2) e.input().tap({10, 20}, 0);
    });
    std::vector<std::uint64_t> began;
    e.addPhaseHook(eng::FramePhase::PointerDispatch, [&] {
        for (const eng::Touch& t : e.input().touches())
            if (t.phase == eng::TouchPhase::Began) began.push_back(frames());
    });
    e.step(3);
    EXPECT_EQ(began, (std::vector<std::uint64_t>{2}));
}

TEST_F(HarnessTest, HookMayRemoveItselfWhileItRuns) {
    eng::Engine::HookId id = 0;
    Order order;
    const std::string label = "one-shot hook with a label long enough to live on the heap";
    id = e.addPhaseHook(eng::FramePhase::Animate, [&, label] {
        e.removePhaseHook(id);
        order.push_back(label);  // the hook's own state, read after removing itself
    });
    e.step(3);
    EXPECT_EQ(order, (Order{label}));
}

TEST_F(HarnessTest, HookAddedWhileItsPhaseRunsFirstRunsNextFrame) {
    struct Spawner {
        eng::Engine& e;
        Order order;
        bool added = false;
    } s{e, {}, false};
    // One reference captured, as a module's [this] hook would: small enough to live inside the hook list.
    e.addPhaseHook(eng::FramePhase::Tween, [&s] {
        if (!s.added) s.e.addPhaseHook(eng::FramePhase::Tween, [&s] { s.order.push_back("late"); });
        s.added = true;  // the running hook's capture, read after the list grew
        s.order.push_back("first");
    });
    e.step();
    EXPECT_EQ(s.order, (Order{"first"}));
    e.step();
    EXPECT_EQ(s.order, (Order{"first", "first", "late"}));
}

TEST_F(HarnessTest, PostFromAnotherThreadRunsInTheNextFrameNotBefore) {
    Order order;
    std::uint64_t ranInFrame = 0;
    e.addPhaseHook(eng::FramePhase::Events, [&] { order.push_back("events"); });
    e.addPhaseHook(eng::FramePhase::PointerDispatch, [&] { order.push_back("pointer"); });
    e.step(2);
    order.clear();

    std::thread worker([&] {
        e.queue().post([&] {
            ranInFrame = e.time().frameCount();
            order.push_back("posted");
        });
    });
    worker.join();
    EXPECT_TRUE(order.empty()) << "nothing runs on the posting thread or before the next frame";
    EXPECT_EQ(e.queue().pending(), 1u);

    e.step();
    EXPECT_EQ(ranInFrame, 3u);
    EXPECT_EQ(order, (Order{"events", "posted", "pointer"}));
    e.step();
    EXPECT_EQ(order.size(), 5u) << "it ran once";
}

TEST_F(HarnessTest, TimeScaleSlowsGameTimeButNotRealTime) {
    e.time().setTimeScale(0.5);
    e.step(60);
    EXPECT_NEAR(e.time().time(), 0.5, 1e-9);
    EXPECT_NEAR(e.time().dt(), 1.0 / 120, 1e-12);
    EXPECT_NEAR(e.time().unscaledTime(), 1.0, 1e-9);
    EXPECT_NEAR(e.time().realtime(), 1.0, 1e-9);
    e.time().setTimeScale(0);
    e.step(30);
    EXPECT_NEAR(e.time().time(), 0.5, 1e-9);
    EXPECT_NEAR(e.time().realtime(), 1.5, 1e-9);
}

TEST(HarnessWindowClockTest, ALongFrameIsClampedForTheGameButRealTimeCountsAllOfIt) {
    eng::EngineConfig c;
    c.headless = false;  // frame steps come from the wall clock
    c.maxFrameDt = 0.001;
    eng::Engine e(c);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    e.step();
    EXPECT_DOUBLE_EQ(e.time().unscaledDt(), 0.001);
    EXPECT_DOUBLE_EQ(e.time().time(), 0.001);
    EXPECT_GE(e.time().realtime(), 0.005);
}

TEST_F(HarnessDataTest, SettingsSurviveANewEngineOnTheSameDataFolder) {
    {
        eng::Engine first(config());
        first.settings().setInt("volume", 7);
        first.step();
        first.settings().setString("name", "Tuấn");  // written after the last frame: the shutdown keeps it
    }
    eng::Engine second(config());
    EXPECT_EQ(second.settings().getInt("volume"), 7);
    EXPECT_EQ(second.settings().getString("name"), "Tuấn");
    EXPECT_TRUE(fs::exists(dataDir / "settings.json"));
}

TEST_F(HarnessDataTest, FortyThreeWritesInOneFrameAreOneFileWriteAtItsEnd) {
    eng::Engine e(config());
    int writesAfterBurst = -1;
    bool dirtyAfterBurst = false;
    e.addPhaseHook(eng::FramePhase::Animate, [&] {
        if (e.time().frameCount() != 2) return;
        for (int i = 0; i < 43; ++i) e.settings().setInt("key" + std::to_string(i), i);
    });
    e.addPhaseHook(eng::FramePhase::Layout, [&] {
        if (e.time().frameCount() != 2) return;
        writesAfterBurst = e.settings().fileWrites();
        dirtyAfterBurst = e.settings().dirty();
    });
    e.step();
    EXPECT_EQ(e.settings().fileWrites(), 0) << "nothing changed, nothing written";

    e.step();
    EXPECT_EQ(writesAfterBurst, 0) << "not written while the frame is still running";
    EXPECT_TRUE(dirtyAfterBurst);
    EXPECT_EQ(e.settings().fileWrites(), 1);
    EXPECT_FALSE(e.settings().dirty());
    e.step(3);
    EXPECT_EQ(e.settings().fileWrites(), 1);
    eng::Settings reread(dataDir / "settings.json");
    EXPECT_EQ(reread.getInt("key42", -1), 42);
}

TEST_F(HarnessDataTest, CorruptSettingsFileGivesDefaultsAndALogLine) {
    std::ofstream(dataDir / "settings.json") << "{\"version\": 1, \"values\": {\"volume\": ";
    eng::Engine e(config());
    EXPECT_EQ(e.settings().getInt("volume", 5), 5);
    EXPECT_TRUE(e.log().contains("is corrupt or unreadable"));
    e.settings().setInt("volume", 6);
    e.step();
    eng::Settings reread(dataDir / "settings.json");
    EXPECT_EQ(reread.getInt("volume"), 6) << "the game goes on saving over the bad file";
}

TEST_F(HarnessDataTest, PauseFlushesDirtySettingsWhenItIsApplied) {
    eng::Engine e(config());
    e.step();
    bool dirtyAfterPause = true;
    e.addPhaseHook(eng::FramePhase::Queue, [&] { dirtyAfterPause = e.settings().dirty(); });
    e.settings().setInt("volume", 3);
    e.setPaused(true);
    EXPECT_FALSE(e.paused()) << "applied in the next frame";
    e.step();
    EXPECT_TRUE(e.paused());
    EXPECT_FALSE(dirtyAfterPause) << "flushed when the pause is applied, before the end of the frame";
    EXPECT_EQ(e.settings().fileWrites(), 1);
}

} // namespace
