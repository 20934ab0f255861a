/*
 * Tests the beat clock by recording the frames on which its receivers are ticked. Clock fills a
 * tempo into a JSON tree, instantiates it in a headless engine with a fixed frame step and hands
 * out the recorders by name. Time is then frame number times frame step, so the expected frames
 * can be worked out by hand. The BPMTickTest constructor registers the component types and has to
 * run before a Clock is made.
 */
#include "battle/BPMTick.h"
#include "battle/BattleComponents.h"
#include "core/ITickable.h"
#include "engine/CallLog.h"
#include "engine/ComponentTypes.h"
#include "engine/Engine.h"
#include "engine/Json.h"
#include "engine/Template.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// Notes the frame and tempo of every beat it gets.
class FrameEar : public eng::Component, public tap::ITickable {
public:
    void Tick(int bpm) override {
        frames.push_back(engine().time().frameCount());
        tempos.push_back(bpm);
    }
    std::vector<std::uint64_t> frames;
    std::vector<int> tempos;
};

// A plain beat clock with receivers "A" and "B" on its list and "Late" off it; "Mute"
// carries no receiver.
constexpr const char* kClock = R"({"name": "Clock", "components": [{"type": "BPMTick", "bpm": %BPM%,
    "listTick": ["#/A", "#/B", "#/Mute", null]}],
  "children": [
    {"name": "A", "components": [{"type": "BPMTickTest.Ear"}]},
    {"name": "B", "components": [{"type": "BPMTickTest.Ear"}]},
    {"name": "Late", "components": [{"type": "BPMTickTest.Ear"}]},
    {"name": "Mute"}]})";

struct Clock {
    explicit Clock(double frameStep, int bpm = 100) : engine(config(frameStep)) {
        std::string tree = kClock;
        // The mark stands unquoted in the JSON, so it has to be replaced before parsing; a tempo
        // of -60 then reads as a number.
        tree.replace(tree.find("%BPM%"), 5, std::to_string(bpm));
        root = eng::Template("test/Clock", eng::Json::parse(tree)).instantiate(engine);
        tick = root->get<tap::BPMTick>();
    }
    static eng::EngineConfig config(double frameStep) {
        eng::EngineConfig c = test::headless();
        c.frameDt = frameStep;
        return c;
    }
    FrameEar& ear(const char* name) const { return *root->find(name)->get<FrameEar>(); }

    eng::Engine engine;
    eng::SceneObject* root = nullptr;
    tap::BPMTick* tick = nullptr;
};

class BPMTickTest : public ::testing::Test {
protected:
    BPMTickTest() {
        // The fixture is constructed anew for each test, while the static runs the registration
        // once per process.
        static const bool registered = [] {
            tap::registerBattleComponents();
            eng::ComponentTypes::add<FrameEar>("BPMTickTest.Ear");
            return true;
        }();
        (void)registered;
    }
};

TEST_F(BPMTickTest, TicksOnTheFirstFrameAfterEachBeat) {
    // Frames of 0.07 s keep the beats of 100 bpm (0.6 s apart) off frame edges.
    const struct {
        const char* name;
        int bpm;
        double frameStep;
        int frames;
        std::vector<std::uint64_t> tickFrames;
        int nextBeat;
    } cases[] = {
        {"100 bpm: beats at 0, 0.6, 1.2, 1.8 s", 100, 0.07, 30, {1, 9, 18, 26}, 4},
        {"1.5 s frames: one tick each, skipped beats passed", 100, 1.5, 2, {1, 2}, 6},
        {"no tempo: no beats", 0, 0.07, 30, {}, 0},
        {"negative tempo: no beats", -60, 0.07, 30, {}, 0},
    };
    for (const auto& c : cases) {
        Clock clock(c.frameStep, c.bpm);
        clock.engine.step(c.frames);
        const FrameEar& ear = clock.ear("A");
        EXPECT_EQ(ear.frames, c.tickFrames) << c.name;
        EXPECT_EQ(ear.tempos, std::vector<int>(c.tickFrames.size(), c.bpm)) << c.name << ": the tempo rides along";
        EXPECT_EQ(clock.tick->nextBeat, c.nextBeat) << c.name;
    }
}

TEST_F(BPMTickTest, EveryReceiverOnTheListTicksIncludingOnesAddedAfterTheStart) {
    Clock clock(0.07);
    clock.engine.step();
    ASSERT_TRUE(clock.tick->started());
    clock.tick->AddTick(clock.root->find("Late"));
    clock.tick->AddTick(nullptr);
    clock.engine.step(29);

    const std::vector<std::uint64_t> beats{1, 9, 18, 26};
    EXPECT_EQ(clock.ear("A").frames, beats);
    EXPECT_EQ(clock.ear("B").frames, beats);
    EXPECT_EQ(clock.ear("Late").frames, (std::vector<std::uint64_t>{9, 18, 26})) << "connected when added";

    clock.tick->RemoveTick(clock.root->find("B"));
    // Frames 31 to 40 run from 2.17 to 2.8 s and hold one beat, at 2.4 s, which comes on frame 35:
    // one more tick for "A", none for "B".
    clock.engine.step(10);
    EXPECT_EQ(clock.ear("B").frames.size(), beats.size()) << "disconnected when taken off the list";
    EXPECT_EQ(clock.ear("A").frames.size(), beats.size() + 1);
}

TEST_F(BPMTickTest, AReceiverAddedBeforeTheStartIsConnectedOnce) {
    Clock clock(0.07);
    // Added before the first frame, it could be connected both here and at the start; a double
    // connection would show as {1, 1, 9, 9}.
    clock.tick->AddTick(clock.root->find("Late"));
    clock.engine.step(10);
    EXPECT_EQ(clock.ear("Late").frames, (std::vector<std::uint64_t>{1, 9}));
}

TEST_F(BPMTickTest, ADestroyedReceiverIsDroppedAndTheOthersTickOn) {
    Clock clock(0.07);
    clock.engine.step();
    // "B" is still on the list when it is destroyed, so the beat on frame 9 has to pass over it
    // and still reach "A".
    clock.engine.destroy(clock.root->find("B"));
    clock.engine.step(9);
    EXPECT_EQ(clock.ear("A").frames, (std::vector<std::uint64_t>{1, 9}));
}

} // namespace
