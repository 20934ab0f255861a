/*
 * Covers what the player does with its two channels once a song is loaded: play, pause, seek,
 * speed, volume and release. Whether the voices channel follows play, pause and seek depends on
 * the loaded song having voices, while speed reaches both channels either way. Most tests use map
 * clips of 60 s, long enough that no run reaches the end.
 */
#include "MusicPlayerFixture.h"

#include <memory>

namespace {

using MusicPlayerPlaybackTest = test::MusicPlayerFixture;

TEST_F(MusicPlayerPlaybackTest, SongWithoutVoicesPlaysPausesAndSeeksTheInstrumentalAlone) {
    tap::MapData& stage = map(clip("inst"), nullptr);
    player->LoadSongAudio(song(false), &stage);
    engine.step(1);
    // Gives the voices channel something it could play. Without a clip, its silence after Play
    // would prove nothing.
    voices().setClip(clip("stray"));

    player->Play();
    EXPECT_TRUE(inst().isPlaying());
    EXPECT_FALSE(voices().isPlaying());
    player->ChangeTime(5);
    EXPECT_FLOAT_EQ(player->GetTime(), 5);
    EXPECT_DOUBLE_EQ(voices().time(), 0);

    // Started by hand, so that Pause has a running voices channel it must leave alone.
    voices().play();
    player->Pause();
    EXPECT_FALSE(inst().isPlaying());
    EXPECT_TRUE(voices().isPlaying()) << "the voices channel is not the song's here";
}

TEST_F(MusicPlayerPlaybackTest, PlaybackSpeedSetsBothPitches) {
    for (const bool hasVocal : {true, false}) {
        SCOPED_TRACE(hasVocal ? "with voices" : "without voices");
        player->LoadSongAudio(song(hasVocal), &map(clip("inst"), clip("voices")));
        player->ChangePlaybackSpeed(0.8f);
        EXPECT_FLOAT_EQ(inst().pitch(), 0.8f);
        EXPECT_FLOAT_EQ(voices().pitch(), 0.8f);
        // Back to normal speed, so the second round cannot pass on the 0.8 left by the first.
        player->ChangePlaybackSpeed(1);
    }
}

TEST_F(MusicPlayerPlaybackTest, SetVolumeChoosesTheTrack) {
    // The first argument picks the track: true for the voices, false for the instrumental. The
    // other one must keep its volume, as the last check shows with the voices still at 0.
    player->SetVolume(true, 0);
    EXPECT_FLOAT_EQ(voices().volume(), 0);
    EXPECT_FLOAT_EQ(inst().volume(), 1);
    player->SetVolume(false, 0.25f);
    EXPECT_FLOAT_EQ(inst().volume(), 0.25f);
    EXPECT_FLOAT_EQ(voices().volume(), 0);
}

// The song clock moves by the frame step times the pitch, and the voices never drift from it.
TEST_F(MusicPlayerPlaybackTest, SongClockFollowsFramesAndBothTracksStayTogether) {
    // With frames of 1/60 s, for example, this would be 1/75 s, and 30 frames would move the song
    // by 0.4 s.
    const double step = engine.config().frameDt * 0.8;
    player->LoadSongAudio(song(true), &map(clip("inst"), clip("voices")));
    engine.step(1);
    player->ChangePlaybackSpeed(0.8f);
    EXPECT_FLOAT_EQ(player->GetTime(), 0);

    auto expectAt = [&](double seconds) {
        EXPECT_NEAR(player->GetTime(), seconds, 1e-5);
        EXPECT_DOUBLE_EQ(voices().time(), inst().time());
    };
    player->Play();
    engine.step(30);
    expectAt(30 * step);

    player->Pause();
    engine.step(10);
    expectAt(30 * step);

    player->Play();
    engine.step(15);
    // The 10 paused frames add nothing: 30 + 15 played frames make 45, not 55.
    expectAt(45 * step);

    player->ChangeTime(20);
    expectAt(20);
    engine.step(6);
    expectAt(20 + 6 * step);
    EXPECT_TRUE(voices().isPlaying()) << "a seek keeps playing";
}

TEST_F(MusicPlayerPlaybackTest, ClockAndLengthReadZeroWithoutAClip) {
    EXPECT_FLOAT_EQ(player->GetTime(), 0);
    EXPECT_FLOAT_EQ(player->GetLength(), 0);
    EXPECT_FALSE(player->IsAllClipsReady()) << "no song yet";
}

TEST_F(MusicPlayerPlaybackTest, DisposeReleasesFileClipsAndLeavesMapClips) {
    writeSong("content/MusicData/beat_Inst.mp3", 2);
    writeSong("content/MusicData/beat_Voices.mp3", 2);
    player->LoadSongAudio(song(true), nullptr);
    engine.step(1);
    ASSERT_EQ(completions, 1);
    // A weak reference does not keep the clip alive, so it expires only when the channels, the
    // player and the loader have all let go of it.
    const std::weak_ptr<const eng::AudioClip> fromFile = inst().clip();
    player->Play();

    player->Dispose();
    EXPECT_EQ(inst().clip(), nullptr);
    EXPECT_EQ(voices().clip(), nullptr);
    EXPECT_FALSE(inst().isPlaying());
    EXPECT_TRUE(fromFile.expired()) << "nobody holds the samples any more";
    EXPECT_FALSE(player->isFileLoaded);

    // The same player loads again after Dispose. These clips belong to the map, so the second
    // Dispose leaves them on the channels.
    tap::MapData& stage = map(clip("inst"), clip("voices"));
    player->LoadSongAudio(song(true), &stage);
    engine.step(1);
    player->Dispose();
    EXPECT_EQ(inst().clip(), stage.musicInst);
    EXPECT_EQ(voices().clip(), stage.musicVoice);
}

} // namespace
