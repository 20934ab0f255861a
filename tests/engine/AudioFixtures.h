#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// Small sound files for the audio tests: WAV bytes written here, and real MP3/OGG files
// made with sox and lame (tests that need those skip when the tools are missing).
namespace test {

// A 16-bit PCM WAV holding a quiet 440 Hz tone.
inline std::vector<std::uint8_t> wavBytes(double seconds, int rate = 44100, int channels = 2) {
    const auto frames = static_cast<std::uint32_t>(std::llround(seconds * rate));
    const std::uint32_t dataBytes = frames * channels * 2;
    std::vector<std::uint8_t> out;
    auto text = [&](const char* s) { out.insert(out.end(), s, s + 4); };
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](std::uint32_t v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    text("RIFF");
    u32(36 + dataBytes);
    text("WAVE");
    text("fmt ");
    u32(16);
    u16(1);
    u16(channels);
    u32(rate);
    u32(rate * channels * 2);
    u16(channels * 2);
    u16(16);
    text("data");
    u32(dataBytes);
    for (std::uint32_t f = 0; f < frames; ++f) {
        const auto v = static_cast<std::int16_t>(6000 * std::sin(2 * M_PI * 440 * f / rate));
        for (int c = 0; c < channels; ++c) u16(static_cast<std::uint16_t>(v));
    }
    return out;
}

inline bool haveSoxAndLame() {
    return std::system("command -v sox >/dev/null 2>&1 && command -v lame >/dev/null 2>&1") == 0;
}

inline std::string quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

// A tone made by sox; the extension picks the format (.wav, .ogg).
inline bool soxTone(const std::filesystem::path& out, double seconds, int rate = 44100, int channels = 2) {
    const std::string cmd = "sox -q -n -r " + std::to_string(rate) + " -c " + std::to_string(channels) + " -b 16 " +
                            quoted(out) + " synth " + std::to_string(seconds) + " sine 440 vol 0.5";
    return std::system(cmd.c_str()) == 0;
}

// An MP3 of `wav` by lame, with its LAME/Xing tag or (-t) without.
inline bool lameMp3(const std::filesystem::path& wav, const std::filesystem::path& mp3, bool withTag = true) {
    const std::string cmd = std::string("lame --quiet ") + (withTag ? "" : "-t ") + quoted(wav) + " " + quoted(mp3);
    return std::system(cmd.c_str()) == 0;
}

} // namespace test

#define SKIP_WITHOUT_SOX_AND_LAME()                                       \
    do {                                                                  \
        if (!test::haveSoxAndLame()) GTEST_SKIP() << "needs sox and lame"; \
    } while (0)
