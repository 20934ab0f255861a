/*
 * Runs the desktop onset analysis on a generated click track and the fake one on an injected
 * result, both driven by engine frames. A start leaves the analysis not done, and the result
 * appears only when a later frame of the engine delivers it, whether the work ran headless or on a
 * worker thread. The tests also cover a second start overtaking the first and an analysis
 * destroyed while its work is pending. A last table checks how the game's integer argument becomes
 * an onset threshold.
 */
#include "engine/Engine.h"
#include "platform/AudioAnalysis.h"
#include "platform/DesktopAudioAnalysis.h"
#include "platform/FakeAudioAnalysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace {

constexpr int kRate = 44100;
// The argument the custom-audio mode passes.
constexpr int kGameArgument = 5;

// 10 ms bursts of 1 kHz every 0.5 s (120 bpm).
std::vector<float> clickTrack(double seconds) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * kRate), 0.0f);
    // Bursts start 22050 samples apart and last 441 samples. Six seconds hold 12 of them, at 0,
    // 0.5 and so on to 5.5, which is the onset count the tests expect. The inner bound keeps a
    // burst near the end inside the buffer.
    for (std::size_t start = 0; start < samples.size(); start += kRate / 2)
        for (std::size_t i = 0; i < kRate / 100 && start + i < samples.size(); ++i)
            samples[start + i] = 0.8f * static_cast<float>(std::sin(2 * std::numbers::pi * 1000 * static_cast<double>(i) / kRate));
    return samples;
}

// With headless off the analysis runs on a worker thread, so the frame in which it finishes is not
// fixed.
eng::EngineConfig windowConfig() {
    eng::EngineConfig config;
    config.headless = false;
    return config;
}

TEST(DesktopAudioAnalysis, HeadlessResultArrivesAtTheNextQueuePhase) {
    eng::Engine engine;
    engine.services().set<platform::AudioAnalysis>(std::make_shared<platform::DesktopAudioAnalysis>(engine));
    auto& analysis = *engine.services().get<platform::AudioAnalysis>();
    EXPECT_FALSE(analysis.isDone());

    analysis.start(clickTrack(6), kRate, kGameArgument);
    EXPECT_FALSE(analysis.isDone());
    // Until the result is delivered the queries answer as for an empty analysis.
    EXPECT_EQ(analysis.onsetCount(), 0u);

    engine.step();
    ASSERT_TRUE(analysis.isDone());
    EXPECT_EQ(analysis.onsetCount(), 12u);
    EXPECT_NEAR(analysis.firstBeatBpm(), 120.0, 2.0);
    // This window holds only the burst at 0.5. Its length runs to the next onset at 1.0, hence 0.5
    // and not the 10 ms of the burst itself.
    const auto second = analysis.onsetsIn(0.4, 0.9);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_NEAR(second[0].time, 0.5, 0.03);
    EXPECT_NEAR(second[0].length, 0.5, 0.03);
    EXPECT_FALSE(analysis.beatsIn(0, 6).empty());
}

TEST(DesktopAudioAnalysis, WorkerResultArrivesThroughTheQueue) {
    eng::Engine engine(windowConfig());
    platform::DesktopAudioAnalysis analysis(engine);

    analysis.start(clickTrack(6), kRate, kGameArgument);
    // Only a queue drain can mark it done, and none has run yet.
    EXPECT_FALSE(analysis.isDone());

    // The worker takes real time, not a number of frames, so the limit is large and only stops a
    // hang.
    ASSERT_TRUE(engine.stepUntil([&] { return analysis.isDone(); }, 1'000'000));
    EXPECT_EQ(analysis.onsetCount(), 12u);
}

TEST(DesktopAudioAnalysis, ANewStartReplacesOneStillOnItsWay) {
    for (const bool headless : {true, false}) {
        SCOPED_TRACE(headless ? "headless" : "worker thread");
        eng::EngineConfig config;
        config.headless = headless;
        eng::Engine engine(config);
        platform::DesktopAudioAnalysis analysis(engine);

        analysis.start(clickTrack(6), kRate, kGameArgument);
        // Empty input gives 0 onsets where the first track would give 12, so the count shows which
        // start the result came from.
        analysis.start({}, kRate, kGameArgument);

        ASSERT_TRUE(engine.stepUntil([&] { return analysis.isDone(); }, 1'000'000));
        EXPECT_EQ(analysis.onsetCount(), 0u);
        // Further frames give the first result a chance to arrive late. It must not overwrite the
        // newer one.
        engine.step(3);
        EXPECT_EQ(analysis.onsetCount(), 0u);
    }
}

TEST(DesktopAudioAnalysis, GoingAwayWithWorkInFlightIsSafe) {
    eng::Engine headless;
    auto queued = std::make_unique<platform::DesktopAudioAnalysis>(headless);
    queued->start(clickTrack(2), kRate, kGameArgument);
    // Destroyed between the start and the frame that would deliver the result, so whatever is
    // still queued must not touch the object.
    queued.reset();
    headless.step();

    eng::Engine window(windowConfig());
    auto running = std::make_unique<platform::DesktopAudioAnalysis>(window);
    // A full minute of audio makes it likely that the worker is still busy when the object goes
    // away.
    running->start(clickTrack(60), kRate, kGameArgument);
    running.reset();
    window.step();
}

TEST(FakeAudioAnalysis, FinishesWithTheInjectedResultAfterTheScriptedFrames) {
    eng::Engine engine;
    platform::FakeAudioAnalysis analysis(engine);
    // Three different tempos show where a number comes from: 96.5 is the first beat's, 98 the
    // second's and 97 that of the whole result. The second number of an onset is its strength.
    analysis.setResult(eng::OnsetAnalysis({{0.5, 9, 0.5}, {1.0, 4, 0.25}}, {{0.5, 96.5f}, {1.0, 98}}, 97));
    analysis.setLatencyFrames(3);

    analysis.start(std::vector<float>(300), 22050, kGameArgument);
    engine.step(2);
    EXPECT_FALSE(analysis.isDone());
    EXPECT_EQ(analysis.firstBeatBpm(), 0.0f);
    engine.step();
    ASSERT_TRUE(analysis.isDone());

    ASSERT_EQ(analysis.starts().size(), 1u);
    EXPECT_EQ(analysis.starts()[0].sampleCount, 300u);
    EXPECT_EQ(analysis.starts()[0].sampleRate, 22050);
    EXPECT_EQ(analysis.starts()[0].argument, kGameArgument);
    EXPECT_EQ(analysis.onsetCount(), 2u);
    // Ranges include their start and exclude their end: the onset at 1.0 is left out here and
    // found by the next query.
    EXPECT_EQ(analysis.onsetsIn(0, 1.0).size(), 1u);
    EXPECT_EQ(analysis.onsetsIn(1.0, 2.0)[0].strength, 4.0f);
    EXPECT_EQ(analysis.beatsIn(0.5, 1.0).size(), 1u);
    EXPECT_EQ(analysis.firstBeatBpm(), 96.5f);
    EXPECT_EQ(analysis.result().bpm(), 97.0f);
}

TEST(FakeAudioAnalysis, DefaultsToAnEmptyResultOnTheNextFrame) {
    eng::Engine engine;
    platform::FakeAudioAnalysis analysis(engine);

    analysis.start({}, kRate, kGameArgument);
    EXPECT_FALSE(analysis.isDone());
    engine.step();
    EXPECT_TRUE(analysis.isDone());
    EXPECT_EQ(analysis.onsetCount(), 0u);
    EXPECT_EQ(analysis.firstBeatBpm(), 0.0f);
}

TEST(AudioAnalysis, ArgumentIsTheOnsetThresholdInTenths) {
    struct Case {
        int argument;
        float threshold;
        bool warned;
    };
    // The argument is divided by ten, so 5 gives 0.5. Anything below 1 counts as 1, giving 0.1
    // with a warning.
    for (const Case& c : {Case{5, 0.5f, false}, Case{1, 0.1f, false}, Case{10, 1.0f, false}, Case{0, 0.1f, true},
                          Case{-3, 0.1f, true}}) {
        SCOPED_TRACE(c.argument);
        eng::LogCapture cap;
        EXPECT_FLOAT_EQ(platform::AudioAnalysis::onsetThresholdFor(c.argument), c.threshold);
        EXPECT_EQ(cap.contains("below 1"), c.warned);
    }
}

} // namespace
