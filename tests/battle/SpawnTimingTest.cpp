#include "SpawnFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <vector>

namespace {

using test::noteRow;

// The battle played frame by frame, with no touches: when each note was spawned and the song
// time of the frame on which it first stood at or below the tap line.
class SpawnTimingTest : public test::SpawnFixture {
protected:
    struct Seen {
        eng::Ref<tap::BoxBase> box;
        std::uint64_t spawnFrame = 0;
        float lineTime = -1;
    };

    void play(float untilSongTime) {
        ASSERT_TRUE(stepUntilPlaying());
        for (int frame = 0; frame < 1200 && !(musicPlaying() && songTime() >= untilSongTime); ++frame) {
            engine.step();
            for (auto* box : notes()) {
                Seen& seen = this->seen[box->boxID];
                if (!seen.box) {
                    seen.box = box;
                    seen.spawnFrame = engine.time().frameCount();
                }
                if (seen.lineTime < 0 && box->object().worldPosition().y <= kTapLineY) seen.lineTime = songTime();
            }
        }
    }

    std::map<int, Seen> seen;
};

TEST_F(SpawnTimingTest, GroupsDueTogetherSpawnOnConsecutiveFramesAndStillReachTheLineOnTime) {
    // Two groups due in the lead-in, then three due at 2 s; the opponent note is hidden (it
    // starts as the player notes end) but falls and plays itself all the same.
    buildBattle(test::chartOf({{noteRow(0, 0, true)},
                               {noteRow(0, 3, true)},
                               {noteRow(2.0f, 1, true)},
                               {noteRow(2.0f, 2, true)},
                               {noteRow(2.0f, 3, false)}}));
    play(2.5f);
    ASSERT_EQ(seen.size(), 5u);

    const float frame = static_cast<float>(engine.time().dt());
    const std::vector<float> chartTimes = {0, 0, 2.0f, 2.0f, 2.0f};
    for (int id = 1; id <= 5; ++id) {
        SCOPED_TRACE(id);
        const Seen& s = seen[id];
        if (id > 1 && id != 3) {
            EXPECT_EQ(s.spawnFrame, seen[id - 1].spawnFrame + 1) << "one group per frame";
        }
        ASSERT_GE(s.lineTime, 0) << "never reached the tap line";
        const float due = dueTime(chartTimes[static_cast<std::size_t>(id - 1)]);
        EXPECT_GE(s.lineTime, due - 1e-3f);
        EXPECT_LT(s.lineTime, due + frame) << "on the first frame of the song clock at or past its due time";
    }
    EXPECT_EQ(seen[1].lineTime, seen[2].lineTime);
    EXPECT_EQ(seen[3].lineTime, seen[5].lineTime);

    ASSERT_TRUE(seen[5].box);
    EXPECT_TRUE(seen[5].box->isOpponent);
    EXPECT_FALSE(seen[5].box->isShowNote);
    EXPECT_TRUE(seen[5].box->isTouched) << "a hidden opponent note still plays itself";
}

} // namespace
