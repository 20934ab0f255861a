/*
 * Turns scale degrees into MIDI pitches and finds triad tones, rounding divisions down so that
 * degrees below the tonic work.
 */
#include "tools/demo/SongKey.h"

#include <array>
#include <cstdlib>

namespace demo {
namespace {

constexpr std::array<int, 7> kMajor = {0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> kMinor = {0, 2, 3, 5, 7, 8, 10};

int floorDiv(int a, int b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }
int wrap(int a, int b) { return a - b * floorDiv(a, b); }

} // namespace

int SongKey::pitch(int degree) const {
    const auto& scale = minor ? kMinor : kMajor;
    // In major with tonic 60, degree -1 is step 6 of the octave below: 60 - 12 + 11 = 59.
    return tonic + 12 * floorDiv(degree, 7) + scale[static_cast<std::size_t>(wrap(degree, 7))];
}

bool SongKey::isChordTone(int chordRoot, int degree) {
    const int step = wrap(degree - chordRoot, 7);
    return step == 0 || step == 2 || step == 4;
}

int SongKey::nearestChordTone(int chordRoot, int degree) {
    // Ends by distance 1, since every degree is a triad tone or next to one.
    for (int distance = 0;; ++distance) {
        if (isChordTone(chordRoot, degree + distance)) return degree + distance;
        if (isChordTone(chordRoot, degree - distance)) return degree - distance;
    }
}

} // namespace demo
