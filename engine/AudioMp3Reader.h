#pragma once
#include "engine/AudioDecoder.h"

namespace eng {

// MP3 through libmpg123. The length comes from a full frame scan, trimmed by the
// encoder delay and padding of the LAME tag when there is one; without the tag the
// clip is longer by that delay and padding (at most about two MPEG frames, 52 ms at
// 44.1 kHz). A tagged file with fewer frames than its tag promises is truncated and
// refused.
class AudioMp3Reader {
public:
    static AudioReadResult read(std::string name, std::span<const std::uint8_t> bytes, AudioReadMode mode);
};

} // namespace eng
