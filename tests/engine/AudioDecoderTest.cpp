/*
 * Checks that AudioDecoder::read turns MP3, WAV and OGG bytes into clips of the right length and
 * layout, and bad bytes into an error without a clip. Many inputs are read twice, as HeaderOnly
 * for the length and as Samples for the sound, and the two must agree. Tests on the
 * AudioDecoderFiles fixture make their files with sox and lame and are skipped without them; the
 * plain AudioDecoder tests build their bytes in memory and need no tools.
 */
#include "engine/AudioDecoder.h"

#include "AudioFixtures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

namespace {

using eng::AudioDecoder;
using eng::AudioReadMode;

// Binary mode and istreambuf_iterator take every byte as it is, with no whitespace skipped. A file
// that cannot be opened gives an empty vector, not an error.
std::vector<std::uint8_t> readAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Longest extra an MP3 without its LAME tag may carry: the encoder delay and the padding
// of the last frame, under two MPEG frames of 1152 samples.
constexpr double kUntaggedSlack = 2 * 1152 / 44100.0;

class AudioDecoderFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // This has to stand in SetUp itself: GTEST_SKIP returns from the function it is in, and a
        // skip or a failed assertion here keeps the test body from running.
        SKIP_WITHOUT_SOX_AND_LAME();
        ASSERT_TRUE(test::soxTone(tmp / "tone.wav", 2.0));
    }
    test::TempFolder tmp;
};

TEST_F(AudioDecoderFiles, TaggedMp3HasItsExactLengthFromTheHeaderAndWhenDecoded) {
    ASSERT_TRUE(test::lameMp3(tmp / "tone.wav", tmp / "tone.mp3"));
    const auto bytes = readAll(tmp / "tone.mp3");

    const auto header = AudioDecoder::read("tone", bytes, AudioReadMode::HeaderOnly);
    ASSERT_TRUE(header.clip) << header.error;
    // 2.0 s at 44100 Hz is exactly 88200 frames, so the count must leave out the delay and padding
    // that MP3 encoding adds.
    EXPECT_EQ(header.clip->frames(), 88200);
    EXPECT_FALSE(header.clip->hasSamples());

    const auto decoded = AudioDecoder::read("tone", bytes, AudioReadMode::Samples);
    ASSERT_TRUE(decoded.clip) << decoded.error;
    EXPECT_EQ(decoded.clip->frames(), 88200);
    EXPECT_DOUBLE_EQ(decoded.clip->length(), 2.0);
    EXPECT_EQ(decoded.clip->sampleRate(), 44100);
    EXPECT_EQ(decoded.clip->channels(), 2);
    // A frame is one value per channel, so the buffer holds 88200 * 2 = 176400 values.
    EXPECT_EQ(decoded.clip->samples().size(), 88200u * 2);
}

TEST_F(AudioDecoderFiles, UntaggedMp3IsLongerByAtMostTheEncoderPadding) {
    ASSERT_TRUE(test::lameMp3(tmp / "tone.wav", tmp / "raw.mp3", false));
    const auto bytes = readAll(tmp / "raw.mp3");
    for (AudioReadMode mode : {AudioReadMode::HeaderOnly, AudioReadMode::Samples}) {
        const auto result = AudioDecoder::read("raw", bytes, mode);
        ASSERT_TRUE(result.clip) << result.error;
        // Without the tag nothing says how much to cut, so the extra stays in: the length may lie
        // between 2.0 and 2.0 + 2304 / 44100, about 2.052 s.
        EXPECT_GE(result.clip->length(), 2.0);
        EXPECT_LE(result.clip->length(), 2.0 + kUntaggedSlack);
    }
}

TEST_F(AudioDecoderFiles, WavAndOggOfEachLayoutDecode) {
    struct Case {
        const char* file;
        int rate;
        int channels;
    };
    for (const Case c : {Case{"a.wav", 44100, 2}, Case{"b.wav", 22050, 1}, Case{"c.ogg", 48000, 2},
                         Case{"d.ogg", 44100, 1}}) {
        SCOPED_TRACE(c.file);
        ASSERT_TRUE(test::soxTone(tmp / c.file, 0.5, c.rate, c.channels));
        const auto bytes = readAll(tmp / c.file);
        const auto header = AudioDecoder::read(c.file, bytes, AudioReadMode::HeaderOnly);
        const auto decoded = AudioDecoder::read(c.file, bytes, AudioReadMode::Samples);
        ASSERT_TRUE(header.clip) << header.error;
        ASSERT_TRUE(decoded.clip) << decoded.error;
        EXPECT_NEAR(header.clip->length(), 0.5, 1e-9);
        // The length alone could hide a wrong rate with a matching wrong frame count, so frames,
        // rate and channels are checked too.
        EXPECT_EQ(decoded.clip->frames(), header.clip->frames());
        EXPECT_EQ(decoded.clip->sampleRate(), c.rate);
        EXPECT_EQ(decoded.clip->channels(), c.channels);
    }
}

TEST_F(AudioDecoderFiles, MoreThanTwoChannelsAreMixedDownToStereo) {
    ASSERT_TRUE(test::soxTone(tmp / "quad.wav", 0.25, 48000, 4));
    const auto result = AudioDecoder::read("quad", readAll(tmp / "quad.wav"), AudioReadMode::Samples);
    ASSERT_TRUE(result.clip) << result.error;
    EXPECT_EQ(result.clip->channels(), 2);
    EXPECT_EQ(result.clip->frames(), 12000);
    // 0.25 s * 48000 Hz is 12000 frames; two values each make 24000, where the four source
    // channels would have made 48000.
    EXPECT_EQ(result.clip->samples().size(), 24000u);
}

TEST_F(AudioDecoderFiles, JoinedMp3sOfDifferentLayoutsTakeTheFirstLayout) {
    ASSERT_TRUE(test::soxTone(tmp / "mono.wav", 1.0, 44100, 1));
    ASSERT_TRUE(test::soxTone(tmp / "stereo.wav", 1.0, 44100, 2));
    ASSERT_TRUE(test::lameMp3(tmp / "mono.wav", tmp / "mono.mp3"));
    ASSERT_TRUE(test::lameMp3(tmp / "stereo.wav", tmp / "stereo.mp3"));
    const auto mono = readAll(tmp / "mono.mp3");
    const auto stereo = readAll(tmp / "stereo.mp3");
    // Both orders are run, and `channels` is the count of the first file: mono first must bring
    // the stereo part down to one channel, stereo first must bring the mono part up to two.
    for (const auto& [first, second, channels] : {std::tuple{&mono, &stereo, 1}, std::tuple{&stereo, &mono, 2}}) {
        SCOPED_TRACE(channels);
        std::vector<std::uint8_t> joined = *first;
        joined.insert(joined.end(), second->begin(), second->end());
        const auto header = AudioDecoder::read("joined", joined, AudioReadMode::HeaderOnly);
        const auto decoded = AudioDecoder::read("joined", joined, AudioReadMode::Samples);
        ASSERT_TRUE(header.clip) << header.error;
        ASSERT_TRUE(decoded.clip) << decoded.error;
        EXPECT_EQ(decoded.clip->channels(), channels);
        EXPECT_EQ(decoded.clip->frames(), header.clip->frames());
        // A buffer that changed layout at the join would show here, since its size would no longer
        // be frames * channels.
        EXPECT_EQ(decoded.clip->samples().size(), static_cast<std::size_t>(decoded.clip->frames()) * channels);
        // The second file's tag and padding stay in: about a frame more than untagged.
        EXPECT_NEAR(decoded.clip->length(), 2.0, kUntaggedSlack + 1152 / 44100.0);
    }
}

TEST_F(AudioDecoderFiles, TruncatedMp3IsRefused) {
    ASSERT_TRUE(test::lameMp3(tmp / "tone.wav", tmp / "tone.mp3"));
    auto bytes = readAll(tmp / "tone.mp3");
    // Half the bytes keep the start of the file and lose its later frames. HeaderOnly must notice
    // this as well, not only a full decode.
    bytes.resize(bytes.size() / 2);
    for (AudioReadMode mode : {AudioReadMode::HeaderOnly, AudioReadMode::Samples}) {
        const auto result = AudioDecoder::read("cut", bytes, mode);
        EXPECT_FALSE(result.clip);
        EXPECT_NE(result.error.find("truncated"), std::string::npos) << result.error;
    }
}

TEST(AudioDecoder, BadBytesGiveNoClipAndAReason) {
    const std::string text = "<html>Not found</html>";
    auto wav = test::wavBytes(0.5);
    // wavBytes writes a 44-byte header, so this keeps every field and none of the sound, while the
    // data size field still promises 88200 bytes.
    const std::vector<std::uint8_t> headerOnly(wav.begin(), wav.begin() + 44);
    std::vector<std::uint8_t> noise(4096);
    // The bytes depend only on the index, so a failure can be repeated.
    for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<std::uint8_t>(i * 2654435761u >> 13);
    // An MPEG frame sync followed by nothing sensible.
    const std::vector<std::uint8_t> fakeSync = {0xFF, 0xFB, 0x90, 0x00, 0x01, 0x02, 0x03};
    // An ID3 tag promising more than there is.
    const std::vector<std::uint8_t> bareId3 = {'I', 'D', '3', 4, 0, 0, 0, 0, 0x10, 0};

    const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> cases = {
        {"empty", {}},
        {"text", {text.begin(), text.end()}},
        {"wav header without data", headerOnly},
        {"noise", noise},
        {"frame sync only", fakeSync},
        {"bare ID3 tag", bareId3},
    };
    // Six inputs in two modes make twelve reads, and each must give both signs of failure: no clip
    // and a reason.
    for (const auto& [name, bytes] : cases) {
        for (AudioReadMode mode : {AudioReadMode::HeaderOnly, AudioReadMode::Samples}) {
            SCOPED_TRACE(name);
            const auto result = AudioDecoder::read(name, bytes, mode);
            EXPECT_FALSE(result.clip);
            EXPECT_FALSE(result.error.empty());
        }
    }
}

// Needs no outside tools, so decoding is covered even where the file tests are skipped. 0.25 s *
// 48000 Hz gives the 12000 frames.
TEST(AudioDecoder, WavInMemoryDecodes) {
    const auto result = AudioDecoder::read("beep", test::wavBytes(0.25, 48000, 1), AudioReadMode::Samples);
    ASSERT_TRUE(result.clip) << result.error;
    EXPECT_EQ(result.clip->name(), "beep");
    EXPECT_EQ(result.clip->frames(), 12000);
    EXPECT_EQ(result.clip->channels(), 1);
}

} // namespace
