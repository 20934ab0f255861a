/*
 * Reads sound files held in memory through libsndfile, whose file access is replaced by callbacks
 * over a byte span and a position. The reader opens the stream, checks the header, then either
 * builds a clip from the header alone or decodes everything to 16-bit samples and folds extra
 * channels into two. The callbacks share one stream object on the reader's stack; it is declared
 * before the file handle, so it is still there when the handle closes.
 */
#include "engine/AudioSoundFileReader.h"

#include <fmt/format.h>
#include <sndfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace eng {
namespace {

struct MemoryStream {
    std::span<const std::uint8_t> bytes;
    sf_count_t at = 0;
};

MemoryStream& stream(void* user) { return *static_cast<MemoryStream*>(user); }

sf_count_t streamLength(void* user) { return static_cast<sf_count_t>(stream(user).bytes.size()); }

// A target before the start is refused, but one past the end is clamped: in 100 bytes, seeking to
// 120 lands at 100. That keeps the position within the range streamRead needs.
sf_count_t streamSeek(sf_count_t offset, int whence, void* user) {
    MemoryStream& s = stream(user);
    const auto size = static_cast<sf_count_t>(s.bytes.size());
    const sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? s.at : size;
    const sf_count_t to = base + offset;
    if (to < 0) return -1;
    s.at = std::min(to, size);
    return s.at;
}

sf_count_t streamRead(void* buffer, sf_count_t count, void* user) {
    MemoryStream& s = stream(user);
    // A negative request becomes 0 and an overlong one becomes what is left: at 90 of 100 bytes,
    // asking for 64 copies 10.
    const sf_count_t n = std::clamp<sf_count_t>(count, 0, static_cast<sf_count_t>(s.bytes.size()) - s.at);
    std::memcpy(buffer, s.bytes.data() + s.at, static_cast<std::size_t>(n));
    s.at += n;
    return n;
}

// The stream is opened with SFM_READ; this fills the write slot of SF_VIRTUAL_IO and reports
// nothing written.
sf_count_t streamWrite(const void*, sf_count_t, void*) { return 0; }

sf_count_t streamTell(void* user) { return stream(user).at; }

struct FileCloser {
    void operator()(SNDFILE* f) const { sf_close(f); }
};

// Even source channels go left, odd ones right.
AudioClip::Samples toStereo(const AudioClip::Samples& in, int channels) {
    // Needs at least two channels, or counts[1] would stay 0 and be divided by; the reader calls
    // it only for more than two.
    AudioClip::Samples out;
    out.reserve(in.size() / channels * 2);
    for (std::size_t at = 0; at + channels <= in.size(); at += channels) {
        long sums[2] = {0, 0};
        int counts[2] = {0, 0};
        for (int c = 0; c < channels; ++c) {
            sums[c % 2] += in[at + c];
            ++counts[c % 2];
        }
        // Averaging instead of summing keeps the result within 16 bits. A frame of 300, 90, 100
        // gives left (300 + 100) / 2 = 200 and right 90.
        out.push_back(static_cast<std::int16_t>(sums[0] / counts[0]));
        out.push_back(static_cast<std::int16_t>(sums[1] / counts[1]));
    }
    return out;
}

} // namespace

AudioReadResult AudioSoundFileReader::read(std::string name, std::span<const std::uint8_t> bytes, AudioReadMode mode) {
    MemoryStream memory{bytes};
    SF_VIRTUAL_IO io{streamLength, streamSeek, streamRead, streamWrite, streamTell};
    SF_INFO info{};
    std::unique_ptr<SNDFILE, FileCloser> file(sf_open_virtual(&io, SFM_READ, &info, &memory));
    // There is no handle to ask after a failed open, so the null argument fetches the library's
    // last open error.
    if (!file) return {nullptr, fmt::format("not a sound file ({})", sf_strerror(nullptr))};
    if (info.frames <= 0 || info.samplerate <= 0 || info.channels <= 0) return {nullptr, "the file holds no sound"};
    // The channel count is capped here as well, so both modes describe the same clip although
    // nothing is mixed.
    if (mode == AudioReadMode::HeaderOnly)
        return {std::make_shared<AudioClip>(std::move(name), info.samplerate, std::min(info.channels, 2), info.frames), ""};

    // Float files would otherwise wrap instead of scaling to 16 bits.
    sf_command(file.get(), SFC_SET_SCALE_FLOAT_INT_READ, nullptr, SF_TRUE);
    AudioClip::Samples samples;
    std::vector<std::int16_t> chunk(4096 * static_cast<std::size_t>(info.channels));
    for (;;) {
        // The count is in frames, not values: for six channels the chunk holds 4096 * 6 = 24576
        // values.
        const sf_count_t got = sf_readf_short(file.get(), chunk.data(), 4096);
        if (got <= 0) break;
        samples.insert(samples.end(), chunk.begin(), chunk.begin() + got * info.channels);
    }
    // The loop ends alike at the end of the file and on an error; the error state tells them
    // apart, and a failed decode gives no partial clip.
    if (sf_error(file.get()) != SF_ERR_NO_ERROR)
        return {nullptr, fmt::format("decoding failed ({})", sf_strerror(file.get()))};
    if (samples.empty()) return {nullptr, "the file holds no sound"};
    int channels = info.channels;
    if (channels > 2) {
        samples = toStereo(samples, channels);
        channels = 2;
    }
    const auto frames = static_cast<std::int64_t>(samples.size() / channels);
    return {std::make_shared<AudioClip>(std::move(name), info.samplerate, channels, frames,
                                        std::make_shared<const AudioClip::Samples>(std::move(samples))),
            ""};
}

} // namespace eng
