#pragma once
#include "tools/demo/SongBuffer.h"

#include "engine/Random.h"

#include <array>
#include <cstdint>

namespace demo {

// A sung timbre: a buzzing source shaped by three vowel formants, with a consonant at the
// start of every note so each note begins with a sharp, bright attack.
struct SingerVoice {
    struct Formant {
        double frequency;
        float gain;
    };

    bool pulseSource = false;  // a saw otherwise
    double pulseWidth = 0.5;
    std::array<Formant, 3> formants{};
    double formantQ = 6;
    double vibratoRate = 5.5;    // Hz
    double vibratoDepth = 0.3;   // semitones
    double consonantCentre = 5000;  // Hz

    // An open "ah" on a saw: the opponents.
    static SingerVoice opponent();
    // A brighter "eh" on a narrow pulse: the player's hero.
    static SingerVoice player();
};

class SongSinger {
public:
    SongSinger(SingerVoice voice, std::uint32_t seed) : voice_(voice), noise_(seed) {}

    // Sings `pitch` (a MIDI number) from `time` for `seconds`, then lets it go quickly.
    void sing(SongBuffer& out, double time, double seconds, int pitch, float gain, float pan);

    // How long a note takes to fall silent after its `seconds`.
    static constexpr double kRelease = 0.04;

private:
    SingerVoice voice_;
    eng::Random noise_;
};

} // namespace demo
