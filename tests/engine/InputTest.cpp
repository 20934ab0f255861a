/*
 * Queues finger events on an eng::Input and checks the touches that each frame then shows. The
 * events reach the touch list when beginFrame runs, so the cases queue events, advance a frame
 * through the fixture, and compare finger ids and phases in order, with positions and deltas where
 * they matter. A finger shows one phase a frame, and events that do not fit wait for later frames.
 * One case takes the same route through the step of a whole engine, and another checks the config
 * flag for touch support.
 */
#include "CallLog.h"

#include "engine/Input.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using eng::TouchPhase;
using eng::Vec2;

// Holds just what a frame literal needs to state; position and delta are checked apart, through
// only().
struct Seen {
    int finger;
    TouchPhase phase;
    friend bool operator==(const Seen&, const Seen&) = default;
};
using Frame = std::vector<Seen>;

// Lets gtest print a mismatch as text such as 7:Began. The phase's numeric value is the index, so
// the names must keep the enum's order and a new phase needs a name here.
std::ostream& operator<<(std::ostream& os, const Seen& s) {
    static const char* names[] = {"Began", "Moved", "Stationary", "Ended", "Cancelled"};
    return os << s.finger << ":" << names[static_cast<int>(s.phase)];
}

class InputTest : public ::testing::Test {
protected:
    // Runs one frame and lists its touches in order.
    Frame frame() {
        input.beginFrame();
        Frame out;
        for (const eng::Touch& t : input.touches()) out.push_back({t.fingerId, t.phase});
        return out;
    }
    // Reads the current frame without advancing it, so it can follow frame() and needs a touch to
    // be present.
    const eng::Touch& only() {
        EXPECT_EQ(input.touchCount(), 1u);
        return input.touches().front();
    }

    eng::Input input{1080, 1920};
};

TEST_F(InputTest, PositionsAreBottomLeftPixelsPassedThroughUnchanged) {
    // The last point lies left of and above the 1080 x 1920 screen, so clamping would show; the
    // third has fractions, so rounding would.
    const Vec2 points[] = {{0, 0}, {1079, 1919}, {12.5f, 1800.25f}, {540, 3}, {-4, 2000}};
    for (const Vec2& p : points) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        input.fingerDown(1, p);
        frame();
        EXPECT_EQ(only().position, p) << "no flip to a top-left origin, no clamping, no rounding";
        input.fingerUp(1, p);
        // The first of these frames shows the touch as Ended and the second drops it, which leaves
        // finger 1 free for the next point.
        frame();
        frame();
    }
}

TEST_F(InputTest, TapInsideOneFrameBeginsThenEndsInTheNextFrameThroughTheEngine) {
    eng::Engine e{test::headless()};
    eng::Input& in = e.input();
    in.tap({300, 400}, 2);
    EXPECT_EQ(in.touchCount(), 0u) << "nothing until the next frame";

    // The down and the up were queued together, so they take one step each, and a third step
    // empties the list.
    e.step();
    ASSERT_EQ(in.touchCount(), 1u);
    EXPECT_EQ(in.touches()[0].fingerId, 2);
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Began);
    EXPECT_EQ(in.touches()[0].position, (Vec2{300, 400}));
    e.step();
    ASSERT_EQ(in.touchCount(), 1u);
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Ended);
    EXPECT_EQ(in.touches()[0].position, (Vec2{300, 400}));
    e.step();
    EXPECT_EQ(in.touchCount(), 0u);
}

TEST(InputConfigTest, TouchSupportComesFromTheConfigAndIsOnByDefault) {
    EXPECT_TRUE(eng::Engine(test::headless()).input().touchSupported());
    eng::EngineConfig mouseOnly = test::headless();
    mouseOnly.touchSupported = false;
    EXPECT_FALSE(eng::Engine(mouseOnly).input().touchSupported());
}

TEST_F(InputTest, MovesInOneFrameMergeIntoOneMovedPhase) {
    input.fingerDown(0, {100, 100});
    frame();
    input.fingerMove(0, {110, 100});
    input.fingerMove(0, {120, 105});
    input.fingerMove(0, {130, 90});
    EXPECT_EQ(frame(), (Frame{{0, TouchPhase::Moved}}));
    EXPECT_EQ(only().position, (Vec2{130, 90}));
    // The delta spans the whole frame, from where the last one left the finger: (130, 90) - (100,
    // 100) = (30, -10). The points in between leave no trace.
    EXPECT_EQ(only().delta, (Vec2{30, -10}));
    EXPECT_EQ(frame(), (Frame{{0, TouchPhase::Stationary}})) << "all moves were used up in one frame";
}

TEST_F(InputTest, HeldFingerWithoutEventsIsStationary) {
    input.fingerDown(0, {50, 60});
    frame();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(frame(), (Frame{{0, TouchPhase::Stationary}}));
        EXPECT_EQ(only().position, (Vec2{50, 60}));
        EXPECT_EQ(only().delta, (Vec2{0, 0}));
    }
}

TEST_F(InputTest, FingersAreOrderedByTheTimeTheyWentDown) {
    // The highest id goes down first, so sorting by id would fail here.
    input.fingerDown(7, {1, 1});
    frame();
    input.fingerDown(3, {2, 2});
    input.fingerDown(5, {3, 3});
    EXPECT_EQ(frame(), (Frame{{7, TouchPhase::Stationary}, {3, TouchPhase::Began}, {5, TouchPhase::Began}}));

    input.fingerUp(7, {1, 1});
    input.fingerDown(1, {4, 4});
    EXPECT_EQ(frame(), (Frame{{7, TouchPhase::Ended}, {3, TouchPhase::Stationary}, {5, TouchPhase::Stationary},
                              {1, TouchPhase::Began}}));
    // Finger 7 showed its Ended in the frame before, so this down starts a new touch behind finger
    // 1.
    input.fingerDown(7, {5, 5});
    EXPECT_EQ(frame(), (Frame{{3, TouchPhase::Stationary}, {5, TouchPhase::Stationary}, {1, TouchPhase::Stationary},
                              {7, TouchPhase::Began}}))
        << "a finger id used again goes down last";
}

TEST_F(InputTest, CancelGivesCancelledThenTheFingerIsGone) {
    input.fingerDown(4, {10, 10});
    frame();
    input.fingerCancel(4);
    EXPECT_EQ(frame(), (Frame{{4, TouchPhase::Cancelled}}));
    EXPECT_EQ(frame(), Frame{});
}

TEST_F(InputTest, EventsBeyondOnePhaseWaitForLaterFramesAndNoneIsLost) {
    // Two whole taps of one finger between two frames: each still gets its Began and Ended.
    input.tap({10, 10}, 0);
    // This down arrives while the first tap's up is still waiting, so it has to queue behind it
    // and not be dropped as a repeated down.
    input.tap({20, 20}, 0);
    const std::vector<Frame> expected = {
        {{0, TouchPhase::Began}}, {{0, TouchPhase::Ended}}, {{0, TouchPhase::Began}}, {{0, TouchPhase::Ended}}, {}};
    for (const Frame& f : expected) EXPECT_EQ(frame(), f);
}

TEST_F(InputTest, EventsForAFingerThatIsNotDownAreIgnored) {
    input.fingerMove(9, {1, 1});
    input.fingerUp(9, {1, 1});
    input.fingerCancel(9);
    EXPECT_EQ(frame(), Frame{});
    input.fingerDown(9, {5, 5});
    // Had this started a second touch, the frame checked below would not read Stationary and the
    // position would be (6, 6).
    input.fingerDown(9, {6, 6});
    frame();
    EXPECT_EQ(frame(), (Frame{{9, TouchPhase::Stationary}})) << "a repeated down changes nothing";
    EXPECT_EQ(only().position, (Vec2{5, 5}));
}

TEST_F(InputTest, AMoveAfterEventsThatWaitWaitsToo) {
    // Between two frames a held finger moves, lifts, comes down again and moves: the
    // last move belongs to the new touch, not to this frame's move.
    input.fingerDown(0, {0, 0});
    frame();
    input.fingerMove(0, {1, 1});
    input.fingerUp(0, {2, 2});
    input.fingerDown(0, {3, 3});
    // The up and the second down are still waiting, so this move queues behind them. Merged into
    // the first move, it would make the first frame read (4, 4) instead of (1, 1).
    input.fingerMove(0, {4, 4});
    const std::vector<std::pair<TouchPhase, Vec2>> expected = {{TouchPhase::Moved, {1, 1}},
                                                               {TouchPhase::Ended, {2, 2}},
                                                               {TouchPhase::Began, {3, 3}},
                                                               {TouchPhase::Moved, {4, 4}}};
    for (const auto& [phase, at] : expected) {
        EXPECT_EQ(frame(), (Frame{{0, phase}}));
        EXPECT_EQ(only().position, at);
    }
}

} // namespace
