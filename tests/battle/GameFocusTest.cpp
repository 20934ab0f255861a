/*
 * Checks how the battle controller turns the view between singers, mutes the voices after misses
 * and animates the lane presses. The view turns by moving the Background object, so tests read its
 * position after the tween, while focusCharacter changes at once. Focus requests come from direct
 * FocusCharacter calls, from a timer during play and from UpdateFocusByNote, which also decides
 * the voice volume. Tests build the battle before they use the controller or its scene objects,
 * and often link notes by hand so that one call can be checked without a chart.
 */
#include "BattleSceneFixture.h"

#include "core/ImageAnimate.h"
#include "engine/SpriteRenderer.h"
#include "platform/FakeHaptics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using tap::BoxBase;
using tap::Character;

constexpr float kDt = 1.0f / 60;

class GameFocusTest : public test::BattleSceneFixture {
protected:
    // A battle without notes, one frame in: the set-up has run.
    void buildEmpty(int bpm = 120) {
        buildBattle(test::chartOf({}, bpm));
        engine.step();
    }

    // The stage moves instead of a camera, so this is the opposite of the point looked at: a view
    // on x 1 puts it at x -1.
    eng::Vec3 stagePosition() const { return object("Background").worldPosition(); }
    // Lets a focus tween finish.
    void settle() { engine.stepFor(0.6); }
};

// --- where the stage moves -----------------------------------------------------------------

enum class Who { None, Player, Opponent };

// One focus request and its result. A case with a focusPoint must also name a character, because
// the point is created under that character's object.
struct AimCase {
    const char* name;
    Who who;
    std::optional<eng::Vec3> focusPoint; // world position of the character's focus point
    float stageStartY;
    // The negated target. The player's side point is 2 - 1 = 1, so x is -1; a focus point at (1.5,
    // 2) gives (-1.5, -2). z is not compared.
    eng::Vec3 stage;
};

class GameFocusAimTest : public GameFocusTest, public ::testing::WithParamInterface<AimCase> {};

TEST_P(GameFocusAimTest, BringsTheSideFacingTheOtherCharacterOrItsFocusPointToTheCentre) {
    const AimCase& c = GetParam();
    buildEmpty();
    object("Background").setWorldPosition({0, c.stageStartY, 0});
    Character* character = c.who == Who::Player     ? &playerCharacter()
                           : c.who == Who::Opponent ? &opponentCharacter()
                                                    : nullptr;
    if (c.focusPoint) {
        eng::SceneObject* point = engine.createObject("FocusPoint", &character->object());
        point->setWorldPosition(*c.focusPoint);
        character->focusCameraTranform = point;
    }
    controller->FocusCharacter(character);
    // Read before any frame passes, so the new focus and the zeroed timer come from the call
    // itself and not from an update.
    EXPECT_EQ(controller->focusCharacter.get(), character);
    EXPECT_EQ(controller->timeSinceFocus, 0.0f);
    settle();
    const eng::Vec3 at = stagePosition();
    EXPECT_NEAR(at.x, c.stage.x, 1e-4f);
    EXPECT_NEAR(at.y, c.stage.y, 1e-4f);
}

// The player stands at x 2, the opponent at x -2; each side point is 1 from the centre.
INSTANTIATE_TEST_SUITE_P(
    Targets, GameFocusAimTest,
    ::testing::Values(AimCase{"PlayerOnTheRightShowsItsLeftSide", Who::Player, std::nullopt, 0, {-1, 0, 0}},
                      AimCase{"OpponentOnTheLeftShowsItsRightSide", Who::Opponent, std::nullopt, 0, {1, 0, 0}},
                      AimCase{"NoCharacterCentresTheStage", Who::None, std::nullopt, 0, {0, 0, 0}},
                      AimCase{"NoFocusPointLevelsTheStage", Who::Player, std::nullopt, 0.7f, {-1, 0, 0}},
                      AimCase{"FocusPoint", Who::Player, eng::Vec3{1.5f, 2.0f, 0}, 0, {-1.5f, -2.0f, 0}},
                      AimCase{"FocusPointAtHeightZero", Who::Opponent, eng::Vec3{-1.5f, 0, 0}, 0, {1.5f, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameFocusTest, WhileLockedEveryFocusRequestCentresTheStage) {
    buildEmpty();
    controller->FocusCharacter(&playerCharacter());
    settle();
    ASSERT_NEAR(stagePosition().x, -1, 1e-4f);

    controller->LockFocusCharacter();
    EXPECT_TRUE(controller->isLockFocus);
    settle();
    EXPECT_NEAR(stagePosition().x, 0, 1e-4f);
    controller->FocusCharacter(&opponentCharacter());
    settle();
    EXPECT_NEAR(stagePosition().x, 0, 1e-4f) << "a hook's request";
    ASSERT_TRUE(stepUntilPlaying());
    const Character* before = controller->focusCharacter.get();
    // At the default 120 bpm the timer switches every 2 s, so 2.5 s holds one switch. A second, at
    // 4 s, would bring the earlier character back and hide the change from the pointer comparison
    // below.
    engine.stepFor(2.5);
    EXPECT_NE(controller->focusCharacter.get(), before) << "the timed focus ran";
    EXPECT_NEAR(stagePosition().x, 0, 1e-4f) << "and centred too";

    controller->UnlockFocusCharacter();
    EXPECT_FALSE(controller->isLockFocus);
    engine.step();
    EXPECT_NEAR(stagePosition().x, 0, 1e-4f) << "unlocking moves nothing";
    controller->FocusCharacter(&playerCharacter());
    settle();
    EXPECT_NEAR(stagePosition().x, -1, 1e-4f);
}

// --- timed switching -----------------------------------------------------------------------

struct TimedCase {
    // Four beats last 240 / bpm seconds, so 120 gives 2 s and 60 gives 4 s.
    int bpm;
    std::vector<float> switches; // seconds since PLAYING or the previous switch, within 10 s
};

class GameFocusTimedTest : public GameFocusTest, public ::testing::WithParamInterface<TimedCase> {};

TEST_P(GameFocusTimedTest, WithNoHitsTheViewAlternatesEveryFourBeats) {
    const TimedCase& c = GetParam();
    buildEmpty(c.bpm);
    ASSERT_TRUE(stepUntilPlaying());
    // The first interval runs from the frame that reached PLAYING, later ones from the previous
    // switch, so a frame of delay does not add up.
    std::uint64_t last = engine.time().frameCount();
    std::vector<float> switches;
    std::vector<const Character*> looked;
    const Character* current = controller->focusCharacter.get();
    for (int i = 0; i < 600; ++i) {
        engine.step();
        if (controller->focusCharacter.get() == current) continue;
        current = controller->focusCharacter.get();
        switches.push_back(static_cast<float>(engine.time().frameCount() - last) * kDt);
        last = engine.time().frameCount();
        looked.push_back(current);
    }
    // Must stop the test on a mismatch: the loop below indexes c.switches and would read past its
    // end after extra switches.
    ASSERT_EQ(switches.size(), c.switches.size());
    for (std::size_t i = 0; i < switches.size(); ++i) {
        EXPECT_NEAR(switches[i], c.switches[i], 2 * kDt) << "switch " << i;
        EXPECT_EQ(looked[i], i % 2 == 0 ? &playerCharacter() : &opponentCharacter()) << "switch " << i;
    }
}

// At 120 bpm switches fall near 2, 4, 6 and 8 s; a fifth is due just as the 600 frames end and is
// not expected. At 60 bpm they fall near 4 and 8 s.
INSTANTIATE_TEST_SUITE_P(Tempos, GameFocusTimedTest,
                         ::testing::Values(TimedCase{120, {2, 2, 2, 2}}, TimedCase{60, {4, 4}},
                                           TimedCase{0, {}}), // no tempo, no period to divide by
                         [](const auto& info) { return "Bpm" + std::to_string(info.param.bpm); });

// --- note-driven focus ---------------------------------------------------------------------

enum class Next { None, SameSide, OtherSide };

struct NoteCase {
    const char* name;
    bool opponent; // the note's side
    bool hasPrevious;
    Next next;
    float gap;           // how far above the note the next one starts
    float sinceLast;     // seconds since the last note-driven change
    bool viewOnOpponent; // isFocusOpponent before
    Who focus;           // the focus afterwards (None: unchanged)
};

class GameFocusNoteTest : public GameFocusTest, public ::testing::WithParamInterface<NoteCase> {
protected:
    BoxBase& makeNote(const char* name, bool opponent, float y) {
        eng::SceneObject* o = engine.createObject(name, &object("Notes"));
        o->setLocalPosition({0, y, 0});
        auto* box = o->add<BoxBase>();
        box->isOpponent = opponent;
        return *box;
    }
};

TEST_P(GameFocusNoteTest, TurnsTheViewToWhoeverSingsNextAtMostOncePerNote) {
    const NoteCase& c = GetParam();
    buildEmpty();
    // Moves the clock to about 3 s, so that now - sinceLast, with sinceLast up to 2, is still
    // positive.
    engine.stepFor(3.0);
    const auto now = static_cast<float>(engine.time().sceneTime());
    BoxBase& box = makeNote("Note", c.opponent, 2);
    if (c.hasPrevious) {
        BoxBase& previous = makeNote("Previous", false, 0);
        previous.isTouched = true;
        box.previousBox = &previous;
    }
    if (c.next != Next::None)
        box.nextBox = &makeNote("Next", c.next == Next::OtherSide ? !c.opponent : c.opponent, 2 + c.gap);
    // Set after the last frame and right before the call, so no update can overwrite them and the
    // scene time is still now.
    controller->isFocusOpponent = c.viewOnOpponent;
    controller->timeLastFocus = now - c.sinceLast;

    controller->UpdateFocusByNote(box);
    EXPECT_TRUE(box.isTriggerPerfect);
    // None expects null: this battle has had no focus request so far, so an unchanged focus is
    // still empty.
    const Character* expected = c.focus == Who::Player     ? &playerCharacter()
                                : c.focus == Who::Opponent ? &opponentCharacter()
                                                           : nullptr;
    EXPECT_EQ(controller->focusCharacter.get(), expected);
    if (c.focus == Who::None) {
        EXPECT_EQ(controller->isFocusOpponent, c.viewOnOpponent);
        EXPECT_FLOAT_EQ(controller->timeLastFocus, now - c.sinceLast);
    } else {
        EXPECT_EQ(controller->isFocusOpponent, c.focus == Who::Opponent);
        EXPECT_FLOAT_EQ(controller->timeLastFocus, now);
    }

    // Clearing the focus makes a second turn visible; otherwise picking the same character again
    // would look like doing nothing.
    controller->FocusCharacter(nullptr);
    controller->UpdateFocusByNote(box);
    EXPECT_EQ(controller->focusCharacter.get(), nullptr) << "each note acts once";
}

// In GapBeforeTheOtherSide a player's note at height 2 has an opponent's note at 5, and the last
// change was 2 s ago, so the view moves on to the opponent. With the next note at 2.5 it goes to
// the player instead.
INSTANTIATE_TEST_SUITE_P(
    Rules, GameFocusNoteTest,
    ::testing::Values(
        NoteCase{"FirstNoteLooksAtTheNextSinger", false, false, Next::OtherSide, 0.2f, 0.1f, false, Who::Opponent},
        NoteCase{"FirstNoteAloneLooksAtItsSinger", false, false, Next::None, 0, 0.1f, true, Who::Player},
        NoteCase{"GapBeforeTheOtherSide", false, true, Next::OtherSide, 3, 2, false, Who::Opponent},
        NoteCase{"OtherSideTooCloseLooksAtThisSinger", false, true, Next::OtherSide, 0.5f, 2, true, Who::Player},
        NoteCase{"TooSoonAfterTheLastChange", false, true, Next::OtherSide, 3, 0.5f, true, Who::None},
        NoteCase{"ViewAlreadyOnThisSide", true, true, Next::SameSide, 3, 2, true, Who::None},
        NoteCase{"ViewOnTheOtherSide", true, true, Next::None, 0, 2, false, Who::Opponent}),
    [](const auto& info) { return std::string(info.param.name); });

// An untagged opponent's note looks at opponentCharacter(); here the noteTag equals the tag of
// another character in opPlayers, and that one is chosen. The note has no neighbours, so its own
// singer is the target.
TEST_F(GameFocusTest, ANoteTagPicksTheTaggedSinger) {
    buildEmpty();
    eng::SceneObject* o = engine.createObject("Backup", &object("Background/Map"));
    o->setLocalPosition({-3, 0, 0});
    auto* backup = o->add<Character>();
    backup->tag = "choir";
    map->opPlayers.emplace_back(backup);
    auto* box = engine.createObject("Note", &object("Notes"))->add<BoxBase>();
    box->isOpponent = true;
    box->noteTag = "choir";
    controller->UpdateFocusByNote(*box);
    EXPECT_EQ(controller->focusCharacter.get(), backup);
}

// The volume expected after one UpdateFocusByNote: 0 if this note and the previous one are both
// untouched, otherwise 1. Having no previous note does not count as a miss.
struct MuteCase {
    const char* name;
    bool hasPrevious, previousTouched, touched;
    float volume;
};

class GameFocusMuteTest : public GameFocusTest, public ::testing::WithParamInterface<MuteCase> {};

TEST_P(GameFocusMuteTest, TheVoicesDropOutOnTheSecondUntouchedNoteInARow) {
    const MuteCase& c = GetParam();
    buildBattle(test::chartOf({}), {.voices = true});
    engine.step(2);
    auto* box = engine.createObject("Note", &object("Notes"))->add<BoxBase>();
    box->isTouched = c.touched;
    if (c.hasPrevious) {
        auto* previous = engine.createObject("Previous", &object("Notes"))->add<BoxBase>();
        previous->isTouched = c.previousTouched;
        box->previousBox = previous;
    }
    controller->UpdateFocusByNote(*box);
    EXPECT_EQ(player->voiceSource->volume(), c.volume);
}

INSTANTIATE_TEST_SUITE_P(Misses, GameFocusMuteTest,
                         ::testing::Values(MuteCase{"TwoMissed", true, false, false, 0},
                                           MuteCase{"PreviousHit", true, true, false, 1},
                                           MuteCase{"ThisOneHit", true, false, true, 1},
                                           MuteCase{"FirstNote", false, false, false, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The same rule through a real chart, with notes at 0, 0.6 and 1.2 s in lanes 0, 1 and 2. The
// first two pass untapped and silence the voices; tapping the third restores them.
TEST_F(GameFocusTest, MissingTwoNotesInARowMutesTheVoicesUntilTheNextHit) {
    buildBattle(
        test::chartOf({{test::noteRow(0, 0, true)}, {test::noteRow(0.6f, 1, true)}, {test::noteRow(1.2f, 2, true)}}),
        {.voices = true});
    // Notes count from 1 here, so note(2) is the one at 0.6 s. It may still be null in early
    // frames, hence the check first.
    ASSERT_TRUE(stepUntil([&] { return note(2) && note(2)->isTriggerPerfect; }));
    EXPECT_EQ(player->voiceSource->volume(), 0.0f);
    ASSERT_TRUE(stepUntilSongTime(dueTime(1.2f)));
    tapLane(2);
    engine.step();
    EXPECT_TRUE(note(3)->isTouched);
    EXPECT_EQ(player->voiceSource->volume(), 1.0f);
}

// --- lane presses --------------------------------------------------------------------------

class GameFocusPressTest : public GameFocusTest {
protected:
    // Members are initialised before this body runs, so haptics already exists. Sharing the
    // pointer lets a test read the recorded pulses later.
    GameFocusPressTest() { engine.services().set<platform::Haptics>(haptics); }

    // Lane `lane`'s press animation, given a two-picture flip-book.
    tap::ImageAnimate& press(int lane) {
        // Needs a built battle: the controller's list is indexed here without a range check.
        tap::ImageAnimate& anim = *controller->listTouchEffect[static_cast<std::size_t>(lane)];
        anim.spriteList = {first, last};
        anim.timeChange = 0.05f;
        return anim;
    }
    float pressY(int lane) const { return object("TapLine/Press" + std::to_string(lane)).localPosition().y; }
    const eng::Sprite* shown(int lane) const {
        return object("TapLine/Press" + std::to_string(lane)).get<eng::SpriteRenderer>()->sprite().get();
    }

    static std::shared_ptr<const eng::Sprite> picture(const char* name) {
        auto sprite = std::make_shared<eng::Sprite>();
        sprite->name = name;
        return sprite;
    }

    std::shared_ptr<const eng::Sprite> first = picture("first");
    std::shared_ptr<const eng::Sprite> last = picture("last");
    std::shared_ptr<platform::FakeHaptics> haptics = std::make_shared<platform::FakeHaptics>();
};

// The lane goes down 0.18 in 0.1 s, checked at 4 + 2 = 6 frames, and is back up 0.1 s later.
TEST_F(GameFocusPressTest, ATapPressesTheLaneOnceAndLetsItUp) {
    buildEmpty();
    tap::ImageAnimate& anim = press(1);
    controller->PlayTouchAnim(1);
    EXPECT_FALSE(anim.isLoop);
    engine.step(4);
    EXPECT_EQ(shown(1), first.get()) << "the flip-book plays";
    engine.step(2);
    EXPECT_NEAR(pressY(1), -0.18f, 1e-4f) << "down in 0.1 s";
    engine.stepFor(0.1);
    EXPECT_NEAR(pressY(1), 0, 1e-4f);
    EXPECT_EQ(pressY(0), 0.0f) << "only that lane";
}

// A tapped lane is up again after 0.2 s; a held one is still down after 0.5 s and rises once the
// hold is stopped.
TEST_F(GameFocusPressTest, AHoldKeepsTheLanePressedUntilItEnds) {
    buildEmpty();
    tap::ImageAnimate& anim = press(2);
    controller->StartLoopTouchAnim(2);
    EXPECT_TRUE(anim.isLoop);
    engine.stepFor(0.5);
    EXPECT_NEAR(pressY(2), -0.18f, 1e-4f);
    controller->StopLoopTouchAnime(2);
    EXPECT_EQ(shown(2), last.get()) << "stopped on its last picture";
    engine.stepFor(0.1);
    EXPECT_NEAR(pressY(2), 0, 1e-4f);
    // Compares the whole list, so a hold records exactly one pulse entry from start to end.
    EXPECT_EQ(haptics->pulses(), std::vector<std::string>{"stop"});
}

TEST_F(GameFocusPressTest, LanesWithoutAPressAnimationAreIgnored) {
    buildEmpty();
    // Keeps entries for lanes 0 and 1, so 2 and 3 still have a press object but no animation in
    // the list. For -1 and 4 no position is read; the test there is that the calls return.
    controller->listTouchEffect.resize(2);
    for (const int lane : {-1, 2, 3, 4}) {
        controller->PlayTouchAnim(lane);
        controller->StartLoopTouchAnim(lane);
        controller->StopLoopTouchAnime(lane);
    }
    engine.stepFor(0.2);
    for (const int lane : {2, 3}) EXPECT_EQ(pressY(lane), 0.0f);
}

} // namespace
