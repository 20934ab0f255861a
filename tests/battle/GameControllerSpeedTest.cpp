/*
 * Covers two separate speeds. The box speed sets how long a note falls, as travel time = 8.9 /
 * speed, and is tested through direct changes, through the combination made at the start and with
 * a default of zero. The game speed sets how fast time itself passes and has to scale the engine
 * clock and the audio together. A refused change must leave the values already in use as they
 * were.
 */
#include "BattleSceneFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

constexpr float kFall = 8.9f; // lane 0 (y 6) down to the tap line (y -2.9)

class GameControllerSpeedTest : public test::BattleSceneFixture {};

TEST_F(GameControllerSpeedTest, ChangeSpeedSetsTheTravelTimeAndRefusesSpeedsOfZeroOrLess) {
    buildBattle(test::chartOf({{test::noteRow(0, 0, true)}}));
    engine.step();
    controller->ChangeSpeed(16);
    EXPECT_EQ(controller->boxSpeed, 16.0f);
    EXPECT_FLOAT_EQ(controller->timeMoving, kFall / 16);
    EXPECT_EQ(logLines("speed change :: 16").back(),
              "speed change :: 16 - timeMoving :: 0.55625 - distanceMoving :: 8.9--- speed multiple : 1");

    // Zero would make the travel time infinite. NaN is listed because every ordered comparison
    // with it is false, so a guard written as speed <= 0 would let it through.
    for (const float refused : {0.0f, -3.0f, std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(refused);
        controller->ChangeSpeed(refused);
        EXPECT_EQ(controller->boxSpeed, 16.0f);
        EXPECT_FLOAT_EQ(controller->timeMoving, kFall / 16) << "stays finite";
    }
    // One line for each refused value, which also shows that the set-up of this battle refused
    // none.
    EXPECT_EQ(logLines("speed change refused").size(), 3u);
}

struct ResetCase {
    const char* name;
    float speedOffset; // the chart's
    float multiple;    // the song's, at the normal difficulty
    bool slowDown, speedUp;
    float speed;
};

class GameControllerResetSpeedTest : public GameControllerSpeedTest, public ::testing::WithParamInterface<ResetCase> {};

TEST_P(GameControllerResetSpeedTest, CombinesTheChartTheSongAndTheBoosts) {
    const ResetCase& c = GetParam();
    // The song and level values are set in the callback, before the first step, because the speed
    // is worked out when the battle starts.
    buildBattle(test::chartOf({{test::noteRow(0, 0, true)}}, 120, c.speedOffset), {}, [&] {
        song->speedMultiple = c.multiple;
        level->isBoostSpeedDown = c.slowDown;
        level->isBoostSpeedUp = c.speedUp;
    });
    engine.step();
    EXPECT_FLOAT_EQ(controller->boxSpeed, c.speed);
    EXPECT_FLOAT_EQ(controller->timeMoving, kFall / c.speed);
    // The true speed takes in the chart's offset but neither the song's multiple nor the boosts.
    // For "Everything" it is 10, while the rate is 30 / 8 = 3.75.
    EXPECT_FLOAT_EQ(controller->GetTrueSpeed(), 8 + c.speedOffset);
    EXPECT_FLOAT_EQ(controller->GetSpeedRate(), c.speed / 8);
}

// Speed = (8 + offset) * multiple, times 0.8 when slowed and times 2 when sped up. "Everything"
// gives (8 + 2) * 1.5 * 2 = 30. The boosts multiply and do not cancel out: 8 * 0.8 * 2 = 12.8.
INSTANTIATE_TEST_SUITE_P(Table, GameControllerResetSpeedTest,
                         ::testing::Values(ResetCase{"Plain", 0, 1, false, false, 8},
                                           ResetCase{"SlowDown", 0, 1, true, false, 6.4f},
                                           ResetCase{"SpeedUp", 0, 1, false, true, 16},
                                           ResetCase{"BothBoosts", 0, 1, true, true, 12.8f},
                                           ResetCase{"ChartOffset", 2, 1, false, false, 10},
                                           ResetCase{"SongMultiple", 0, 1.5f, false, false, 12},
                                           ResetCase{"Everything", 2, 1.5f, false, true, 30}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameControllerSpeedTest, ARemoteDefaultSpeedOfZeroLeavesTheNotesStillButNothingDividesByZero) {
    tap::GameConstants::defaultBoxSpeed = 0;
    buildBattle(test::chartOf({{test::noteRow(0, 0, true)}}));
    engine.step();
    EXPECT_EQ(controller->boxSpeed, 0.0f);
    EXPECT_EQ(controller->timeMoving, 1.0f) << "the refused speed left the default travel time";
    EXPECT_EQ(controller->GetSpeedRate(), 1.0f);
    EXPECT_FALSE(logLines("speed change refused").empty());
    // The music waits for the scroll clock to reach the travel time, so an infinite travel time
    // would keep it from ever starting.
    EXPECT_TRUE(stepUntilMusic()) << "the battle still runs";
}

TEST_F(GameControllerSpeedTest, ChangeGameSpeedScalesGameTimeAndTheSongTogether) {
    buildBattle(test::chartOf({{test::noteRow(0, 0, true)}, {test::noteRow(2.0f, 1, true)}}), {.voices = true});
    ASSERT_TRUE(stepUntilSongTime(1.0f));
    // 1.0 is refused because it is the speed already in use, the others because they are not
    // positive.
    for (const float refused : {1.0f, 0.0f, -2.0f}) EXPECT_FALSE(controller->changeGameSpeed(refused)) << refused;
    EXPECT_EQ(engine.time().timeScale(), 1.0);

    ASSERT_TRUE(controller->changeGameSpeed(2));
    EXPECT_EQ(controller->gameSpeed, 2.0f);
    EXPECT_EQ(engine.time().timeScale(), 2.0);
    // Doubling the pitch doubles the playback rate, which keeps the audio level with the scaled
    // clock. The battle is built with voices so that both sources can be checked.
    EXPECT_EQ(player->audioSource->pitch(), 2.0f);
    EXPECT_EQ(player->voiceSource->pitch(), 2.0f);
    EXPECT_FALSE(controller->changeGameSpeed(2)) << "the same speed again";

    const float song = songTime();
    const float scroll = controller->timeScroll;
    // 30 frames are 0.5 s of real time, so at scale 2 both clocks should gain 1.0 s.
    engine.step(30);
    EXPECT_NEAR(songTime() - song, 1.0f, 1e-4f) << "half a second at double speed";
    EXPECT_NEAR(controller->timeScroll - scroll, 1.0f, 1e-4f) << "the notes keep pace";

    const float at = songTimeAtLine(2);
    EXPECT_GE(at, dueTime(2.0f) - 1e-4f);
    // Each frame now moves the song by 2/60 s, so the landing window is twice as wide as at normal
    // speed.
    EXPECT_LT(at, dueTime(2.0f) + 2.0f / 60) << "on time, at two song frames a frame";
}

} // namespace
