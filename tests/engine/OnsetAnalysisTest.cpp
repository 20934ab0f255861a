/*
 * Checks the onsets, gaps, beats and tempo that OnsetAnalysis finds in clips whose right answers
 * are known beforehand. sox writes a click track to a temporary WAV file, libsndfile decodes it to
 * floats, and the results are compared with the click times; these tests are skipped where sox is
 * missing. Other tests use samples or onset lists made in code, so they run without it. They cover
 * range lookups, input that cannot be analysed, very short clips and a stop request.
 */
#include "engine/Log.h"
#include "engine/OnsetAnalysis.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr float kThreshold = 0.5f;
// In seconds, like all times here: a click may be found up to 30 ms off.
constexpr double kTolerance = 0.030;

// One channel, so the number of samples divided by the rate is the length in seconds.
struct Pcm {
    std::vector<float> samples;
    int rate = 0;
};

// The shell's exit status is 0 when it finds the program; its output is thrown away.
bool haveSox() { return std::system("command -v sox > /dev/null 2>&1") == 0; }

// Runs sox with `effects` to write a mono clip at `rate` Hz, then decodes it with
// libsndfile; empty samples when either step fails.
Pcm makeClip(const test::TempFolder& tmp, int rate, const std::string& effects) {
    const auto file = tmp / ("clip-" + std::to_string(rate) + ".wav");
    // The null input -n lets the synth effect make the sound, and -c 1 keeps it mono, which the
    // buffer size below relies on.
    const std::string command = "sox -n -r " + std::to_string(rate) + " -c 1 '" + file.string() + "' " + effects;
    if (std::system(command.c_str()) != 0) return {};
    // libsndfile wants the format field to be 0 when a file is opened for reading.
    SF_INFO info{};
    SNDFILE* sf = sf_open(file.c_str(), SFM_READ, &info);
    if (!sf) return {};
    Pcm pcm{std::vector<float>(static_cast<std::size_t>(info.frames)), info.samplerate};
    // The buffer starts at the length the header gives and is then cut to the frames really read,
    // so a short read leaves no zeros at the end.
    pcm.samples.resize(static_cast<std::size_t>(sf_readf_float(sf, pcm.samples.data(), info.frames)));
    sf_close(sf);
    return pcm;
}

// 10 ms of 1 kHz every 0.5 s, 20 times: 120 bpm for 10 s.
const char* const kClickTrack = "synth 0.01 sine 1000 pad 0 0.49 repeat 19";

// Distance to the nearest point of a grid of 0.5 s steps. With firstClick 0.3 a time of 1.26 gives
// 0.96 / 0.5 = 1.92, rounded to k = 2, so the click is at 1.3 and the distance is 0.04.
double distanceToClick(double time, double firstClick) {
    const double k = std::round((time - firstClick) / 0.5);
    return std::fabs(time - (firstClick + 0.5 * k));
}

class ClickTrack : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running.
        if (!haveSox()) GTEST_SKIP() << "sox is not installed";
    }
    test::TempFolder tmp;
};

TEST_P(ClickTrack, FindsEveryClickAndTheTempo) {
    const int rate = GetParam();
    const Pcm clip = makeClip(tmp, rate, kClickTrack);
    ASSERT_EQ(clip.rate, rate);
    // 20 clicks of 0.5 s make 10 s, so a clip that sox made differently stops the test before the
    // analysis is judged.
    ASSERT_EQ(clip.samples.size(), static_cast<std::size_t>(rate) * 10);

    const auto analysis = eng::OnsetAnalysis::analyse(clip.samples, clip.rate, kThreshold);

    ASSERT_EQ(analysis.onsetCount(), 20u);
    for (std::size_t i = 0; i < 20; ++i) {
        const auto& onset = analysis.onsets()[i];
        SCOPED_TRACE("click " + std::to_string(i));
        EXPECT_NEAR(onset.time, 0.5 * static_cast<double>(i), kTolerance);
        EXPECT_GT(onset.strength, 0.0f);
        // Every gap is 0.5 s; the last click is 0.5 s before the clip ends.
        EXPECT_NEAR(onset.length, 0.5, kTolerance);
    }
    EXPECT_NEAR(analysis.bpm(), 120.0, 2.0);

    // The tracker may leave out some beats, but each one it reports has to lie on a click.
    ASSERT_GE(analysis.beats().size(), 10u);
    for (const auto& beat : analysis.beats()) {
        EXPECT_LT(distanceToClick(beat.time, 0), kTolerance) << "beat at " << beat.time;
        EXPECT_NEAR(beat.bpm, 120.0, 2.0) << "beat at " << beat.time;
    }
}

// The same clip in seconds at every rate, so a result that depended on a fixed number of samples
// would drift out of tolerance.
INSTANTIATE_TEST_SUITE_P(SampleRates, ClickTrack, ::testing::Values(44100, 48000, 22050, 8000, 96000));

TEST(OnsetAnalysis, SilenceBeforeTheMusicHasNoOnsetsOrBeats) {
    if (!haveSox()) GTEST_SKIP() << "sox is not installed";
    test::TempFolder tmp;
    // Clicks at 0.3 s + k * 0.5 s: the clip opens with 0.3 s of digital silence.
    const Pcm clip = makeClip(tmp, 44100, "synth 0.01 sine 1000 pad 0.3 0.19 repeat 11");
    // Each round is 0.3 + 0.01 + 0.19 = 0.5 s, and 12 rounds make 6 s.
    ASSERT_EQ(clip.samples.size(), 44100u * 6);

    const auto analysis = eng::OnsetAnalysis::analyse(clip.samples, clip.rate, kThreshold);

    ASSERT_EQ(analysis.onsetCount(), 12u);
    for (const auto& onset : analysis.onsets()) EXPECT_LT(distanceToClick(onset.time, 0.3), kTolerance);
    // The grid of distanceToClick also runs backwards from the first click, so the silence needs a
    // bound of its own.
    EXPECT_GT(analysis.onsets().front().time, 0.3 - kTolerance);
    for (const auto& beat : analysis.beats()) EXPECT_GT(beat.time, 0.3 - kTolerance);
    // The last click ends 0.19 s before the clip does.
    EXPECT_NEAR(analysis.onsets().back().length, 0.2, kTolerance);
}

TEST(OnsetAnalysis, AGapLongerThanTheCapIsCapped) {
    if (!haveSox()) GTEST_SKIP() << "sox is not installed";
    test::TempFolder tmp;
    // Two clicks 2 s apart, then 2 s to the end.
    const Pcm clip = makeClip(tmp, 44100, "synth 0.01 sine 1000 pad 0 1.99 repeat 1");

    const auto analysis = eng::OnsetAnalysis::analyse(clip.samples, clip.rate, kThreshold);

    ASSERT_EQ(analysis.onsetCount(), 2u);
    // Both gaps are about 2 s, so both lengths hit the cap. Exact equality works because the cap
    // itself is stored, not a measured time.
    EXPECT_EQ(analysis.onsets()[0].length, eng::OnsetAnalysis::kMaxOnsetLength);
    EXPECT_EQ(analysis.onsets()[1].length, eng::OnsetAnalysis::kMaxOnsetLength);
}

TEST(OnsetAnalysis, SweepingFrameRangesOverARealAnalysisHandsOutEachOnsetOnce) {
    if (!haveSox()) GTEST_SKIP() << "sox is not installed";
    test::TempFolder tmp;
    const Pcm clip = makeClip(tmp, 44100, kClickTrack);
    const auto analysis = eng::OnsetAnalysis::analyse(clip.samples, clip.rate, kThreshold);
    ASSERT_EQ(analysis.onsetCount(), 20u);

    std::vector<double> handedOut;
    std::size_t beats = 0;
    // 11 s at 60 frames a second, one second more than the clip, so nothing near its end is left
    // out.
    for (int frame = 0; frame < 11 * 60; ++frame) {
        // The end of one frame and the start of the next come from the same division, so they are
        // equal to the last bit. Adding 1 / 60 each time could leave gaps or overlaps.
        const double from = frame / 60.0, to = (frame + 1) / 60.0;
        for (const auto& onset : analysis.onsetsIn(from, to)) handedOut.push_back(onset.time);
        beats += analysis.beatsIn(from, to).size();
    }
    std::vector<double> all;
    for (const auto& onset : analysis.onsets()) all.push_back(onset.time);
    // Equal lists show that nothing was lost, doubled or handed out of order.
    EXPECT_EQ(handedOut, all);
    EXPECT_EQ(beats, analysis.beats().size());
}

TEST(OnsetAnalysis, RangesAreHalfOpenSoASplitAtAnOnsetHandsItOutOnce) {
    // Given out of order: the analysis sorts its items.
    const eng::OnsetAnalysis analysis({{1.5, 3, 0.5}, {0.5, 1, 0.5}, {1.0, 2, 0.5}},
                                      {{1.0, 120}, {0.5, 118}}, 120);
    ASSERT_EQ(analysis.onsetCount(), 3u);
    EXPECT_EQ(analysis.onsets()[0].time, 0.5);
    EXPECT_EQ(analysis.beats()[0].bpm, 118.0f);

    // The onset at exactly 1.0 sits on the split: a range includes its start and leaves out its
    // end, so it belongs to the second one.
    const auto before = analysis.onsetsIn(0, 1.0);
    const auto after = analysis.onsetsIn(1.0, 2.0);
    ASSERT_EQ(before.size(), 1u);
    EXPECT_EQ(before[0].strength, 1.0f);
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0].time, 1.0);
    EXPECT_EQ(after[0].strength, 2.0f);

    EXPECT_EQ(analysis.beatsIn(0.5, 1.0).size(), 1u);
    // Moving the end just past 1.0 is enough to take in the second beat.
    EXPECT_EQ(analysis.beatsIn(0, 1.0 + 1e-9).size(), 2u);

    // Empty and reversed ranges hand out nothing.
    EXPECT_TRUE(analysis.onsetsIn(1.0, 1.0).empty());
    EXPECT_TRUE(analysis.onsetsIn(2.0, 0.0).empty());
    EXPECT_TRUE(analysis.beatsIn(1.0, 0.5).empty());
}

struct BadInput {
    // Becomes part of the test's name, so it has to be unique and made of letters and digits.
    const char* name;
    std::vector<float> samples;
    int rate;
    const char* logged;
};

class OnsetAnalysisBadInput : public ::testing::TestWithParam<BadInput> {};

TEST_P(OnsetAnalysisBadInput, GivesAnEmptyAnalysis) {
    const auto& input = GetParam();
    // Has to exist before the analysis runs, so that it catches what the analysis logs.
    eng::LogCapture cap;

    const auto analysis = eng::OnsetAnalysis::analyse(input.samples, input.rate, kThreshold);

    EXPECT_EQ(analysis.onsetCount(), 0u);
    EXPECT_TRUE(analysis.beats().empty());
    EXPECT_EQ(analysis.bpm(), 0.0f);
    if (*input.logged) {
        EXPECT_TRUE(cap.contains(input.logged));
    }
}

// Two seconds without one finite sample: infinity at every 1000th place, NaN elsewhere.
std::vector<float> notNumbers() {
    std::vector<float> samples(44100 * 2, std::numeric_limits<float>::quiet_NaN());
    for (std::size_t i = 0; i < samples.size(); i += 1000) samples[i] = std::numeric_limits<float>::infinity();
    return samples;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OnsetAnalysisBadInput,
    ::testing::Values(BadInput{"Empty", {}, 44100, ""},
                      BadInput{"TwoSecondsOfSilence", std::vector<float>(44100 * 2, 0.0f), 44100, ""},
                      BadInput{"ZeroRate", std::vector<float>(1000, 0.5f), 0, "bad sample rate 0"},
                      BadInput{"NegativeRate", std::vector<float>(1000, 0.5f), -8000, "bad sample rate -8000"},
                      BadInput{"RateTooLow", std::vector<float>(1000, 0.5f), 999, "bad sample rate 999"},
                      BadInput{"RateTooHigh", std::vector<float>(1000, 0.5f), 1'000'000, "bad sample rate 1000000"},
                      BadInput{"NotNumbers", notNumbers(), 44100, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OnsetAnalysis, NotNumbersAmongTheClicksAreReadAsSilence) {
    if (!haveSox()) GTEST_SKIP() << "sox is not installed";
    test::TempFolder tmp;
    Pcm clip = makeClip(tmp, 44100, kClickTrack);
    ASSERT_EQ(clip.samples.size(), 441000u);
    // A run of bad samples in the middle of every gap.
    for (std::size_t gap = 11025; gap < clip.samples.size(); gap += 22050)
        for (std::size_t i = 0; i < 64; ++i)
            clip.samples[gap + i] = i % 2 ? std::numeric_limits<float>::quiet_NaN() : -std::numeric_limits<float>::infinity();
    eng::LogCapture cap;

    const auto analysis = eng::OnsetAnalysis::analyse(clip.samples, clip.rate, kThreshold);

    EXPECT_EQ(analysis.onsetCount(), 20u);
    EXPECT_NEAR(analysis.bpm(), 120.0, 2.0);
    // One run of 64 in each of the 20 gaps, from 0.25 s on in steps of 0.5 s: 20 * 64 = 1280.
    EXPECT_TRUE(cap.contains("1280 samples were not numbers and were read as silence"));
}

TEST(OnsetAnalysis, AClipShorterThanAHopIsStillAnalysed) {
    std::vector<float> blip(100);
    for (std::size_t i = 0; i < blip.size(); ++i) blip[i] = 0.8f * static_cast<float>(std::sin(0.3 * i));

    const auto analysis = eng::OnsetAnalysis::analyse(blip, 44100, kThreshold);

    ASSERT_EQ(analysis.onsetCount(), 1u);
    EXPECT_EQ(analysis.onsets()[0].time, 0.0);
    // With no later onset the length runs to the end of the clip, 100 / 44100 or about 2.3 ms, and
    // is not raised to some minimum.
    EXPECT_NEAR(analysis.onsets()[0].length, 100.0 / 44100, 1e-9);
}

TEST(OnsetAnalysis, AStopRequestGivesAnEmptyAnalysis) {
    std::vector<float> clicks(44100 * 2, 0.0f);
    // Single loud samples 0.5 s apart: four clicks in two seconds.
    for (std::size_t i = 0; i < clicks.size(); i += 22050) clicks[i] = 0.9f;
    std::stop_source stop;
    // Requested before the call, so the outcome does not hang on timing between threads.
    stop.request_stop();

    EXPECT_EQ(eng::OnsetAnalysis::analyse(clicks, 44100, kThreshold, stop.get_token()).onsetCount(), 0u);
    // The same samples without a token do have onsets, so the empty result above comes from the
    // stop and not from the clip.
    EXPECT_GT(eng::OnsetAnalysis::analyse(clicks, 44100, kThreshold).onsetCount(), 0u);
}

} // namespace
