#pragma once

namespace demo {

// A major or natural minor key. Melodies are written in scale degrees: 0 is the tonic at
// `tonic`, 7 the tonic an octave up, -1 the leading note below.
struct SongKey {
    int tonic = 60;  // MIDI number
    bool minor = false;

    int pitch(int degree) const;
    // The chord tone (of the triad on `chordRoot`) nearest to `degree`, ties going up.
    static int nearestChordTone(int chordRoot, int degree);
    // Whether `degree` belongs to the triad on `chordRoot`.
    static bool isChordTone(int chordRoot, int degree);
};

} // namespace demo
