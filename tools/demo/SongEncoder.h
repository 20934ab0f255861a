#pragma once
#include "tools/demo/SongBuffer.h"

#include <string>

namespace demo {

// MP3 bytes of `pcm` with its LAME tag (so decoders give back exactly its frames): sox
// brings its peak to `peakDb` and makes it 16-bit, lame encodes it. Throws
// std::runtime_error when either tool fails.
std::string encodeMp3(const SongBuffer& pcm, double peakDb);

} // namespace demo
