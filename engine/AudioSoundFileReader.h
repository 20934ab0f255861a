#pragma once
#include "engine/AudioDecoder.h"

namespace eng {

// WAV, OGG, FLAC, AIFF (anything libsndfile reads). More than two channels are
// mixed down to stereo, since that is what the device plays.
class AudioSoundFileReader {
public:
    static AudioReadResult read(std::string name, std::span<const std::uint8_t> bytes, AudioReadMode mode);
};

} // namespace eng
