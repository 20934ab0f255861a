/*
 * Checks that the game and song counts of tap::PlayCounter are kept in the engine's settings and
 * reach the disk. The counter's functions are static and act on the engine alive at the time, so
 * each test builds its engine before calling them.
 */
#include "core/PlayCounter.h"
#include "engine/Engine.h"
#include "engine/Settings.h"

#include "engine/CallLog.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

using tap::PlayCounter;

class StoredPlayCounterTest : public ::testing::Test {
protected:
    eng::EngineConfig config() const {
        eng::EngineConfig c = test::headless();
        c.dataDir = tmp.path();
        return c;
    }

    // Outlives the engines, which are locals of the test bodies, so two engines in turn can share
    // one data folder.
    test::TempFolder tmp;
};

TEST_F(StoredPlayCounterTest, CountsStartAtZeroAndSurviveARestart) {
    {
        eng::Engine e(config());
        EXPECT_EQ(PlayCounter::GetPlayGameCount(), 0);
        EXPECT_EQ(PlayCounter::GetPlaySongCount(), 0);
        PlayCounter::IncrementPlayGameCount();
        PlayCounter::IncrementPlayGameCount();
        PlayCounter::IncrementPlaySongCount();
    }
    // The first engine was destroyed at the end of the block above, so these counts can only come
    // from what it left in the folder.
    eng::Engine e(config());
    EXPECT_EQ(PlayCounter::GetPlayGameCount(), 2);
    EXPECT_EQ(PlayCounter::GetPlaySongCount(), 1);
    EXPECT_EQ(e.settings().getInt("number_time_play_game"), 2);
    EXPECT_EQ(e.settings().getInt("number_time_play_song"), 1);
}

TEST_F(StoredPlayCounterTest, ASetReachesTheFileByTheEndOfTheFrame) {
    eng::Engine e(config());
    PlayCounter::SetPlayGameCount(41);
    PlayCounter::SetPlaySongCount(7);
    PlayCounter::IncrementPlayGameCount();
    e.step();

    // Read the file itself while the game runs on: a crash from here on keeps the counts.
    const eng::Settings onDisk(e.settings().file());
    EXPECT_EQ(onDisk.getInt("number_time_play_game"), 42);
    EXPECT_EQ(onDisk.getInt("number_time_play_song"), 7);
}

} // namespace
