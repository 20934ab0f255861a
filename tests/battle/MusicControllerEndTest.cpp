#include "MusicControllerFixture.h"

#include <gtest/gtest.h>

namespace {

// Frames of 0.02 s and a 120 s song: the end is 120 - 2 x 0.02 - 0.1 = 119.86 s, and notes
// stop one second before it.
class MusicControllerEndTest : public test::MusicControllerFixture {
protected:
    MusicControllerEndTest() : MusicControllerFixture(0.02) {}
};

TEST_F(MusicControllerEndTest, NotesStopInTheLastSecondAndTheSongEndsOnTheFrameItReachesItsEnd) {
    startSong(120, chart(100));
    music->PlayMusic();
    // Just off the 0.02 s grid, so that each threshold falls between two frames.
    music->SetTimePlayMusic(118.505f);
    float stopAt = -1;
    float endAt = -1;
    float before = 0;
    for (int i = 0; i < 100 && endAt < 0; ++i) {
        engine.step();
        const float now = music->GetCurrentTimePlay();
        const bool ended = music->CheckEndSong();
        if (stopAt < 0 && !music->CanGenerateNextNote()) {
            stopAt = now;
            EXPECT_LE(before, 118.86f) << "the frame before still creates notes";
        }
        if (ended) {
            endAt = now;
            EXPECT_LT(before, 119.86f) << "the frame before had not ended";
        }
        before = now;
    }
    EXPECT_NEAR(stopAt, 118.865f, 1e-3f) << "first frame past 118.86 s";
    EXPECT_NEAR(endAt, 119.865f, 1e-3f) << "first frame at or past 119.86 s";

    engine.step(3);
    EXPECT_FLOAT_EQ(music->GetCurrentTimePlay(), endAt) << "the end pauses the music";
    EXPECT_TRUE(music->CheckEndSong()) << "and stays at the end";
    EXPECT_FALSE(music->CanGenerateNextNote());
}

} // namespace
