#include "MusicControllerFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Frames = std::vector<std::uint64_t>;

// Frames are 1/60 s. With the default offsets a beat n of period P is raised on the first
// frame whose clock passes n x P + 0.225 s.
class MusicControllerBeatTest : public test::MusicControllerFixture {
protected:
    // Beat frames counted from `since`.
    Frames beatsSince(std::uint64_t since) const {
        Frames out;
        for (std::uint64_t f : beatFrames)
            if (f > since) out.push_back(f - since);
        return out;
    }
};

TEST_F(MusicControllerBeatTest, BeatsFollowTheSceneClockUntilTheSongRunsAndAgainInItsLastMoment) {
    // 100 bpm (0.6 s); 3.01 s of music, so its last 0.05 s begin at 2.96 s, off a frame edge.
    startSong(3.01, chart(100));
    engine.step(89);
    // Scene clock: past 0.225, 0.825 and 1.425 s, i.e. frames 14, 50 and 86.
    EXPECT_EQ(beatFrames, (Frames{14, 50, 86}));

    music->PlayMusic();
    engine.step(220);
    // Song clock, counted in frames of play: past 0.225 s (14), 0.825 (50), 1.425 (86), 2.025 (122)
    // and 2.625 (158). At 2.967 s (178) the scene clock takes over again: its index still waits
    // for 1.8 s while the scene is at 4.47 s, so it fires at once and jumps to beat 8, which it
    // raises past 5.025 s of scene time (frame 302 = 212 of play).
    EXPECT_EQ(beatsSince(90), (Frames{14, 50, 86, 122, 158, 178, 212}));
    EXPECT_EQ(music->nextMusicBeat, 5);
    EXPECT_EQ(music->nextLevelBeat, 9);
    EXPECT_EQ(beatTempos, std::vector<int>(beatFrames.size(), 100)) << "the tempo, not a beat number";
    EXPECT_EQ(ear->frames, beatFrames) << "the tick list hears every beat";
    EXPECT_EQ(ear->tempos, beatTempos);
}

TEST_F(MusicControllerBeatTest, ASeekBackWaitsForTheSongAndASeekForwardFiresOnceAndSkips) {
    startSong(10, chart(100));
    music->PlayMusic();
    engine.step(50);
    ASSERT_EQ(music->nextMusicBeat, 2) << "beat at 0.833 s";
    const std::size_t before = beatFrames.size();

    music->SetTimePlayMusic(0.3f);
    const std::uint64_t back = frame();
    engine.step(70);
    // Beat 2 is due past 1.425 s, 68 frames after 0.3 s: the beat at 0.825 s does not come again.
    EXPECT_EQ(beatsSince(back), (Frames{68}));
    EXPECT_EQ(music->nextMusicBeat, 3);

    music->SetTimePlayMusic(2.5f);
    const std::uint64_t forward = frame();
    engine.step(50);
    // Fires at once, then waits for beat 5 (past 3.225 s, 44 frames on): beats 3 and 4 are skipped.
    EXPECT_EQ(beatsSince(forward), (Frames{1, 44}));
    EXPECT_EQ(music->nextMusicBeat, 6);
    EXPECT_EQ(beatFrames.size(), before + 3);
}

struct TempoCase {
    int bpm;
    std::uint64_t gap;  // frames between song beats
};

class MusicControllerTempoTest : public MusicControllerBeatTest, public ::testing::WithParamInterface<TempoCase> {};

TEST_P(MusicControllerTempoTest, SongBeatsComeOnTheFramesOfTheirPeriod) {
    startSong(3.01, chart(GetParam().bpm));
    music->PlayMusic();
    const std::uint64_t play = frame();
    engine.step(150);
    const Frames beats = beatsSince(play);
    ASSERT_GE(beats.size(), 3u);
    EXPECT_EQ(beats.front(), 14u) << "first past 0.225 s";
    for (std::size_t i = 1; i < beats.size(); ++i) EXPECT_EQ(beats[i] - beats[i - 1], GetParam().gap) << i;
}

INSTANTIATE_TEST_SUITE_P(Tempos, MusicControllerTempoTest,
                         ::testing::Values(TempoCase{100, 36},
                                           // A period of 0.2 s is shorter than the 0.225 s shift: each
                                           // beat's index lands past the next beat, so every other one
                                           // is raised.
                                           TempoCase{300, 24}),
                         [](const auto& info) { return "bpm" + std::to_string(info.param.bpm); });

TEST_F(MusicControllerBeatTest, ATempoOfZeroRaisesNoBeats) {
    startSong(3.01, chart(0));
    engine.step(30);
    music->PlayMusic();
    engine.step(200);
    EXPECT_TRUE(beatFrames.empty());
    EXPECT_TRUE(ear->frames.empty());
}

TEST_F(MusicControllerBeatTest, TheSongClockRaisesNothingWhileTheGameCannotStart) {
    startSong(3.01, chart(100));
    music->SetCanStartGame(false);
    music->PlayMusic();
    engine.step(150);
    // Song frames 1 to 5 are below 0.1 s and follow the scene clock, whose next beat is past 0.225 s.
    EXPECT_TRUE(beatFrames.empty());
}

} // namespace
