/*
 * Takes battles to their end and checks what follows: results, revive offer, game over, a replay
 * or the way back to a menu. The map's end and lose sequences are filled before the first frame,
 * then a test ends the song, drains the health or calls the controller, and steps the engine while
 * watching which objects are active. Leaving play clears the controller's ready flag while a
 * sequence runs, and reaching the results or the offer sets it again. Timings are counted in
 * frames of a sixtieth of a second.
 */
#include "EndFlowFixture.h"

#include "core/PlayCounter.h"
#include "services/AdsManager.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using tap::GameState;
using Mode = tap::LevelController::GameMode;

class EndFlowTest : public test::EndFlowFixture {
protected:
    // A battle in play, with the stage handed back to the controller once the set-up is done
    // so that the camera focus moves it.
    void buildPlaying(const std::function<void()>& lists = {}) {
        // The callback runs inside build, before the first frame, so the map's sequences are in
        // place before the controller can play one.
        build(lists);
        ASSERT_TRUE(stepUntilMusic());
        controller->background = &object("Background");
    }
    size_t logged(std::string_view text) const { return logLines(text).size(); }
    // Lines that are exactly "GameOver".
    size_t gameOvers() const {
        size_t n = 0;
        // A search for "GameOver" also finds the "PreGameOver" lines, so each hit is compared as a
        // whole.
        for (const std::string& line : logLines("GameOver")) n += line == "GameOver" ? 1 : 0;
        return n;
    }
};

TEST_F(EndFlowTest, TheEndOfTheMusicWithoutEndAnimationsShowsTheResultsAtOnce) {
    // This test does not call EndSong: the two-second song runs out by itself, and with both map
    // lists empty the results follow without a wait.
    build({}, {.songSeconds = 2});
    ASSERT_TRUE(stepUntil([&] { return controller->gameState == GameState::PRE_GAME_OVER; }));
    EXPECT_TRUE(resultsShown());
    EXPECT_FALSE(hudShown());
    EXPECT_TRUE(controller->isReady);
    EXPECT_FALSE(musicPlaying());
    EXPECT_EQ(logged("Song end. Start bonus time"), 1u);
}

TEST_F(EndFlowTest, EndAnimationsPlayOneSecondAfterTheSongEndsOneAfterTheOtherThenTheResults) {
    // The end music is far longer than the four seconds the loop can take, so when it is silent at
    // the end, the flow has stopped it.
    const auto endMusic = eng::AudioClip::withLength("endMusic", 60);
    eng::Ref<eng::SceneObject> first, second;
    buildPlaying([&] {
        first = animatedEntry("Bow", 0.5, 1.0f);
        second = animatedEntry("Wave", 0.25, 1.0f);
        map->listEndAnimation = {first, second};
        map->backgroundMusicEnd = endMusic;
    });
    // The background is moved off centre, so that its return to x 0 can be seen at the end.
    object("Background").setLocalPosition({1.5f, 0, 0});
    controller->EndSong();
    EXPECT_FALSE(controller->isReady);
    EXPECT_TRUE(skipShown());
    EXPECT_FALSE(hudShown());
    // A value of -1 means not seen yet. The loop keeps the first frame of each change and leaves
    // when the results appear, or after 240 frames if they never do.
    int firstOn = -1, firstOff = -1, secondOn = -1, secondOff = -1, resultsAt = -1;
    for (int frame = 1; frame <= 240 && resultsAt < 0; ++frame) {
        engine.step();
        if (active(first) && firstOn < 0) firstOn = frame;
        if (!active(first) && firstOn >= 0 && firstOff < 0) firstOff = frame;
        if (active(second) && secondOn < 0) secondOn = frame;
        if (!active(second) && secondOn >= 0 && secondOff < 0) secondOff = frame;
        if (resultsShown()) resultsAt = frame;
        // Half a second in, the first animation has not begun, but the end music must already be
        // on the channel.
        if (frame == 30) {
            EXPECT_EQ(bgm->clip(), endMusic);
        }
    }
    // With one second of delay, Bow of 0.5 seconds and Wave of 0.25 seconds, the changes are due
    // at about frames 60, 90 and 105. The last one allows two frames, since both entries can round
    // by one.
    EXPECT_NEAR(firstOn, framesFor(1.0), 1);
    EXPECT_NEAR(firstOff, framesFor(1.5), 1);
    EXPECT_NEAR(secondOn, firstOff, 1) << "the next entry starts as the first one ends";
    EXPECT_NEAR(secondOff, framesFor(1.75), 2);
    EXPECT_NEAR(resultsAt, secondOff, 1);
    EXPECT_TRUE(controller->isReady);
    EXPECT_FALSE(bgm->isPlaying());
    EXPECT_NEAR(object("Background").worldPosition().x, 0.0f, 1e-4f) << "the camera is centred";
}

// The number of revives already used decides the outcome: with 0 or 1 used the offer comes, with 2
// the game is over.
struct LoseCase {
    const char* name;
    int revivesUsed;
    bool gameOver;
};

class EndFlowLoseTest : public EndFlowTest, public ::testing::WithParamInterface<LoseCase> {};

TEST_P(EndFlowLoseTest, LoseAnimationsLeadToTheReviveOfferWhileRevivesAreLeftElseToGameOver) {
    const LoseCase& c = GetParam();
    eng::Ref<eng::SceneObject> fall;
    buildPlaying([&] {
        fall = animatedEntry("Fall", 0.5, 1.0f);
        map->listLoseAnimation = {fall};
    });
    // The count is set before the health runs out, so it is in place when the sequence ends and
    // the choice is made.
    level->numRevival = c.revivesUsed;
    health->Decrease(1000);
    EXPECT_EQ(controller->gameState, GameState::GAME_OVER);
    EXPECT_EQ(logged("PreGameOver"), 1u) << "the health bar and the set-up both report the death";
    EXPECT_FALSE(musicPlaying());
    EXPECT_FALSE(controller->isReady);
    // The helper first waits for the entry to become active, so a delay before the animation does
    // not count towards its 30 frames.
    EXPECT_NEAR(framesActive(fall), framesFor(0.5), 1);
    // One more frame is given for the flow to go on after the entry has been switched off.
    engine.step();
    EXPECT_TRUE(controller->isReady) << "the offer or the panel is reached";
    EXPECT_EQ(gameOvers(), c.gameOver ? 1u : 0u);
    EXPECT_EQ(controller->gameState, GameState::GAME_OVER);
}

INSTANTIATE_TEST_SUITE_P(Table, EndFlowLoseTest,
                         ::testing::Values(LoseCase{"NoReviveYet", 0, false}, LoseCase{"OneReviveUsed", 1, false},
                                           LoseCase{"BothRevivesUsed", 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The last field tells whether the loss is acted on. If it is not, the state must stay exactly as
// it was.
struct IgnoredLossCase {
    const char* name;
    GameState state; // reached before health runs out
    bool firstSong;
    bool acts;
};

class EndFlowLossStateTest : public EndFlowTest, public ::testing::WithParamInterface<IgnoredLossCase> {};

TEST_P(EndFlowLossStateTest, HealthRunningOutStartsTheLoseSequenceOnlyInPlayOnALosableSong) {
    const IgnoredLossCase& c = GetParam();
    build();
    // Preparing is over once the music plays, so this case stops as soon as the battle has
    // started. The other states are entered from play through the controller's own calls.
    if (c.state == GameState::PREPARING) {
        ASSERT_TRUE(stepUntil([&] { return controller->isStarted; }));
    } else {
        ASSERT_TRUE(stepUntilMusic());
        if (c.state == GameState::PRE_GAME_OVER) controller->EndSong();
        if (c.state == GameState::PAUSE) controller->PauseGame();
        if (c.state == GameState::PAUSE_TUTORIAL) controller->PauseTutorial();
    }
    // This makes sure that the case really is in its state, since otherwise an ignored loss would
    // prove nothing.
    ASSERT_EQ(controller->gameState, c.state);
    if (c.firstSong) level->currentSongId = 0;
    health->Decrease(1000);
    EXPECT_EQ(logged("PreGameOver"), c.acts ? 1u : 0u);
    EXPECT_EQ(controller->gameState, c.acts ? GameState::GAME_OVER : c.state);
    // Music is left in one case alone, the first song of the list, where play goes on despite the
    // empty health. In the other cases the loss, the pause, the song's end or the countdown means
    // silence.
    EXPECT_EQ(musicPlaying(), c.state == GameState::PLAYING && !c.acts);
}

using S = GameState;
// The two pauses differ: a loss during the tutorial pause is acted on, a loss during the normal
// pause is not.
INSTANTIATE_TEST_SUITE_P(Table, EndFlowLossStateTest,
                         ::testing::Values(IgnoredLossCase{"Playing", S::PLAYING, false, true},
                                           IgnoredLossCase{"TutorialPause", S::PAUSE_TUTORIAL, false, true},
                                           IgnoredLossCase{"FirstSongOfTheList", S::PLAYING, true, false},
                                           IgnoredLossCase{"InTheFrameTheSongEnded", S::PRE_GAME_OVER, false, false},
                                           IgnoredLossCase{"Paused", S::PAUSE, false, false},
                                           IgnoredLossCase{"CountingDown", S::PREPARING, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SkipCase {
    const char* name;
    bool lose;
};

class EndFlowSkipTest : public EndFlowTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(EndFlowSkipTest, ASkipEndsTheSequenceOnceAndTheHudStaysAway) {
    const SkipCase& c = GetParam();
    eng::Ref<eng::SceneObject> anim;
    buildPlaying([&] {
        anim = animatedEntry("Anim", 2.0, 1.0f);
        (c.lose ? map->listLoseAnimation : map->listEndAnimation) = {anim};
    });
    // With both revives used, the lose sequence ends in a game over, which leaves a log line that
    // can be counted. With one left it would end in the offer.
    level->numRevival = 2;
    if (c.lose)
        controller->PreGameOver();
    else
        controller->EndSong();
    // The animation lasts two seconds, so at 1.5 seconds it is still running in both cases and the
    // skip falls in the middle of it.
    engine.stepFor(1.5);
    ASSERT_TRUE(active(anim));
    controller->SkipAnimation();
    EXPECT_FALSE(active(anim));
    EXPECT_TRUE(controller->isReady);
    EXPECT_FALSE(hudShown()) << "the HUD never comes back over the results or the revive offer";
    EXPECT_EQ(resultsShown(), !c.lose);
    EXPECT_EQ(gameOvers(), c.lose ? 1u : 0u);

    // The results panel moves on; neither the sequence's own end nor a late skip repeats it.
    results->setActive(false);
    // Three more seconds reach 4.5, well past the point where the end sequence would have finished
    // unskipped, at about 3 seconds. The panel was hidden first, so a second showing would be
    // noticed.
    engine.stepFor(3.0);
    controller->SkipAnimation();
    EXPECT_FALSE(resultsShown());
    EXPECT_FALSE(hudShown());
    EXPECT_EQ(gameOvers(), c.lose ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Table, EndFlowSkipTest, ::testing::Values(SkipCase{"End", false}, SkipCase{"Lose", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EndFlowTest, AReplayResetsScoreCountersAndNotesAndCountsThePlay) {
    buildPlaying();
    // Waits until notes exist, since the last check would otherwise pass on a battle that never
    // had one.
    ASSERT_TRUE(stepUntil([&] { return !notes().empty(); }));
    // The fields get values that differ from their reset values, so one that the replay forgets
    // shows up.
    controller->score = 120;
    controller->playerBoxPassCount = 3;
    controller->perfectCombo = 4;
    controller->missCount = controller->perfectCount = controller->goodCount = 2;
    controller->coolCount = controller->badCount = 1;
    controller->isRevival = controller->isLockFocus = true;
    controller->safePositionY = -3;
    // The counter is read before the replay and compared by difference, so plays counted earlier
    // do not matter.
    const int plays = tap::PlayCounter::GetPlaySongCount();
    controller->_Replay();
    engine.step();
    EXPECT_EQ(controller->score, 0);
    EXPECT_EQ(controller->playerBoxPassCount, 0);
    EXPECT_EQ(controller->perfectCombo, 0);
    for (int count : {controller->missCount, controller->perfectCount, controller->goodCount, controller->coolCount,
                      controller->badCount})
        EXPECT_EQ(count, 0);
    EXPECT_FALSE(controller->isRevival);
    EXPECT_FALSE(controller->isLockFocus);
    // This field goes back to 1000, not to zero like the counters.
    EXPECT_EQ(controller->safePositionY, 1000);
    EXPECT_EQ(tap::PlayCounter::GetPlaySongCount(), plays + 1);
    EXPECT_TRUE(notes().empty()) << "the note objects are gone";
}

// The target is the scene name expected for the mode. In event mode the event id itself is the
// scene name, and an empty id leads to the level selection.
struct HomeCase {
    const char* name;
    Mode mode;
    const char* eventId;
    const char* target;
};

class EndFlowHomeTest : public EndFlowTest, public ::testing::WithParamInterface<HomeCase> {};

TEST_P(EndFlowHomeTest, GoingHomeLoadsTheModesMenuOneSecondLater) {
    const HomeCase& c = GetParam();
    // All three menus are registered with empty loaders, so a wrong choice shows as a wrong active
    // scene and not as a missing one.
    for (const char* scene : {"Home", "LevelSelect", "ev1"}) engine.scenes().add(scene, [](eng::Engine&) {});
    buildPlaying();
    // The ad stand-in answers "no ad" inside the call, so the menu loads at once.
    engine.createObject("Ads")->add<tap::AdsManager>();
    level->gameMode = c.mode;
    level->eventId = c.eventId;
    controller->GoToHome();
    // The steps to 0.9 and then to 1.1 seconds enclose the one-second delay: no scene is active
    // before it, the menu is after it.
    engine.stepFor(0.9);
    EXPECT_EQ(engine.scenes().active(), "");
    engine.stepFor(0.2);
    EXPECT_EQ(engine.scenes().active(), c.target);
    EXPECT_FALSE(engine.quitRequested());
}

INSTANTIATE_TEST_SUITE_P(Table, EndFlowHomeTest,
                         ::testing::Values(HomeCase{"Story", Mode::StoryMode, "", "Home"},
                                           HomeCase{"FreePlay", Mode::FreePlay, "", "LevelSelect"},
                                           HomeCase{"EventWithoutId", Mode::EventMode, "", "LevelSelect"},
                                           HomeCase{"Event", Mode::EventMode, "ev1", "ev1"}),
                         [](const auto& info) { return std::string(info.param.name); });

// No scene is registered here, so the menu load after the delay finds nothing. The run then ends
// with a status of its own and names the scene in the log.
TEST_F(EndFlowTest, GoingHomeWithoutTheMenuSceneEndsTheRunWithStatusTwo) {
    buildPlaying();
    controller->GoToHome();
    engine.stepFor(1.1);
    EXPECT_TRUE(engine.quitRequested());
    EXPECT_EQ(engine.exitStatus(), 2);
    EXPECT_EQ(logged("there is no scene \"LevelSelect\" to return to"), 1u);
}

} // namespace
