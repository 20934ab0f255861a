/*
 * Interrupts a battle during the countdown, the lead-in and play, by a game pause, a tutorial
 * pause or a switch to the background, and checks that song and notes are still in step
 * afterwards. The usual path is to build two notes, step to the phase, pause, let time pass,
 * resume and measure when the notes reach the tap line. A game pause returns through PREPARING and
 * a three-second countdown, while a tutorial pause goes straight on. Notes are looked up by ids
 * that start at 1 in chart order.
 */
#include "BattleSceneFixture.h"

#include "core/GameStatic.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using tap::GameState;

constexpr float kDt = 1.0f / 60;

class GameControllerPauseTest : public test::BattleSceneFixture {
protected:
    // A player note at chart time 0 in lane 0 and one at 2.0 in lane 1.
    void buildTwoNotes() { buildBattle(test::chartOf({{test::noteRow(0, 0, true)}, {test::noteRow(2.0f, 1, true)}})); }

    float containerY() const { return object("Notes").localPosition().y; }
    std::uint64_t frame() { return engine.time().frameCount(); }
    // Counts engine frames, because the song clock stands still during the pauses and countdowns
    // measured here.
    float secondsSince(std::uint64_t start) { return static_cast<float>(frame() - start) * kDt; }

    // The note reaches the tap line on the first song-clock frame at or after its due time.
    void expectOnTime(int boxId, float start) {
        // The window is one frame wide and open at its upper end, so a note exactly one frame late
        // fails. The 1e-4 only absorbs float rounding.
        const float at = songTimeAtLine(boxId);
        EXPECT_GE(at, dueTime(start) - 1e-4f) << "note " << boxId << " early";
        EXPECT_LT(at, dueTime(start) + kDt) << "note " << boxId << " late";
    }

    bool stepUntilCountdown() {
        return stepUntil([&] { return !logLines("GameUI: countdown").empty(); });
    }
};

TEST_F(GameControllerPauseTest, APauseWhilePlayingHoldsEverythingAndResumesInPhaseAfterThreeSeconds) {
    buildTwoNotes();
    ASSERT_TRUE(stepUntilSongTime(1.0f));
    controller->PauseGame();
    EXPECT_EQ(controller->gameState, GameState::PAUSE);
    EXPECT_FALSE(musicPlaying());
    const float pausedAt = songTime();
    const float scroll = controller->timeScroll;
    const float y = containerY();
    engine.stepFor(2.0);
    // Exact equality is intended: over the 120 frames of the pause even a tiny drift per frame
    // would show.
    EXPECT_EQ(songTime(), pausedAt);
    EXPECT_EQ(controller->timeScroll, scroll) << "the notes stand still";
    EXPECT_EQ(containerY(), y);

    controller->ResumeGame();
    EXPECT_EQ(controller->gameState, GameState::PREPARING);
    const std::uint64_t resumed = frame();
    ASSERT_TRUE(stepUntilPlaying());
    EXPECT_TRUE(musicPlaying()) << "the music continues together with PLAYING";
    EXPECT_NEAR(secondsSince(resumed), 3.0f, 2 * kDt);
    // This is read on the first PLAYING frame, so neither the countdown nor that frame may have
    // advanced the scroll clock.
    EXPECT_EQ(controller->timeScroll, scroll) << "the notes go on from where they stopped";
    expectOnTime(2, 2.0f);
}

// Seconds between the pause and the resume.
class GameControllerCountdownPauseTest : public GameControllerPauseTest,
                                         public ::testing::WithParamInterface<double> {};

// The pause comes 1 s into the countdown, with 2 s left. A first countdown that was still running
// would end 2 s after the resume with a gap of 0, and during the pause itself with a gap of 4. The
// test therefore tells a fresh countdown from a leftover one in both cases.
TEST_P(GameControllerCountdownPauseTest, NeverPlaysTheMusicUntilResumedThenCountsDownAfresh) {
    buildTwoNotes();
    ASSERT_TRUE(stepUntilCountdown());
    engine.stepFor(1.0);
    controller->PauseGame();
    EXPECT_EQ(controller->gameState, GameState::PAUSE);
    engine.stepFor(GetParam());
    EXPECT_FALSE(musicPlaying());
    // At speed 8 the scroll begins 3 - 1.1125 = 1.8875 s into the countdown, so after 1 s it has
    // not moved yet.
    EXPECT_EQ(controller->timeScroll, 0.0f);

    controller->ResumeGame();
    const std::uint64_t resumed = frame();
    ASSERT_TRUE(stepUntilMusic());
    // The countdown begins at the end of the next frame; its two waits each end on a frame.
    EXPECT_NEAR(secondsSince(resumed), 3.0f, 3 * kDt) << "3 s after the resume, not on the first countdown's schedule";
    expectOnTime(1, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Gap, GameControllerCountdownPauseTest, ::testing::Values(0.0, 4.0));

// How the lead-in (PLAYING, notes falling, music not yet started) is interrupted.
struct LeadInCase {
    const char* name;
    bool tutorial; // PauseTutorial / ResumeTutorial, else PauseGame / ResumeGame
    double gap;
};

class GameControllerLeadInPauseTest : public GameControllerPauseTest,
                                      public ::testing::WithParamInterface<LeadInCase> {};

// The music start is tied to the scroll clock and not to elapsed time. At speed 8 the travel time
// is 1.1125 s, so about 0.61 s of lead-in remains when the pause comes at 0.5, and that remainder
// has to be scrolled after the resume before the music may start.
TEST_P(GameControllerLeadInPauseTest, TheMusicStartsWhenTheScrollClockReachesTheTravelTime) {
    const LeadInCase& c = GetParam();
    buildTwoNotes();
    ASSERT_TRUE(stepUntil([&] { return controller->timeScroll >= 0.5f; }));
    ASSERT_FALSE(musicPlaying());
    if (c.tutorial)
        controller->PauseTutorial();
    else
        controller->PauseGame();
    engine.stepFor(c.gap);
    EXPECT_FALSE(musicPlaying());
    if (c.tutorial)
        controller->ResumeTutorial();
    else
        controller->ResumeGame();
    EXPECT_FALSE(musicPlaying()) << "not at once: the notes are not in place yet";

    ASSERT_TRUE(stepUntilMusic());
    EXPECT_EQ(controller->gameState, GameState::PLAYING);
    EXPECT_GE(controller->timeScroll, controller->timeMoving - 1e-4f);
    EXPECT_LT(controller->timeScroll, controller->timeMoving + kDt);
    // The notes are checked in chart order because stepping cannot go back to an earlier landing.
    expectOnTime(1, 0.0f);
    expectOnTime(2, 2.0f);
}

// The short gap ends before the remaining 0.61 s would have passed and the long one well after, so
// a start timer left running would be caught either during the pause or too early after it.
INSTANTIATE_TEST_SUITE_P(Interruptions, GameControllerLeadInPauseTest,
                         ::testing::Values(LeadInCase{"ShortPause", false, 0.1}, LeadInCase{"LongPause", false, 4.0},
                                           LeadInCase{"TutorialPause", true, 0.5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameControllerPauseTest, TheTutorialPauseFreezesTheNotesButStillJudgesATouch) {
    buildTwoNotes();
    // Freezing at the moment note 1 is due leaves it on the tap line, which is why the tap a
    // second later still counts as perfect.
    ASSERT_TRUE(stepUntilSongTime(dueTime(0)));
    controller->PauseTutorial();
    EXPECT_EQ(controller->gameState, GameState::PAUSE_TUTORIAL);
    EXPECT_FALSE(musicPlaying());
    const float y = containerY();
    const float scroll = controller->timeScroll;
    engine.stepFor(1.0);
    EXPECT_EQ(containerY(), y);
    EXPECT_EQ(controller->timeScroll, scroll);

    tapLane(0);
    engine.step();
    // A fatal check, since the next line dereferences the note.
    ASSERT_NE(note(1), nullptr);
    EXPECT_TRUE(note(1)->isTouched) << "the waiting note is judged";
    EXPECT_EQ(controller->perfectCount, 1);

    controller->ResumeTutorial();
    // Read without a step in between: ResumeTutorial has to change the state and restart the music
    // within the call.
    EXPECT_EQ(controller->gameState, GameState::PLAYING);
    EXPECT_TRUE(musicPlaying()) << "no countdown";
}

// Whether the scene is the battle screen, and whether the pause panel was already open.
struct AppPauseCase {
    const char* name;
    bool gameScreen;
    bool panelOpen;
    GameState whileAway;
    GameState afterReturn;
};

class GameControllerAppPauseTest : public GameControllerPauseTest,
                                   public ::testing::WithParamInterface<AppPauseCase> {};

TEST_P(GameControllerAppPauseTest, GoingToTheBackgroundPausesAndComingBackCountsDown) {
    const AppPauseCase& c = GetParam();
    // Created before the battle, so it already exists when the controller is set up and can be
    // linked to it.
    auto* progress = engine.createObject("Progress")->add<tap::GameStatic>();
    progress->currentScreen = c.gameScreen ? tap::GameStatic::ScreenType::GAME_SCREEN
                                           : tap::GameStatic::ScreenType::MAIN_MENU_SCREEN;
    buildTwoNotes();
    EXPECT_EQ(progress->gameController.get(), controller.get()) << "the facade knows the battle";
    ASSERT_TRUE(stepUntilSongTime(1.0f));
    // Here the battle is already in PAUSE when the app goes away. The table still expects the
    // countdown on return, just as for a battle that was playing.
    if (c.panelOpen) controller->PauseGame();

    engine.setPaused(true);
    engine.step();
    EXPECT_EQ(controller->gameState, c.whileAway);
    engine.setPaused(false);
    engine.step();
    EXPECT_EQ(controller->gameState, c.afterReturn);
    // Away from the battle screen the battle was never paused, so there is no countdown to wait
    // for and the row ends here.
    if (c.afterReturn != GameState::PREPARING) return;
    EXPECT_FALSE(musicPlaying()) << "the countdown first";
    ASSERT_TRUE(stepUntilPlaying());
    EXPECT_TRUE(musicPlaying());
}

INSTANTIATE_TEST_SUITE_P(
    Screens, GameControllerAppPauseTest,
    ::testing::Values(AppPauseCase{"Playing", true, false, GameState::PAUSE, GameState::PREPARING},
                      AppPauseCase{"PausePanelOpen", true, true, GameState::PAUSE, GameState::PREPARING},
                      AppPauseCase{"NotTheBattleScreen", false, false, GameState::PLAYING, GameState::PLAYING}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
