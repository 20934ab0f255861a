#include "engine/AudioChannel.h"
#include "engine/AudioDecoder.h"
#include "engine/AudioDevice.h"
#include "engine/AudioSystem.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/OpenAlAudioBackend.h"

#include "AudioFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

using eng::AudioChannel;
using eng::AudioClip;

constexpr int kRate = 48000;
// Positions are counted in whole samples of the clip.
constexpr double kOneSample = 1.0 / kRate;

std::shared_ptr<const AudioClip> tone(double seconds) {
    auto result = eng::AudioDecoder::read("tone", test::wavBytes(seconds, kRate, 2), eng::AudioReadMode::Samples);
    return result.clip;
}

// A headless engine whose sound goes through OpenAL's loopback device: every frame
// mixes exactly one frame step of output, so positions can be checked sample by sample.
class AudioLoopbackTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        auto device = eng::AudioDevice::openLoopback(kRate, error);
        ASSERT_NE(device, nullptr) << error;
        auto backend = std::make_unique<eng::OpenAlAudioBackend>(std::move(device));
        openAl = backend.get();
        eng::installAudio(engine, std::move(backend));
    }

    AudioChannel* channel(const char* name) { return engine.createObject(name)->add<AudioChannel>(); }
    double rendered() const { return static_cast<double>(openAl->device().renderedFrames()) / kRate; }

    eng::Engine engine;
    eng::OpenAlAudioBackend* openAl = nullptr;
};

TEST_F(AudioLoopbackTest, PositionsFollowTheRenderedFramesTimesPitch) {
    auto clip = tone(4);
    ASSERT_NE(clip, nullptr);
    AudioChannel* normal = channel("Normal");
    AudioChannel* slow = channel("Slow");
    AudioChannel* fast = channel("Fast");
    normal->setClip(clip);
    slow->setClip(clip);
    fast->setClip(clip);
    slow->setPitch(0.5f);
    fast->setPitch(1.5f);
    AudioChannel::playTogether({normal, slow, fast});

    for (int frames : {1, 29, 30, 60}) {
        engine.step(frames);
        SCOPED_TRACE(rendered());
        EXPECT_NEAR(normal->time(), rendered(), kOneSample);
        EXPECT_NEAR(slow->time(), rendered() * 0.5, kOneSample);
        EXPECT_NEAR(fast->time(), rendered() * 1.5, kOneSample);
    }
    EXPECT_NEAR(rendered(), 2.0, 1e-12);
    const auto mix = openAl->device().lastRender();
    const float peak = std::abs(*std::max_element(mix.begin(), mix.end(), [](float a, float b) {
        return std::abs(a) < std::abs(b);
    }));
    EXPECT_GT(peak, 0.05f) << "the tone is heard";
}

TEST_F(AudioLoopbackTest, AfterTheEndThePositionStaysAtTheLength) {
    AudioChannel* c = channel("Music");
    c->setClip(tone(0.5));
    c->play();
    engine.step(45);
    EXPECT_FALSE(c->isPlaying());
    EXPECT_DOUBLE_EQ(c->time(), 0.5);
    engine.step(5);
    EXPECT_DOUBLE_EQ(c->time(), 0.5);

    c->play();
    engine.step(6);
    EXPECT_NEAR(c->time(), 0.1, kOneSample);
}

TEST_F(AudioLoopbackTest, LoopWrapsAndThePositionFollows) {
    AudioChannel* c = channel("Loop");
    c->setClip(tone(0.5));
    c->setLoop(true);
    c->play();
    engine.step(45);
    EXPECT_TRUE(c->isPlaying());
    EXPECT_NEAR(c->time(), 0.25, kOneSample);
    // Read again only after more than half a pass, across the wrap.
    engine.step(18);
    EXPECT_NEAR(c->time(), 0.05, kOneSample);
}

TEST_F(AudioLoopbackTest, SeekWhileStoppedOrPausedStartsThere) {
    AudioChannel* c = channel("Music");
    c->setClip(tone(4));
    c->setTime(1.5);
    EXPECT_DOUBLE_EQ(c->time(), 1.5);
    c->play();
    engine.step(30);
    EXPECT_NEAR(c->time(), 2.0, kOneSample);

    c->pause();
    c->setTime(3);
    engine.step(30);
    EXPECT_FALSE(c->isPlaying());
    EXPECT_NEAR(c->time(), 3.0, kOneSample);
    c->play();
    engine.step(30);
    EXPECT_NEAR(c->time(), 3.5, kOneSample);
}

TEST_F(AudioLoopbackTest, PauseResumeAndSeekTogether) {
    auto clip = tone(4);
    AudioChannel* inst = channel("Inst");
    AudioChannel* voices = channel("Voices");
    inst->setClip(clip);
    voices->setClip(clip);
    AudioChannel::playTogether({inst, voices});
    engine.step(30);

    AudioChannel::pauseTogether({inst, voices});
    engine.step(30);
    EXPECT_FALSE(inst->isPlaying());
    EXPECT_NEAR(inst->time(), 0.5, kOneSample);

    AudioChannel::playTogether({inst, voices});
    engine.step(30);
    EXPECT_NEAR(inst->time(), 1.0, kOneSample);

    AudioChannel::seekTogether({inst, voices}, 2.5);
    engine.step(30);
    EXPECT_NEAR(inst->time(), 3.0, kOneSample);
    EXPECT_NEAR(voices->time(), inst->time(), kOneSample);
    EXPECT_TRUE(voices->isPlaying());
}

TEST_F(AudioLoopbackTest, OneShotsPlayOverTheClipAndStopWithIt) {
    AudioChannel* c = channel("Effects");
    c->playOneShot(tone(0.25));
    EXPECT_TRUE(c->isPlaying());
    engine.step(20);
    EXPECT_FALSE(c->isPlaying());

    c->setClip(tone(3));
    c->play();
    c->playOneShot(tone(2));
    c->stop();
    engine.step(1);
    EXPECT_FALSE(c->isPlaying());
    EXPECT_DOUBLE_EQ(c->time(), 0);
}

TEST_F(AudioLoopbackTest, ClipWithoutSamplesStaysSilentAndSaysSo) {
    eng::LogCapture cap;
    AudioChannel* c = channel("Music");
    c->setClip(AudioClip::withLength("declared", 3));
    c->play();
    engine.step(2);
    EXPECT_FALSE(c->isPlaying());
    EXPECT_TRUE(cap.contains("has no samples to play"));
}

eng::EngineConfig windowConfig() {
    eng::EngineConfig config;
    config.headless = false;
    return config;
}

TEST(AudioDeviceChoice, WithoutADeviceTheSongClockStillRuns) {
    eng::AudioDevice::chooseDrivers(true);
    eng::LogCapture cap;
    eng::Engine engine(windowConfig());
    eng::AudioSystem& audio = eng::installAudio(engine, {.device = "no such sound card"});
    EXPECT_EQ(audio.backend().name(), "virtual");
    EXPECT_EQ(cap.count("Sound is off"), 1);

    auto* song = engine.createObject("Music")->add<AudioChannel>();
    song->setClip(AudioClip::withLength("song", 600));
    song->play();
    double played = 0;
    for (int i = 0; i < 10; ++i) {
        engine.frame();
        played += engine.time().unscaledDt();
    }
    EXPECT_TRUE(song->isPlaying());
    EXPECT_NEAR(song->time(), played, 1e-9);
    EXPECT_EQ(cap.count("Sound is off"), 1);
}

TEST(AudioDeviceChoice, NullDriverGivesARealDeviceThatNeedsNoSoundCard) {
    ::setenv("TAPLINE_AUDIO", "null", 1);
    eng::Engine engine(windowConfig());
    eng::AudioSystem& audio = eng::installAudio(engine);
    ::unsetenv("TAPLINE_AUDIO");
    EXPECT_EQ(audio.backend().name(), "openal");

    auto* song = engine.createObject("Music")->add<AudioChannel>();
    song->setClip(tone(5));
    song->play();
    double last = 0;
    for (int i = 0; i < 5; ++i) {
        engine.frame();
        EXPECT_TRUE(song->isPlaying());
        EXPECT_GE(song->time(), last) << "monotonic while playing";
        last = song->time();
    }
    song->stop();
    EXPECT_FALSE(song->isPlaying());
    EXPECT_DOUBLE_EQ(song->time(), 0);
}

} // namespace
