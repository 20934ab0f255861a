/*
 * Packs float samples into a WAV in memory, then has command-line tools turn it into MP3 bytes.
 * The WAV goes to a scratch folder, where sox and then lame each read the file left by the step
 * before. The MP3 is read back into memory before the folder is removed.
 */
#include "tools/demo/SongEncoder.h"

#include "tools/demo/SongScratchFolder.h"
#include "tools/demo/SongTool.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace demo {
namespace {

void put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void put16(std::string& out, std::uint32_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>((v >> 8) & 0xff));
}

// A 32-bit float stereo WAV, little-endian like the machine's floats.
std::string floatWav(const SongBuffer& pcm) {
    constexpr std::uint32_t kChannels = 2, kBytes = 4;
    const auto dataBytes = static_cast<std::uint32_t>(pcm.frames() * kChannels * kBytes);
    std::string out;
    out.reserve(dataBytes + 64);
    out += "RIFF";
    // The size counts what follows this field: 4 bytes for WAVE, 8 + 18 for the format chunk and 8
    // for the data header make 38, plus the samples. One frame has 8 data bytes and gives 46.
    put32(out, 38 + dataBytes);
    out += "WAVEfmt ";
    put32(out, 18);
    put16(out, 3);  // IEEE float
    put16(out, kChannels);
    put32(out, kSampleRate);
    put32(out, kSampleRate * kChannels * kBytes);
    put16(out, kChannels * kBytes);
    put16(out, 8 * kBytes);
    // Size of the format extension: none follows, but this field makes the chunk 18 bytes, not 16.
    put16(out, 0);
    out += "data";
    put32(out, dataBytes);
    for (std::size_t i = 0; i < pcm.frames(); ++i)
        for (const float sample : {pcm.left()[i], pcm.right()[i]}) {
            std::uint32_t bits = 0;
            std::memcpy(&bits, &sample, sizeof bits);
            put32(out, bits);
        }
    return out;
}

void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Writes are buffered, so flushing brings a late disk error to this check; a failed open is
    // caught here too.
    if (!out.flush()) throw std::runtime_error("cannot write " + file.string());
}

std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The iterators leave the stream's flags alone, so this catches a failed open; an empty file
    // gives an empty string.
    if (!in && !in.eof()) throw std::runtime_error("cannot read " + file.string());
    return bytes;
}

} // namespace

std::string encodeMp3(const SongBuffer& pcm, double peakDb) {
    const SongScratchFolder scratch;
    const auto mix = scratch / "mix.wav", levelled = scratch / "levelled.wav", mp3 = scratch / "song.mp3";
    const auto log = scratch / "tool.log";
    writeBytes(mix, floatWav(pcm));
    // -R: the same bytes every run; -D: no dither noise in the silences between notes.
    runTool({"sox", "-R", "-D", "-q", "--temp", scratch.path().string(), mix.string(), "-b", "16", levelled.string(),
             "gain", "-n", std::to_string(peakDb)},
            log);
    runTool({"lame", "--quiet", "--noreplaygain", "-V", "4", levelled.string(), mp3.string()}, log);
    return readBytes(mp3);
}

} // namespace demo
