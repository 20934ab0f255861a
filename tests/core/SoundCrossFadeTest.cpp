/*
 * Follows the music channel frame by frame while the audio service fades from one clip to another.
 * A fade has two halves of 0.3 s each: the old clip falls to silence, then the clip is changed and
 * the new one rises to the stored volume. Tests start a fade with PlayBGMusic, step the engine and
 * compare the volumes of each frame with a straight line. The rest covers requests that shorten,
 * redirect or skip the fade.
 */
#include "SoundFixture.h"

#include "core/AudioManager2.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using tap::AudioManager2;

// 0.3 s at 1/60 s a frame.
constexpr int kFadeFrames = 18;
// Adding up frame times in floating point leaves small errors, so volumes during a fade are
// compared with this tolerance.
constexpr float kNear = 1e-4f;

class SoundCrossFadeTest : public test::SoundFixture {
protected:
    struct Frame {
        std::string clip;
        float volume;
        bool playing;
    };

    // What the music channel does over the next `frames` frames.
    std::vector<Frame> record(int frames) {
        std::vector<Frame> out;
        for (int i = 0; i < frames; ++i) {
            engine.step();
            // Sampled after the step, so entry 0 already holds one frame of the fade. After a fade
            // to none the channel has no clip, which is recorded as an empty name.
            out.push_back({music->clip() ? music->clip()->name() : "", music->volume(), music->isPlaying()});
        }
        return out;
    }

    // Index of the first frame playing `clip`; -1 when none does.
    static int firstWith(const std::vector<Frame>& frames, const std::string& clip) {
        for (std::size_t i = 0; i < frames.size(); ++i)
            if (frames[i].clip == clip) return static_cast<int>(i);
        return -1;
    }

    // Both clips last 30 s, longer than any test here runs, so music that stops was stopped by the
    // service and did not run out.
    std::shared_ptr<const eng::AudioClip> a = song("A"), b = song("B");
};

class CrossFadeAtTimeScale : public SoundCrossFadeTest, public ::testing::WithParamInterface<double> {};

TEST_P(CrossFadeAtTimeScale, FallsLinearlyChangesTheClipAndRisesBackOverRealTime) {
    AudioManager2& audio = service();
    audio.PlayBGMusic(a, false);
    engine.step();
    // At scale 0 game time stands still, yet the same frames are expected, because the fade counts
    // real time.
    engine.time().setTimeScale(GetParam());

    audio.PlayBGMusic(b, true);
    EXPECT_FLOAT_EQ(music->volume(), 0.3f) << "the fade starts from the full volume";
    const std::vector<Frame> frames = record(3 * kFadeFrames);

    // Frame i is (i + 1) / 60 s into the fade.
    const int switched = firstWith(frames, "B");
    // Frame 17 is exactly 0.3 s in, and rounding in the summed time may delay the change by one
    // frame, so 17 and 18 are both accepted.
    ASSERT_GE(switched, kFadeFrames - 1);
    ASSERT_LE(switched, kFadeFrames);
    for (int i = 0; i < switched; ++i) {
        EXPECT_EQ(frames[i].clip, "A") << i;
        EXPECT_TRUE(frames[i].playing) << i;
        // Halfway, at i = 8, this expects 0.3 * (1 - 9/18) = 0.15.
        EXPECT_NEAR(frames[i].volume, 0.3f * std::max(0.0f, 1 - (i + 1) / float(kFadeFrames)), kNear) << i;
    }
    for (int j = 0; j < kFadeFrames - 1; ++j) {
        const Frame& f = frames[switched + j];
        EXPECT_EQ(f.clip, "B") << j;
        EXPECT_TRUE(f.playing) << j;
        // The frame that changes the clip is still silent and the rise starts from there: j = 9
        // gives 0.3 * 9/18 = 0.15.
        EXPECT_NEAR(f.volume, 0.3f * j / float(kFadeFrames), kNear) << j;
    }
    // Two frames around the end of the rise are left unchecked, since the late change allowed
    // above can move them.
    for (std::size_t i = switched + kFadeFrames + 1; i < frames.size(); ++i) {
        EXPECT_EQ(frames[i].clip, "B");
        EXPECT_FLOAT_EQ(frames[i].volume, 0.3f) << i;
    }
    EXPECT_TRUE(music->loop()) << "the stored loop flag, on when missing";
}

INSTANTIATE_TEST_SUITE_P(GameTime, CrossFadeAtTimeScale, ::testing::Values(1.0, 0.0),
                         [](const auto& info) { return info.param == 0 ? std::string("Stopped") : "Normal"; });

TEST_F(SoundCrossFadeTest, TheFirstMusicOnlyRises) {
    AudioManager2& audio = service();
    audio.SetBGMLoop(false);
    audio.PlayBGMusic(a, true);
    EXPECT_EQ(music->clip(), a);
    EXPECT_TRUE(music->isPlaying());
    // There is no old clip to fade out, so the new one starts at once, silent, and takes only the
    // rising half.
    EXPECT_FLOAT_EQ(music->volume(), 0);
    const std::vector<Frame> frames = record(2 * kFadeFrames);
    EXPECT_NEAR(frames[kFadeFrames / 2 - 1].volume, 0.15f, kNear);
    EXPECT_FLOAT_EQ(frames.back().volume, 0.3f);
    EXPECT_FALSE(music->loop());
}

TEST_F(SoundCrossFadeTest, AVolumeChangeDuringTheFadeTakesEffectAtOnce) {
    AudioManager2& audio = service();
    audio.PlayBGMusic(a, true);
    engine.step(kFadeFrames / 2 - 1);
    audio.ChangeBGMusicVolume(0.8f);
    engine.step();
    // Nine frames in, the rise is halfway, and half of the new 0.8 is 0.4. The fade keeps a
    // fraction and multiplies it by the current volume, so a change needs no restart.
    EXPECT_NEAR(music->volume(), 0.4f, kNear);
    engine.step(kFadeFrames);
    EXPECT_FLOAT_EQ(music->volume(), 0.8f);
}

TEST_F(SoundCrossFadeTest, FadingToNoneStopsTheMusicAfterTheFadeOut) {
    AudioManager2& audio = service();
    audio.PlayBGMusic(a, false);
    audio.PlayBGMusic(nullptr, true);
    const std::vector<Frame> frames = record(2 * kFadeFrames);
    // One frame before the end of the fall the old clip is still audible; the channel is stopped
    // and emptied only after it.
    EXPECT_TRUE(frames[kFadeFrames - 2].playing);
    EXPECT_EQ(frames[kFadeFrames - 2].clip, "A");
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(music->clip(), nullptr);
}

TEST_F(SoundCrossFadeTest, TheSameClipAlreadyPlayingIsLeftAlone) {
    AudioManager2& audio = service();
    audio.PlayBGMusic(a, false);
    engine.step(30);
    audio.PlayBGMusic(a, true);
    const std::vector<Frame> frames = record(5);
    for (const Frame& f : frames) EXPECT_FLOAT_EQ(f.volume, 0.3f);
    // 30 frames before the second request and 5 after it add up to 35/60 s, which a restart would
    // have set back.
    EXPECT_NEAR(music->time(), 35 / 60.0, 1e-9) << "not restarted";
}

TEST_F(SoundCrossFadeTest, AStoppedClipIsStartedAgainWithAFade) {
    AudioManager2& audio = service();
    audio.PlayBGMusic(a, false);
    // The same clip is asked for again below, but it no longer plays, so comparing clips alone
    // would wrongly leave it silent.
    audio.StopBGM();
    audio.PlayBGMusic(a, true);
    record(kFadeFrames + 1);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(music->clip(), a);
}

TEST_F(SoundCrossFadeTest, ARequestDuringAFadeIsComparedWithTheClipLastAskedFor) {
    const struct {
        const char* what;
        const char* second;
        const char* ends;
    } cases[] = {
        {"back to the clip being faded out", "A", "A"},
        {"the clip already on its way", "B", "B"},
        {"a third clip", "C", "C"},
    };
    AudioManager2& audio = service();
    const auto c3 = song("C");
    for (const auto& c : cases) {
        // Starting without a fade also puts the channel back to "A" at full volume, whatever the
        // previous case left behind.
        audio.PlayBGMusic(a, false);
        audio.PlayBGMusic(b, true);
        engine.step(5);
        const std::string second = c.second;
        // Five frames into the fall the channel still holds "A". Comparing the request with the
        // channel would take "A" as already playing and let the fade end on "B".
        audio.PlayBGMusic(second == "A" ? a : second == "B" ? b : c3, true);
        // 72 frames cover the 13 left of the fall and the 18 of the rise with room to spare.
        engine.step(4 * kFadeFrames);
        ASSERT_NE(music->clip(), nullptr) << c.what;
        EXPECT_EQ(music->clip()->name(), c.ends) << c.what;
        EXPECT_TRUE(music->isPlaying()) << c.what;
        EXPECT_FLOAT_EQ(music->volume(), 0.3f) << c.what;
    }
}

} // namespace
