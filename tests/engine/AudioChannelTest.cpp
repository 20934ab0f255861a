/*
 * Checks how a channel's position and playing state react to play, pause, stop, seeking, clip
 * changes, one-shots, disabling and destruction. The fixture installs audio before each test body;
 * a test then gives a channel a clip made from a length and moves time with engine.step. One frame
 * is 1/60 s, so an expected position is frames / 60 times the pitch. The last test builds its own
 * engine, since it needs one where audio is not yet installed.
 */
#include "engine/AudioChannel.h"
#include "engine/AudioSystem.h"
#include "engine/Engine.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

namespace {

using eng::AudioChannel;
using eng::AudioClip;

// Sums of 1/60 are not exact in binary, so positions reached by stepping are compared with this
// tolerance.
constexpr double kExact = 1e-9;
// Infinity has no remainder, and fmod on it gives NaN; the seek cases check that the position
// still ends up as a usable number.
constexpr double kForever = std::numeric_limits<double>::infinity();

// A headless engine with sound installed: the virtual backend.
class AudioChannelTest : public ::testing::Test {
protected:
    AudioChannelTest() { eng::installAudio(engine); }

    AudioChannel* channel(const char* name = "Music") { return engine.createObject(name)->add<AudioChannel>(); }
    static std::shared_ptr<const AudioClip> clip(double seconds) { return AudioClip::withLength("tone", seconds); }

    eng::Engine engine;
};

TEST_F(AudioChannelTest, HeadlessBackendIsVirtual) {
    EXPECT_EQ(engine.services().get<eng::AudioSystem>()->backend().name(), "virtual");
}

// One row of the clock test: `expected` is the position in seconds after 1800 frames. `name`
// becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct ClockCase {
    const char* name;
    float pitch;
    double timeScale;
    double expected;
};

class SongClock : public AudioChannelTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(SongClock, AdvancesByTheUnscaledStepTimesPitch) {
    const ClockCase c = GetParam();
    engine.time().setTimeScale(c.timeScale);
    AudioChannel* song = channel();
    song->setClip(clip(120));
    song->setPitch(c.pitch);
    song->play();

    // 1800 frames are 30 s. With pitch 2 and time scale 0.25 the song must reach 30 * 2 = 60; a
    // clock on scaled time would give 15. The 120 s clip outlasts every case, so the song is still
    // playing.
    engine.step(1800);
    EXPECT_NEAR(song->time(), c.expected, kExact);
    EXPECT_TRUE(song->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Pitches, SongClock,
                         ::testing::Values(ClockCase{"Normal", 1.0f, 1.0, 30.0}, ClockCase{"HalfPitch", 0.5f, 1.0, 15.0},
                                           ClockCase{"TimeStopped", 1.0f, 0.0, 30.0},
                                           ClockCase{"DoublePitchSlowTime", 2.0f, 0.25, 60.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioChannelTest, PauseKeepsThePositionAndPlayResumesThere) {
    AudioChannel* song = channel();
    song->setClip(clip(10));
    song->play();
    engine.step(60);
    song->pause();
    EXPECT_FALSE(song->isPlaying());
    // The half second spent paused must not count: 60 frames before and 30 after the resume give
    // 1.5 s, not 2.0.
    engine.step(30);
    EXPECT_NEAR(song->time(), 1.0, kExact);

    song->play();
    engine.step(30);
    EXPECT_NEAR(song->time(), 1.5, kExact);
}

TEST_F(AudioChannelTest, AfterANaturalEndItStopsAtTheLengthAndPlayRestarts) {
    AudioChannel* song = channel();
    song->setClip(clip(1.25));
    song->play();
    // 90 frames are 1.5 s, past the 1.25 s clip, so the position has to be held at the length
    // instead of running on.
    engine.step(90);
    EXPECT_FALSE(song->isPlaying());
    EXPECT_DOUBLE_EQ(song->time(), 1.25);
    engine.step(10);
    EXPECT_DOUBLE_EQ(song->time(), 1.25);

    song->play();
    EXPECT_DOUBLE_EQ(song->time(), 0);
    engine.step(6);
    EXPECT_NEAR(song->time(), 0.1, kExact);
}

TEST_F(AudioChannelTest, LoopingClipWrapsAround) {
    AudioChannel* song = channel();
    song->setClip(clip(1));
    song->setLoop(true);
    song->play();
    // 1.5 s into a 1 s loop is 0.5 s into the second pass.
    engine.step(90);
    EXPECT_TRUE(song->isPlaying());
    EXPECT_NEAR(song->time(), 0.5, kExact);
}

TEST_F(AudioChannelTest, PlayWhilePlayingRestartsAndStopRewinds) {
    AudioChannel* song = channel();
    song->setClip(clip(10));
    song->play();
    engine.step(30);
    song->play();
    EXPECT_DOUBLE_EQ(song->time(), 0);
    engine.step(30);
    EXPECT_NEAR(song->time(), 0.5, kExact);

    song->stop();
    EXPECT_FALSE(song->isPlaying());
    EXPECT_DOUBLE_EQ(song->time(), 0);
}

TEST_F(AudioChannelTest, AssigningADifferentClipStopsTheOldOne) {
    AudioChannel* c = channel();
    auto first = clip(10);
    c->setClip(first);
    c->play();
    engine.step(30);

    c->setClip(first);
    EXPECT_TRUE(c->isPlaying()) << "the same clip again changes nothing";

    c->setClip(clip(5));
    EXPECT_FALSE(c->isPlaying());
    EXPECT_DOUBLE_EQ(c->time(), 0);
    // A new clip does not start by itself: it waits at 0 for a play call.
    engine.step(30);
    EXPECT_DOUBLE_EQ(c->time(), 0);
}

struct SeekCase {
    const char* name;
    double to;
    bool loop;
    double expected;
    bool playingAfter;
};

class Seek : public AudioChannelTest, public ::testing::WithParamInterface<SeekCase> {};

TEST_P(Seek, MovesThePlayingClipOrEndsIt) {
    const SeekCase c = GetParam();
    AudioChannel* song = channel();
    song->setClip(clip(4));
    song->setLoop(c.loop);
    song->play();
    // Six frames put the song at 0.1 s, a position no case expects, so a seek that did nothing
    // would be caught.
    engine.step(6);
    song->setTime(c.to);
    EXPECT_NEAR(song->time(), c.expected, kExact);
    EXPECT_EQ(song->isPlaying(), c.playingAfter);
}

// The clip is 4 s long. Without looping a target is clamped to 0..4, and reaching 4 ends playback;
// with looping it wraps, so 5 becomes 5 - 4 = 1 and the song plays on.
INSTANTIATE_TEST_SUITE_P(Targets, Seek,
                         ::testing::Values(SeekCase{"Inside", 2.5, false, 2.5, true},
                                           SeekCase{"BeforeTheStart", -3, false, 0, true},
                                           SeekCase{"ToTheEnd", 4, false, 4, false},
                                           SeekCase{"PastTheEnd", 9, false, 4, false},
                                           SeekCase{"PastTheEndOfALoop", 5, true, 1, true},
                                           SeekCase{"Infinity", kForever, false, 4, false},
                                           // The largest double is a whole multiple of 4.
                                           SeekCase{"InfinityOnALoop", kForever, true, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioChannelTest, SetTimeBeforePlayStartsThere) {
    AudioChannel* song = channel();
    song->setClip(clip(10));
    song->setTime(3);
    EXPECT_DOUBLE_EQ(song->time(), 3);
    song->play();
    engine.step(60);
    EXPECT_NEAR(song->time(), 4, kExact);
}

TEST_F(AudioChannelTest, OneShotsOverlapCountAsPlayingAndStopWithTheChannel) {
    AudioChannel* fx = channel("Effects");
    fx->playOneShot(clip(0.5));
    // The first one-shot covers frames 0 to 30 and the second 15 to 45; the checks fall at frames
    // 15, 35 and 55.
    engine.step(15);
    fx->playOneShot(clip(0.5));
    EXPECT_TRUE(fx->isPlaying());
    engine.step(20);  // the first has ended, the second plays on
    EXPECT_TRUE(fx->isPlaying());
    engine.step(20);
    EXPECT_FALSE(fx->isPlaying());

    fx->playOneShot(clip(5));
    fx->playOneShot(clip(5));
    fx->stop();
    EXPECT_FALSE(fx->isPlaying());
    engine.step(1);
    EXPECT_FALSE(fx->isPlaying());
}

TEST_F(AudioChannelTest, OneShotsLeaveTheClipAlone) {
    AudioChannel* c = channel();
    c->setClip(clip(10));
    c->play();
    engine.step(30);
    // This one ends within the next 30 frames, and its end must neither stop the clip nor move its
    // position.
    c->playOneShot(clip(0.1));
    engine.step(30);
    EXPECT_NEAR(c->time(), 1.0, kExact);
    EXPECT_TRUE(c->isPlaying());
}

TEST_F(AudioChannelTest, TwoChannelsStartPauseAndSeekTogether) {
    AudioChannel* inst = channel("Inst");
    AudioChannel* voices = channel("Voices");
    inst->setClip(clip(100));
    voices->setClip(clip(100));
    inst->setPitch(1.5f);
    voices->setPitch(1.5f);

    AudioChannel::playTogether({inst, voices});
    // 40 frames at pitch 1.5 are 40 / 60 * 1.5 = 1.0 s. The channels are compared with each other
    // far more tightly than kExact, because a pair started together must not drift.
    engine.step(40);
    EXPECT_NEAR(inst->time(), 1.0, kExact);
    EXPECT_DOUBLE_EQ(inst->time(), voices->time());

    AudioChannel::pauseTogether({inst, voices});
    // Seeking while paused moves the position without starting playback, and the next playTogether
    // goes on from 42.
    AudioChannel::seekTogether({inst, voices}, 42);
    engine.step(10);
    EXPECT_FALSE(inst->isPlaying());
    EXPECT_FALSE(voices->isPlaying());
    EXPECT_DOUBLE_EQ(inst->time(), 42);
    EXPECT_DOUBLE_EQ(voices->time(), 42);

    AudioChannel::playTogether({inst, voices});
    engine.step(20);
    EXPECT_NEAR(inst->time(), 42.5, kExact);
    EXPECT_DOUBLE_EQ(inst->time(), voices->time());
}

TEST_F(AudioChannelTest, DisabledChannelRefusesToPlayAndDisablingStopsIt) {
    eng::LogCapture cap;
    AudioChannel* c = channel();
    c->setClip(clip(10));
    c->play();
    engine.step(6);
    c->setEnabled(false);
    EXPECT_FALSE(c->isPlaying());
    EXPECT_DOUBLE_EQ(c->time(), 0);

    // Both kinds of playback are refused and each refusal is logged, hence the count of 2.
    c->play();
    c->playOneShot(clip(1));
    EXPECT_FALSE(c->isPlaying());
    EXPECT_EQ(cap.count("is disabled and cannot play"), 2);
}

TEST_F(AudioChannelTest, ApplicationPauseHoldsSoundAndResumeCarriesOn) {
    AudioChannel* song = channel();
    song->setClip(clip(10));
    AudioChannel* idle = channel("Idle");
    idle->setClip(clip(10));
    song->play();
    engine.step(30);

    engine.setPaused(true);
    // The pause applies after the first of these frames has moved the clock, so 30 + 1 frames
    // count and the other 59 do not.
    engine.step(60);
    EXPECT_TRUE(song->isPlaying());
    EXPECT_NEAR(song->time(), 0.5 + 1.0 / 60, kExact) << "held from the frame the pause applied";

    engine.setPaused(false);
    engine.step(30);  // the resume applies after the first of these frames' clocks
    // One of the 30 frames was still held: 31 + 29 = 60 frames, or 1.0 s.
    EXPECT_NEAR(song->time(), 1.0, kExact);
    EXPECT_FALSE(idle->isPlaying()) << "a channel that was not playing stays quiet";
}

TEST_F(AudioChannelTest, DestroyedChannelFreesItsVoices) {
    AudioChannel* c = channel();
    c->setClip(clip(10));
    c->play();
    c->playOneShot(clip(10));
    eng::AudioBackend& backend = engine.services().get<eng::AudioSystem>()->backend();
    // A fresh backend numbers voices from 1: the clip's, then the one-shot's.
    ASSERT_EQ(backend.state(1), eng::VoiceState::Playing);
    ASSERT_EQ(backend.state(2), eng::VoiceState::Playing);

    engine.destroy(&c->object());
    // The voices are checked after a frame has followed the destroy call. The channel must not be
    // used any more, so the backend fetched beforehand is asked instead.
    engine.step(1);
    EXPECT_EQ(backend.state(1), eng::VoiceState::Ended);
    EXPECT_EQ(backend.state(2), eng::VoiceState::Ended);
}

TEST(AudioWithoutInstall, ChannelStaysSilentUntilAudioIsInstalled) {
    eng::LogCapture cap;
    eng::Engine engine;
    auto* c = engine.createObject("Music")->add<AudioChannel>();
    c->setClip(AudioClip::withLength("tone", 3));
    c->play();
    c->setTime(1);
    engine.step(10);
    EXPECT_FALSE(c->isPlaying());
    EXPECT_DOUBLE_EQ(c->time(), 0);
    // One message in all, although both play and setTime were called and ten frames went by.
    EXPECT_EQ(cap.count("Audio is not installed"), 1);

    eng::installAudio(engine);
    c->play();
    // The earlier setTime(1) has left no trace: 30 frames from 0 give 0.5, not 1.5. The clip set
    // before the installation is still in place.
    engine.step(30);
    EXPECT_TRUE(c->isPlaying());
    EXPECT_NEAR(c->time(), 0.5, kExact);
}

} // namespace
