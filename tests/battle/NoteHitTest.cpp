/*
 * Plays notes through hits, holds, misses and the opponent's own turns, and checks the health,
 * score and counters that result. Charted tests start a battle with music, step it frame by frame
 * to a song time and press lanes as a player would. Quiet tests place a note by hand and call
 * touchedBox, longTouchedBox and touchEnd on it in that order, which gives exact distances without
 * any scrolling. Health is read just before the action under test, so the checks compare
 * differences and not absolute values.
 */
#include "NoteFixture.h"

#include "battle/BoxBase.h"
#include "battle/GameController.h"
#include "content/EventHandler.h"
#include "content/NoteEventItem.h"
#include "core/GameConstants.h"
#include "core/ImageAnimate.h"
#include "engine/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using tap::BoxBase;
using tap::GameConstants;
using tap::NoteEventType;

// Chart time of the first row, in seconds; tests pass it through dueTime before comparing it with
// the song time.
constexpr float kChartStart = 1.0f;

// What a frame-by-frame watch of one note saw.
struct Watch {
    // Stays false when the frame limit runs out; before and at are then still 0 and carry no
    // meaning.
    bool reached = false;
    float before = 0;  // the measure on the frame before `done` first held
    float at = 0;      // and on that frame
};

class NoteHit : public test::NoteFixture {
protected:
    // The battle of `chart` with its music playing.
    void startBattle(const eng::Json& chart, const std::function<void()>& beforeStart = {}) {
        // The hook lets a test change the map or add event objects before the battle starts.
        buildBattle(chart, {}, beforeStart);
        ASSERT_TRUE(stepUntilMusic());
    }
    // The note of the chart's first row, once spawned.
    BoxBase& firstNote() {
        // Spawn numbers begin at 1 with the chart's first row. This is an EXPECT because gtest's
        // ASSERT macros return without a value and don't compile in a function that returns a
        // reference.
        EXPECT_TRUE(stepUntil([&] { return noteNumber(1) != nullptr; }));
        return *noteNumber(1);
    }
    // Frames until `done` holds, with `measure` taken on every frame.
    Watch stepWatching(const std::function<bool()>& done, const std::function<float()>& measure,
                       int maxFrames = 600) {
        Watch w;
        // Sampled before the first step, so there is a valid earlier value even if the condition
        // holds on the very first frame. The pair then brackets the crossing: a test that finds
        // before above a line and at on or below it knows that the change came neither a frame
        // early nor a frame late.
        float last = measure();
        for (int i = 0; i < maxFrames; ++i) {
            engine.step();
            const float now = measure();
            if (done()) {
                w = {true, last, now};
                return w;
            }
            last = now;
        }
        return w;
    }
    // A note event item for the notes of `lane` on the player's side (or not).
    static tap::Qor::NoteEventItem eventFor(NoteEventType type, int lane, bool playerSide) {
        tap::Qor::NoteEventItem item;
        item.eventType = type;
        // An event is matched to notes by lane, carried in noteID, and by side, carried in
        // mustHitSection.
        item.noteID = lane;
        item.noteTag = std::string();
        item.mustHitSection = playerSide;
        return item;
    }
    // The handler lives on a scene object, and the returned reference gives access to the stored
    // items. Listeners have to be attached to those, not to the items passed in, which are moved
    // from.
    tap::Qor::EventHandler& addEvents(std::vector<tap::Qor::NoteEventItem> items) {
        auto* events = engine.createObject("Events")->add<tap::Qor::EventHandler>();
        events->noteEvents = std::move(items);
        return *events;
    }
    // Local height of the lane's touch effect: 0 at rest, and off 0 while the press loop moves it.
    float pressY(int lane) const {
        return controller->listTouchEffect[static_cast<std::size_t>(lane)]->object().localPosition().y;
    }
};

struct HoldCase {
    float seconds;  // chart length
    // Health gained when the hold completes, on top of the 1 for the hit: the length in health
    // units less one. A size of 4.0 is 2 units and so gives 1.
    int extraHealth;
};

class NoteHold : public NoteHit, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(NoteHold, HeldToTheEndCompletesAsItsTopReachesTheLine) {
    startBattle(test::chartOf({{test::noteRow(kChartStart, 1, true, GetParam().seconds)}}));
    BoxBase& box = firstNote();
    ASSERT_TRUE(box.IsLongNote());
    // The press comes about 0.03 s early, when the note is some 0.24 units above the line at speed
    // 8, and still counts as a hit.
    ASSERT_TRUE(stepUntilSongTime(dueTime(kChartStart) - 0.03f));
    const int before = health->health;
    pressLane(1);
    const Watch w = stepWatching([&] { return box.isEnded; }, [&] { return box.getTopAnchor(); });
    ASSERT_TRUE(w.reached);
    EXPECT_GT(w.before, kTapLineY);
    EXPECT_LE(w.at, kTapLineY);
    // The last hold the judging found: at most one frame's scroll short of the whole length.
    const float frameScroll = controller->boxSpeed * static_cast<float>(engine.time().dt());
    EXPECT_GT(box.holdDistance, box.sizeY - frameScroll - 1e-3f);
    EXPECT_LE(box.holdDistance, box.sizeY + 1e-3f);
    EXPECT_EQ(health->health, before + 1 + GetParam().extraHealth);

    // The note has completed already, so letting go must neither reward it again nor turn it into
    // a miss as it scrolls out.
    releaseLane(1);
    ASSERT_TRUE(stepUntilSongTime(dueTime(kChartStart) + 2.5f));
    EXPECT_EQ(controller->missCount, 0);
    EXPECT_EQ(health->health, before + 1 + GetParam().extraHealth);
}

// Sizes 2.88, 4.0 and 6.8 at speed 8: held lengths of 1, 2 and 3 health units.
INSTANTIATE_TEST_SUITE_P(Lengths, NoteHold,
                         ::testing::Values(HoldCase{0.36f, 0}, HoldCase{0.5f, 1}, HoldCase{0.85f, 2}));

// The note is 6.8 long and is let go 0.5 s after its due time, so about 0.5 x 8 = 4.0 units were
// held. With 3.2 units of distance to a health unit that makes 2, and the tolerance of 0.3 stays
// well inside the same step.
TEST_F(NoteHit, LongNoteReleasedEarlyCompletesWithTheDistanceHeld) {
    startBattle(test::chartOf({{test::noteRow(kChartStart, 1, true, 0.85f)}}));
    BoxBase& box = firstNote();
    ASSERT_TRUE(stepUntilSongTime(dueTime(kChartStart) - 0.03f));
    const int before = health->health;
    pressLane(1);
    ASSERT_TRUE(stepUntilSongTime(dueTime(kChartStart) + 0.5f));
    ASSERT_FALSE(box.isEnded);
    // Taken while the finger is still down, to show that the hold's score arrives on release.
    const int scoreHeld = controller->score;
    releaseLane(1);
    engine.step();
    EXPECT_TRUE(box.isEnded);
    EXPECT_GT(box.getTopAnchor(), kTapLineY);
    EXPECT_NEAR(box.holdDistance, 4.0f, 0.3f);
    // One for the hit, one for a hold of two units.
    EXPECT_EQ(health->health, before + 2);
    EXPECT_GT(controller->score, scoreHeld);

    // The unheld rest of the trail still has to cross the bottom marker; it counts as one passed
    // note and not as a miss.
    ASSERT_TRUE(stepUntilSongTime(dueTime(kChartStart) + 2.5f));
    EXPECT_EQ(controller->missCount, 0);
    EXPECT_EQ(controller->playerBoxPassCount, 1);
    EXPECT_EQ(health->health, before + 2);
}

struct OpponentCase {
    float seconds;
    float enemyDamage;
    // Twice enemyDamage in these rows: 1 costs 2 and 1.5 costs 3. The length of the note adds
    // nothing.
    int healthLost;
};

class NoteOpponent : public NoteHit, public ::testing::WithParamInterface<OpponentCase> {};

TEST_P(NoteOpponent, PlaysItselfOnceAtTheLine) {
    const OpponentCase c = GetParam();
    startBattle(test::chartOf({{test::noteRow(kChartStart, 2, false, c.seconds)}}),
                [&] { map->enemyDamage = c.enemyDamage; });
    BoxBase& box = firstNote();
    ASSERT_TRUE(box.isOpponent);
    const int before = health->health;
    // No lane is pressed in this test. The note's own bottom reaching the line sets isTouched.
    const Watch hit = stepWatching([&] { return box.isTouched; }, [&] { return box.object().worldPosition().y; });
    ASSERT_TRUE(hit.reached);
    EXPECT_GT(hit.before, kTapLineY);
    EXPECT_LE(hit.at, kTapLineY);
    EXPECT_EQ(health->health, before - c.healthLost);
    // A short note is finished by the hit itself, while a long one stays open until its top
    // reaches the line as well.
    EXPECT_EQ(box.isEnded, !box.IsLongNote());
    if (box.IsLongNote()) {
        const Watch end = stepWatching([&] { return box.isEnded; }, [&] { return box.getTopAnchor(); });
        ASSERT_TRUE(end.reached);
        EXPECT_GT(end.before, kTapLineY);
        EXPECT_LE(end.at, kTapLineY);
    }

    ASSERT_TRUE(stepUntilSongTime(dueTime(kChartStart) + 2.5f));
    // Completing a long note takes no second helping of health. An opponent's note counts in the
    // overall pass total but not in the player's, and brings neither score nor a miss.
    EXPECT_EQ(health->health, before - c.healthLost);
    EXPECT_EQ(controller->score, 0);
    EXPECT_EQ(controller->missCount, 0);
    EXPECT_EQ(controller->boxPassCount, 1);
    EXPECT_EQ(controller->playerBoxPassCount, 0);
}

INSTANTIATE_TEST_SUITE_P(Damage, NoteOpponent,
                         ::testing::Values(OpponentCase{0, 0, 0}, OpponentCase{0, 1, 2}, OpponentCase{0.5f, 0, 0},
                                           OpponentCase{0.5f, 1.5f, 3}));

struct MissCase {
    float seconds;
    int units;  // health units the miss costs
};

class NoteMiss : public NoteHit, public ::testing::WithParamInterface<MissCase> {};

// The miss is counted on the frame in which the note's bottom reaches the marker and costs 2
// health per unit of length: size 3.0 is 1 unit and costs 2, 4.0 is 2 and costs 4, 9.6 is 3 and
// costs 6.
TEST_P(NoteMiss, UntouchedPastTheBottomMarkerCountsOneMiss) {
    startBattle(test::chartOf({{test::noteRow(kChartStart, 0, true, GetParam().seconds)}}));
    BoxBase& box = firstNote();
    const int before = health->health;
    const Watch w =
        stepWatching([&] { return controller->missCount > 0; }, [&] { return box.object().worldPosition().y; });
    ASSERT_TRUE(w.reached);
    EXPECT_GT(w.before, kBottomY);
    EXPECT_LE(w.at, kBottomY);
    EXPECT_EQ(health->health, before - 2 * GetParam().units);

    ASSERT_TRUE(stepUntil([&] { return controller->boxPassCount > 0; }));
    // Further frames after the note has left show that neither the miss nor the pass is counted
    // again.
    engine.step(10);
    EXPECT_EQ(controller->missCount, 1);
    EXPECT_EQ(controller->boxInScreenCount, 1);
    EXPECT_EQ(controller->boxPassCount, 1);
    EXPECT_EQ(controller->playerBoxPassCount, 1);
    EXPECT_EQ(health->health, before - 2 * GetParam().units);
}

// Sizes 1.6, 3.0, 4.0 and 9.6 at speed 8.
INSTANTIATE_TEST_SUITE_P(Lengths, NoteMiss,
                         ::testing::Values(MissCase{0, 1}, MissCase{0.375f, 1}, MissCase{0.5f, 2}, MissCase{1.2f, 3}));

// The geometry allows it: a long note reaching from below the bottom marker over the line.
TEST_F(NoteHit, LongNoteCountedMissedCanStillBeHit) {
    // At 1.2 s the note is 9.6 units long, so its bottom can pass the marker while its top is
    // still above the line. The late press gives the usual 1 health for a hit, and the miss
    // already counted stays.
    startBattle(test::chartOf({{test::noteRow(kChartStart, 0, true, 1.2f)}}));
    BoxBase& box = firstNote();
    ASSERT_TRUE(stepUntil([&] { return controller->missCount > 0; }));
    ASSERT_GT(box.getTopAnchor(), kTapLineY);
    const int before = health->health;
    pressLane(0);
    engine.step();
    EXPECT_TRUE(box.isTouched);
    EXPECT_EQ(health->health, before + 1);
    EXPECT_EQ(controller->missCount, 1);
}

TEST_F(NoteHit, TouchEventReplacesTheHealthChange) {
    startQuietBattle();
    map->enemyDamage = 1;
    tap::Qor::EventHandler& events = addEvents({});
    struct Case {
        bool opponent;
        bool eventForPlayerSide;
        int healthChange;
    };
    // A touch event of the note's own side fires and leaves health alone. Otherwise the normal
    // change applies: +1 for a player's hit, and -2 for an opponent's at a damage of 1.
    const Case cases[] = {
        {false, true, 0},    // the event answers the player's note
        {false, false, +1},  // an event of the other side does not
        {true, false, 0},
        {true, true, -2},
    };
    for (const Case& c : cases) {
        // Assigning the list drops the previous case's event, so the listener has to be attached
        // afterwards, to the new stored item.
        events.noteEvents = {eventFor(NoteEventType::TOUCHED_NOTE, 3, c.eventForPlayerSide)};
        int fired = 0;
        events.noteEvents.front().onFire.add([&] { ++fired; });
        BoxBase& box = placeNote({.lane = 3, .worldY = kTapLineY, .opponent = c.opponent});
        const int before = health->health;
        ASSERT_TRUE(box.touchedBox(0, 0));
        EXPECT_EQ(health->health - before, c.healthChange) << "opponent " << c.opponent;
        // The rows in which health doesn't move are exactly those whose event should fire, so the
        // expected count can be read from healthChange.
        EXPECT_EQ(fired, c.healthChange == 0 ? 1 : 0);
        EXPECT_TRUE(box.isEnded);
        EXPECT_FALSE(box.icon->shown());
    }
}

TEST_F(NoteHit, MissEventReplacesTheMiss) {
    int fired = 0;
    // The event covers lane 0 and leaves lane 1 to the normal rule. Both notes go by untouched,
    // yet just the second counts as a miss and costs 2 health.
    startBattle(test::chartOf({{test::noteRow(kChartStart, 0, true)}, {test::noteRow(kChartStart + 0.5f, 1, true)}}),
                [&] {
                    addEvents({eventFor(NoteEventType::MISS_NOTE, 0, true)}).noteEvents.front().onFire.add([&] {
                        ++fired;
                    });
                });
    const int before = health->health;
    ASSERT_TRUE(stepUntil([&] { return controller->boxPassCount == 2; }));
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(controller->missCount, 1);
    EXPECT_EQ(health->health, before - 2);
}

TEST_F(NoteHit, LongNoteWithItsTopPastTheLineCompletesAtOnce) {
    startQuietBattle();
    struct Case {
        float bottom;
        float size;
        bool completed;
    };
    // The first note's top is at -4.5 + 4 = -0.5 from the line, already below it, so the hit also
    // completes it. The second starts on the line with its top 8 units above and stays open.
    const Case cases[] = {{kTapLineY - 4.5f, 4, true}, {kTapLineY, 8, false}};
    int lane = 0;
    for (const Case& c : cases) {
        BoxBase& box = placeNote({.lane = lane, .worldY = c.bottom, .size = c.size});
        const int score = controller->score;
        const int before = health->health;
        // The first argument is how far the line lies above the note's bottom: 4.5 in the first
        // case, 0 in the second.
        ASSERT_TRUE(box.touchedBox(kTapLineY - c.bottom, 0));
        EXPECT_TRUE(box.canTouchLong);
        EXPECT_EQ(box.isEnded, c.completed);
        EXPECT_EQ(controller->score > score, c.completed);
        // An at-once completion adds score but no health beyond the 1 for the hit.
        EXPECT_EQ(health->health, before + 1);
        // The lane's press loop started by the hit is stopped by an at-once completion.
        engine.stepFor(0.5);
        EXPECT_EQ(pressY(lane) == 0, c.completed) << "bottom " << c.bottom;
        // A lane of its own per case keeps the press loop still running in one from showing up in
        // the other.
        ++lane;
    }
}

TEST_F(NoteHit, HoldHealthAndScoreByDistance) {
    startQuietBattle();
    struct Case {
        float held;
        int extraHealth;
        int score;  // ceil(held / 1.6) + the first PERFECT's 3 + normal's 1
    };
    // Held 3.3: ceil(3.3 / 1.6) = 3, plus 3 and 1, scores 7; in health it is just over 3.2, so 2
    // units and 1 extra.
    const Case cases[] = {{1.6f, 0, 5}, {3.3f, 1, 7}, {6.5f, 2, 9}};
    for (const Case& c : cases) {
        // The PERFECT bonus depends on the combo, so it is reset to make each case a first PERFECT
        // worth 3.
        controller->perfectCombo = 0;
        controller->score = 0;
        BoxBase& box = placeNote({.lane = 0, .worldY = kTapLineY, .size = 7});
        ASSERT_TRUE(box.touchedBox(0, 0));
        ASSERT_EQ(box.touchRating, tap::RatingState::PERFECT);
        const int before = health->health;
        // The distance goes up and then back down; the note keeps the greatest one, so touchEnd
        // pays for the full hold and not for the last value reported.
        box.longTouchedBox(c.held * 0.5f);
        box.longTouchedBox(c.held);
        box.longTouchedBox(c.held * 0.5f);
        box.touchEnd();
        EXPECT_EQ(box.holdDistance, c.held);
        EXPECT_EQ(health->health, before + c.extraHealth) << "held " << c.held;
        EXPECT_EQ(controller->score, c.score) << "held " << c.held;
        box.touchEnd();
        EXPECT_EQ(controller->score, c.score) << "completes once";
    }
}

TEST_F(NoteHit, PerfectHoldSparksEveryOneAndAHalfUnits) {
    startQuietBattle();
    struct Case {
        float distance;
        bool spark;
    };
    // The gap is measured from the last spark, not from the last call. After the spark at 1.6, 3.0
    // is 1.4 further and gives none, 3.2 is 1.6 further and does; 3.1 goes back, and 5.0 is 1.8
    // past 3.2.
    const Case cases[] = {{1.0f, false}, {1.6f, true}, {3.0f, false}, {3.2f, true}, {3.1f, false}, {5.0f, true}};

    BoxBase& box = placeNote({.lane = 2, .worldY = kTapLineY, .size = 8});
    ASSERT_TRUE(box.touchedBox(0, 0));
    ASSERT_EQ(box.touchRating, tap::RatingState::PERFECT);
    std::size_t effects = effectsOut();
    // The PERFECT hit itself has already handed out one effect, which is the baseline for the
    // loop.
    EXPECT_EQ(effects, 1u);
    for (const Case& c : cases) {
        const int pulses = mediumPulses();
        box.longTouchedBox(c.distance);
        EXPECT_EQ(effectsOut(), effects + (c.spark ? 1 : 0)) << "distance " << c.distance;
        EXPECT_EQ(mediumPulses(), pulses + (c.spark ? 1 : 0));
        effects = effectsOut();
    }

    // A hold rated below PERFECT never sparks.
    BoxBase& good = placeNote({.lane = 3, .worldY = kTapLineY + 0.7f, .size = 8});
    ASSERT_TRUE(good.touchedBox(-0.7f, 0));
    ASSERT_NE(good.touchRating, tap::RatingState::PERFECT);
    good.longTouchedBox(2.0f);
    EXPECT_EQ(effectsOut(), effects);
}

TEST_F(NoteHit, HeldTrailShrinksAtTheLine) {
    startQuietBattle();
    const auto sprite = [](const char* name) {
        return eng::Json{{"name", name}, {"components", eng::Json::array({eng::Json{{"type", "SpriteRenderer"}}})}};
    };
    // A long note with a second trail, Clone, that starts inactive. Line and Clone are each
    // referenced twice, as an object to move and scale and as a renderer; their End children are
    // the caps.
    engine.content().addTemplate(
        "test/ClonedLongNote",
        eng::Json{{"name", "ClonedLongNote"},
                  {"components", eng::Json::array({eng::Json{{"type", "BoxBase"},
                                                              {"icon", "#/Icon"},
                                                              {"lineObj", "#/Line"},
                                                              {"line", "#/Line"},
                                                              {"lineEnd", "#/Line/End"},
                                                              {"cloneLineObj", "#/Clone"},
                                                              {"lineClone", "#/Clone"},
                                                              {"lineCloneEnd", "#/Clone/End"}}})},
                  {"children", eng::Json::array({sprite("Icon"),
                                                 eng::Json{{"name", "Line"},
                                                           {"position", {0, 0.5, 0}},
                                                           {"components", eng::Json::array({eng::Json{
                                                                              {"type", "SpriteRenderer"}}})},
                                                           {"children", eng::Json::array({sprite("End")})}},
                                                 eng::Json{{"name", "Clone"},
                                                           {"active", false},
                                                           {"components", eng::Json::array({eng::Json{
                                                                              {"type", "SpriteRenderer"}}})},
                                                           {"children", eng::Json::array({sprite("End")})}}})}});
    controller->boxSquareLongTemplate = engine.content().loadTemplate("test/ClonedLongNote");

    struct Case {
        bool show;
    };
    for (const Case c : {Case{true}, Case{false}}) {
        BoxBase& box = placeNote({.lane = 1, .worldY = kTapLineY, .size = 6, .show = c.show});
        ASSERT_TRUE(box.touchedBox(0, 0));
        // The hit swaps the trails: the clone takes over the original's position and scale, and
        // shows if the note itself is shown. The y scale is 5 for size 6 because the head takes
        // one unit.
        EXPECT_FALSE(box.lineObj->activeSelf());
        EXPECT_EQ(box.cloneLineObj->activeSelf(), c.show);
        EXPECT_TRUE(eng::nearlyEqual(box.cloneLineObj->localPosition(), box.lineObj->localPosition()));
        EXPECT_TRUE(eng::nearlyEqual(box.cloneLineObj->localScale(), {1, 5, 1}));
        EXPECT_TRUE(eng::nearlyEqual(box.lineCloneEnd->object().localScale(), box.lineEnd->object().localScale()));

        // Two units held leave 5 - 2 = 3 of trail, starting at the line. The cap's -1/3 cancels
        // the parent's stretch, as 3 x 1/3 = 1, with the sign keeping it flipped.
        box.longTouchedBox(2);
        EXPECT_NEAR(box.cloneLineObj->worldPosition().y, kTapLineY, 1e-4);
        EXPECT_NEAR(box.cloneLineObj->localScale().y, 3, 1e-5);
        EXPECT_NEAR(box.lineCloneEnd->object().localScale().y, -1.f / 3, 1e-5);
        // Holding 5.5 of a trail of 5 stops at 0 instead of going negative. A scale of 0 has no
        // inverse, so the cap keeps its last one.
        box.longTouchedBox(5.5f);
        EXPECT_EQ(box.cloneLineObj->localScale().y, 0);
        EXPECT_NEAR(box.lineCloneEnd->object().localScale().y, -1.f / 3, 1e-5) << "a height of 0 leaves the end";

        box.touchEnd();
        EXPECT_FALSE(box.cloneLineObj->activeSelf());
    }
}

TEST_F(NoteHit, NotesThatTakeNoActionOfTheirOwn) {
    startQuietBattle();
    map->enemyDamage = 1;
    struct Case {
        const char* what;
        bool opponent;
        bool mustTouch;
        bool touchFail;
        float worldY;
        bool touched;
        int misses;
    };
    const Case cases[] = {
        {"opponent at the line", true, true, false, kTapLineY, true, 0},
        {"opponent that need not play", true, false, false, kTapLineY, false, 0},
        {"player's at the bottom marker", false, true, false, kBottomY, false, 1},
        {"player's that need not be hit", false, false, false, kBottomY, false, 0},
        {"note set to fail", false, true, true, kBottomY, false, 0},
    };
    for (const Case& c : cases) {
        BoxBase& box = takeNote(1.6f, c.opponent);
        // Both flags are set before the note is placed, so placing must leave them as they are.
        box.isMustTouch = c.mustTouch;
        box.isBoxTouchFail = c.touchFail;
        // The note starts 0.05 above its mark, so the scroll of a single frame carries it across.
        place(box, {.lane = 0, .worldY = c.worldY + 0.05f, .opponent = c.opponent});
        const int misses = controller->missCount;
        engine.step();
        EXPECT_EQ(box.isTouched, c.touched) << c.what;
        EXPECT_EQ(controller->missCount - misses, c.misses) << c.what;
        // A player's note that need not be hit still registers the marker; it just isn't counted
        // as a miss. A note set to fail doesn't register it at all.
        EXPECT_EQ(box.isEnteredBottom, c.worldY == kBottomY && !c.touchFail) << c.what;
        // Takes the note out of play so that it can't add to the counters during later cases.
        box.endMoving();
    }
}

TEST_F(NoteHit, TestSwitchPlaysTheNotesAtTheBottomMarker) {
    // No lane is pressed from here on: with this switch on, the notes are hit and held by the
    // battle itself.
    GameConstants::isTestMode = true;
    startBattle(
        test::chartOf({{test::noteRow(kChartStart, 0, true)}, {test::noteRow(kChartStart + 0.5f, 1, true, 0.5f)}}));
    ASSERT_TRUE(stepUntil([&] { return noteNumber(2) != nullptr; }));
    BoxBase& last = *noteNumber(2);
    ASSERT_TRUE(last.isLastBox);
    ASSERT_TRUE(stepUntil([&] { return last.isTouched; }));
    // The last note's hit moves safePositionY far above its top. The tolerance is wide because a
    // float near 100000 has steps of almost 0.01.
    EXPECT_NEAR(controller->safePositionY, last.getTopAnchor() + 99999, 1);
    ASSERT_TRUE(stepUntil([&] { return controller->boxPassCount == 2; }));
    EXPECT_EQ(controller->missCount, 0);
    EXPECT_EQ(last.holdDistance, last.sizeY);
    EXPECT_GT(controller->score, 0);
}

} // namespace
