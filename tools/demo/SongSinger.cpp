/*
 * Sings a note by sending a buzzing oscillator through three band-pass formants and a low-pass
 * body side by side, then adding a short burst of noise at the start. The voice presets set the
 * formants, the vibrato and the pitch of that burst. Oscillators and filters are fresh for each
 * note, but the noise source runs on from note to note, so the order of notes affects the sound.
 */
#include "tools/demo/SongSinger.h"

#include "tools/demo/SongFilter.h"
#include "tools/demo/SongInstruments.h"
#include "tools/demo/SongOscillator.h"

#include <algorithm>
#include <cmath>

namespace demo {
namespace {

// Sung notes start a little flat and slide up, and only long notes get vibrato.
constexpr double kScoopSemitones = 0.35, kScoopSeconds = 0.04;
constexpr double kVibratoDelay = 0.2, kVibratoFadeIn = 0.25;
constexpr double kAttack = 0.005;
constexpr double kConsonantDecay = 0.007, kConsonantSeconds = 0.03;

} // namespace

SingerVoice SingerVoice::opponent() {
    SingerVoice v;
    v.formants = {{{730, 1.0f}, {1090, 0.55f}, {2440, 0.3f}}};
    v.formantQ = 6;
    v.vibratoRate = 5.2;
    v.vibratoDepth = 0.35;
    v.consonantCentre = 4500;
    return v;
}

SingerVoice SingerVoice::player() {
    SingerVoice v;
    v.pulseSource = true;
    v.pulseWidth = 0.28;
    v.formants = {{{480, 1.0f}, {1850, 0.5f}, {2650, 0.35f}}};
    v.formantQ = 7;
    v.vibratoRate = 5.9;
    v.vibratoDepth = 0.25;
    v.consonantCentre = 6500;
    return v;
}

void SongSinger::sing(SongBuffer& out, double time, double seconds, int pitch, float gain, float pan) {
    const std::size_t start = SongBuffer::frameAt(time);
    const std::size_t frames = SongBuffer::frameAt(seconds + kRelease);
    const Pan where = Pan::at(pan);
    SongOscillator source, vibrato;
    std::array<SongFilter, 3> formants;
    for (std::size_t f = 0; f < formants.size(); ++f)
        formants[f] = SongFilter::bandPass(voice_.formants[f].frequency, voice_.formantQ);
    SongFilter body = SongFilter::lowPass(900);
    SongFilter consonant = SongFilter::bandPass(voice_.consonantCentre, 1.2);
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // In semitones: -0.35 at the start, -0.175 at 20 ms and 0 from 40 ms on.
        double bend = t < kScoopSeconds ? -kScoopSemitones * (1 - t / kScoopSeconds) : 0;
        if (t > kVibratoDelay) {
            // The depth grows from 0 at 0.2 s to full at 0.45 s; at 0.325 s it is half.
            const double depth = voice_.vibratoDepth * std::min(1.0, (t - kVibratoDelay) / kVibratoFadeIn);
            // The vibrato oscillator first advances here, so it begins at phase 0 and the pitch
            // does not jump when it sets in.
            bend += depth * vibrato.sine(voice_.vibratoRate);
        }
        const double frequency = SongInstruments::frequencyOf(pitch + bend);
        const float buzz = voice_.pulseSource ? source.pulse(frequency, voice_.pulseWidth) : source.saw(frequency);
        float v = 0.25f * body.process(buzz);
        for (std::size_t f = 0; f < formants.size(); ++f) v += voice_.formants[f].gain * formants[f].process(buzz);

        float env = t < kAttack ? static_cast<float>(t / kAttack) : 1.0f;
        env *= 0.8f + 0.2f * static_cast<float>(std::exp(-t / 0.25));
        if (t > seconds) env *= static_cast<float>(std::max(0.0, 1 - (t - seconds) / kRelease));
        v *= env;
        // Added after the envelope, so the 5 ms attack does not soften it. By the cut at 30 ms it
        // has decayed to about 1.4%, too little to leave a step.
        if (t < kConsonantSeconds) {
            const auto noise = static_cast<float>(noise_.value01() * 2 - 1);
            v += 1.6f * consonant.process(noise) * static_cast<float>(std::exp(-t / kConsonantDecay));
        }
        out.add(start + i, v * gain, where);
    }
}

} // namespace demo
