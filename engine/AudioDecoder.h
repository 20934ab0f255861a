#pragma once
#include "engine/AudioClip.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace eng {

enum class AudioReadMode {
    // Format and length only: enough for the virtual backend.
    HeaderOnly,
    // Everything decoded to PCM, for a device.
    Samples,
};

// A clip, or null with the reason it could not be read.
struct AudioReadResult {
    std::shared_ptr<const AudioClip> clip;
    std::string error;
};

// Reads sound from bytes in memory: MP3 through libmpg123 (gapless, using the LAME/Xing
// tag), WAV, OGG, FLAC and AIFF through libsndfile. Any thread; never throws for bad data.
class AudioDecoder {
public:
    static AudioReadResult read(std::string name, std::span<const std::uint8_t> bytes, AudioReadMode mode);
};

} // namespace eng
