#include "engine/AudioDecoder.h"

#include "engine/AudioMp3Reader.h"
#include "engine/AudioSoundFileReader.h"

namespace eng {
namespace {

// An ID3v2 tag or an MPEG audio frame sync at the very start. Other containers carry
// their own magic, which libsndfile recognises.
bool looksLikeMp3(std::span<const std::uint8_t> b) {
    if (b.size() >= 3 && b[0] == 'I' && b[1] == 'D' && b[2] == '3') return true;
    return b.size() >= 2 && b[0] == 0xFF && (b[1] & 0xE0) == 0xE0;
}

} // namespace

AudioReadResult AudioDecoder::read(std::string name, std::span<const std::uint8_t> bytes, AudioReadMode mode) {
    if (bytes.empty()) return {nullptr, "the file is empty"};
    if (looksLikeMp3(bytes)) return AudioMp3Reader::read(std::move(name), bytes, mode);
    return AudioSoundFileReader::read(std::move(name), bytes, mode);
}

} // namespace eng
