/*
 * Turns a whole MP3 held in memory into a clip, or into a null clip with a reason, by feeding
 * libmpg123 through callbacks over a byte span. The reader opens a handle, fixes the output layout
 * from the first frame, scans for the real length, compares it with the tagged one, and decodes
 * only when samples are wanted. The tagged length has to be taken before the scan, because the
 * same call gives the scanned count afterwards. The handle keeps the address of the stream object,
 * so the stream must outlive it.
 */
#include "engine/AudioMp3Reader.h"

#include <fmt/format.h>
#include <mpg123.h>

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>

namespace eng {
namespace {

struct MemoryStream {
    std::span<const std::uint8_t> bytes;
    // Stays within 0..bytes.size(): reads add at most what remains and seeks outside that range
    // are refused. The subtraction in readStream relies on it not to wrap.
    std::size_t at = 0;
};

// At the end of the data this returns 0, which libmpg123 takes as end of stream. With 10 bytes and
// the position at 8, a request for 4 copies 2.
mpg123_ssize_t readStream(void* handle, void* buffer, std::size_t size) {
    auto& s = *static_cast<MemoryStream*>(handle);
    const std::size_t n = std::min(size, s.bytes.size() - s.at);
    std::memcpy(buffer, s.bytes.data() + s.at, n);
    s.at += n;
    return static_cast<mpg123_ssize_t>(n);
}

// Returns the new absolute position, or -1 with the position unchanged. For 100 bytes at position
// 40, SEEK_CUR with -50 gives -10 and is refused, while SEEK_END with -28 lands at 72.
off_t seekStream(void* handle, off_t offset, int whence) {
    auto& s = *static_cast<MemoryStream*>(handle);
    const off_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<off_t>(s.at)
                                                                   : static_cast<off_t>(s.bytes.size());
    const off_t to = base + offset;
    if (to < 0 || to > static_cast<off_t>(s.bytes.size())) return -1;
    s.at = static_cast<std::size_t>(to);
    return to;
}

struct HandleDeleter {
    void operator()(mpg123_handle* h) const { mpg123_delete(h); }
};
using Handle = std::unique_ptr<mpg123_handle, HandleDeleter>;

Handle openHandle(MemoryStream& stream, std::string& error) {
    // Needed by older libmpg123 releases, a no-op in newer ones.
    static std::once_flag initialised;
    std::call_once(initialised, [] { mpg123_init(); });
    int code = MPG123_OK;
    Handle h(mpg123_new(nullptr, &code));
    if (!h) {
        error = fmt::format("the MP3 decoder could not start ({})", mpg123_plain_strerror(code));
        return nullptr;
    }
    mpg123_param(h.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    // Every rate, one or two channels, always 16-bit: what the device takes.
    mpg123_format_none(h.get());
    const long* rates = nullptr;
    std::size_t count = 0;
    mpg123_rates(&rates, &count);
    for (std::size_t i = 0; i < count; ++i)
        mpg123_format(h.get(), rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    // The callbacks must be in place before the open call, which hands them the stream as their
    // handle. The null cleanup callback leaves the stream to the caller, who owns it.
    if (mpg123_replace_reader_handle(h.get(), readStream, seekStream, nullptr) != MPG123_OK ||
        mpg123_open_handle(h.get(), &stream) != MPG123_OK) {
        error = fmt::format("not an MP3 stream ({})", mpg123_strerror(h.get()));
        return nullptr;
    }
    return h;
}

// The delay is -1 when the stream carries no such tag; a delay of 0 still counts as tagged.
bool hasLameTag(mpg123_handle* h) {
    long delay = -1;
    double unused = 0;
    return mpg123_getstate(h, MPG123_ENC_DELAY, &delay, &unused) == MPG123_OK && delay >= 0;
}

} // namespace

AudioReadResult AudioMp3Reader::read(std::string name, std::span<const std::uint8_t> bytes, AudioReadMode mode) {
    MemoryStream stream{bytes};
    std::string error;
    Handle h = openHandle(stream, error);
    if (!h) return {nullptr, error};

    long rate = 0;
    int channels = 0, encoding = 0;
    // Asking for the format makes libmpg123 search for the first frame, so data without one ends
    // here.
    if (mpg123_getformat(h.get(), &rate, &channels, &encoding) != MPG123_OK || rate <= 0 || channels <= 0)
        return {nullptr, "no MPEG audio frames found"};
    // Frames of another layout later on (joined files) are converted to the first one's,
    // so the samples stay interleaved alike and both read modes agree on the length.
    mpg123_format_none(h.get());
    mpg123_format(h.get(), rate, channels, MPG123_ENC_SIGNED_16);
    // With a LAME tag this is the tag's exact sample count; the scan counts real frames.
    const off_t promised = hasLameTag(h.get()) ? mpg123_length(h.get()) : off_t{-1};
    if (mpg123_scan(h.get()) != MPG123_OK) return {nullptr, fmt::format("unreadable MP3 ({})", mpg123_strerror(h.get()))};
    const off_t frames = mpg123_length(h.get());
    if (frames <= 0) return {nullptr, "no MPEG audio frames found"};
    // At 44100 Hz, a tag promising 441000 samples against 220500 scanned reports 5.000 of 10.000
    // s. Without a tag the promise is -1 and can't exceed the scanned count.
    if (promised > frames)
        return {nullptr, fmt::format("the file is truncated ({:.3f} of {:.3f} s)", double(frames) / rate,
                                     double(promised) / rate)};
    if (mode == AudioReadMode::HeaderOnly) return {std::make_shared<AudioClip>(std::move(name), rate, channels, frames), ""};

    auto samples = std::make_shared<AudioClip::Samples>();
    // The length counts samples per channel, so one second of 44.1 kHz stereo reserves 88200
    // values.
    samples->reserve(static_cast<std::size_t>(frames) * channels);
    std::int16_t chunk[8192];
    for (;;) {
        std::size_t done = 0;
        const int code = mpg123_read(h.get(), chunk, sizeof chunk, &done);
        // The byte count becomes a sample count: a full chunk of 16384 bytes adds 8192 values.
        // Appending comes before the code is examined, since a call may deliver its last samples
        // together with a status other than OK.
        samples->insert(samples->end(), chunk, chunk + done / sizeof(std::int16_t));
        if (code == MPG123_DONE) break;
        // MPG123_NEW_FORMAT is a notice and not a failure, so the loop reads on.
        if (code != MPG123_OK && code != MPG123_NEW_FORMAT)
            return {nullptr, fmt::format("MP3 decoding failed ({})", mpg123_strerror(h.get()))};
    }
    // The clip's length comes from the samples really decoded, so the two agree even if the scan
    // counted differently.
    const auto decoded = static_cast<std::int64_t>(samples->size() / channels);
    if (decoded == 0) return {nullptr, "no MPEG audio frames could be decoded"};
    return {std::make_shared<AudioClip>(std::move(name), rate, channels, decoded, std::move(samples)), ""};
}

} // namespace eng
