/*
 * Synthesises drums, bass, chords and bells straight into a buffer. Each sound turns its start
 * time into a frame, then loops sample by sample, shaping oscillators or filtered noise with an
 * envelope before adding the result. Oscillators and filters are local, so a call starts them
 * afresh, but the noise source is shared by kick, snare, hat and crash. Adding, removing or
 * reordering drum calls therefore changes the noise of the drums that follow; bass, pad and bell
 * draw none.
 */
#include "tools/demo/SongInstruments.h"

#include "tools/demo/SongFilter.h"
#include "tools/demo/SongOscillator.h"

#include <algorithm>
#include <cmath>

namespace demo {
namespace {

// A linear fade-in over `attack` seconds, so no sound starts with a click.
float rise(double t, double attack) { return t < attack ? static_cast<float>(t / attack) : 1.0f; }

float decay(double t, double tau) { return static_cast<float>(std::exp(-t / tau)); }

} // namespace

// Twelve semitones double the frequency: 69 gives 440 Hz and 81 gives 880. Fractions of a semitone
// work too, which pitch bends rely on.
double SongInstruments::frequencyOf(double pitch) { return 440.0 * std::exp2((pitch - 69) / 12); }

void SongInstruments::kick(SongBuffer& out, double time, float gain) {
    const std::size_t start = SongBuffer::frameAt(time);
    SongOscillator body;
    SongFilter click = SongFilter::lowPass(3000);
    const std::size_t frames = SongBuffer::frameAt(0.4);
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // The pitch drops from 166 Hz towards 46 and is near 90 after 30 ms. The oscillator adds
        // each step to its phase, so the sweep causes no jump in the wave.
        const double frequency = 46 + 120 * std::exp(-t / 0.03);
        float v = body.sine(frequency) * decay(t, 0.16) * rise(t, 0.001);
        // This noise burst skips the fade-in given to the body, so the attack stays sharp.
        v += click.process(white()) * decay(t, 0.004) * 0.5f;
        out.add(start + i, v * gain, Pan{});
    }
}

void SongInstruments::snare(SongBuffer& out, double time, float gain) {
    const std::size_t start = SongBuffer::frameAt(time);
    SongOscillator low, high(0.3);
    SongFilter rattle = SongFilter::bandPass(4200, 0.7);
    SongFilter cut = SongFilter::highPass(900);
    const std::size_t frames = SongBuffer::frameAt(0.25);
    const Pan pan = Pan::at(0.08f);
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const float tone = (low.sine(185) + 0.5f * high.sine(330)) * decay(t, 0.045);
        // The band-pass shapes the rattle, and the high-pass then thins what is left below 900 Hz,
        // where the two sines sit.
        const float n = cut.process(rattle.process(white()) * 2.0f) * decay(t, 0.055);
        out.add(start + i, (0.55f * tone + n) * rise(t, 0.0008) * gain, pan);
    }
}

void SongInstruments::hat(SongBuffer& out, double time, float gain, bool open) {
    const std::size_t start = SongBuffer::frameAt(time);
    SongFilter cut = SongFilter::highPass(7500, 0.9);
    SongFilter shine = SongFilter::bandPass(10000, 1.2);
    const double tau = open ? 0.11 : 0.018;
    // The length follows the decay: 0.09 s is five times 0.018 and 0.45 s about four times 0.11,
    // so either hat has faded below 2% when the loop stops. Change the two together.
    const std::size_t frames = SongBuffer::frameAt(open ? 0.45 : 0.09);
    const Pan pan = Pan::at(0.3f);
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const float w = white();
        const float v = cut.process(w) + 0.5f * shine.process(w);
        out.add(start + i, v * decay(t, tau) * rise(t, 0.0005) * gain, pan);
    }
}

void SongInstruments::crash(SongBuffer& out, double time, float gain) {
    const std::size_t start = SongBuffer::frameAt(time);
    SongFilter cutLeft = SongFilter::highPass(3500), cutRight = SongFilter::highPass(3800);
    const std::size_t frames = SongBuffer::frameAt(2.2);
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const float env = decay(t, 0.55) * rise(t, 0.002) * gain;
        // Each side draws its own noise; one shared sample would sound almost mono.
        out.add(start + i, cutLeft.process(white()) * env, Pan{1, 0});
        out.add(start + i, cutRight.process(white()) * env, Pan{0, 1});
    }
}

void SongInstruments::bass(SongBuffer& out, double time, double seconds, int pitch, float gain) {
    const std::size_t start = SongBuffer::frameAt(time);
    const double frequency = frequencyOf(pitch);
    SongOscillator saw, sub;
    // The loop retunes this at i = 0, before the first sample, so the sweep starts at 1720 Hz; it
    // is near 770 after 70 ms.
    SongFilter tone = SongFilter::lowPass(1600, 1.1);
    constexpr double kRelease = 0.03;
    const std::size_t frames = SongBuffer::frameAt(seconds + kRelease);
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // The filter closes after the pluck; retuning every 32 samples is smooth enough.
        if (i % 32 == 0) tone.setLowPass(220 + 1500 * std::exp(-t / 0.07), 1.1);
        // Falls in a straight line from 1 at `seconds` to 0 at the end of the extra 30 ms, so the
        // note does not stop with a click.
        const float release = t > seconds ? static_cast<float>(1 - (t - seconds) / kRelease) : 1.0f;
        const float env = rise(t, 0.004) * (0.75f + 0.25f * decay(t, 0.12)) * release;
        const float v = tone.process(saw.saw(frequency)) * 0.6f + sub.sine(frequency) * 0.55f;
        out.add(start + i, v * env * gain, Pan{});
    }
}

void SongInstruments::pad(SongBuffer& out, double time, double seconds, const std::array<int, 3>& pitches,
                          float gain) {
    const std::size_t start = SongBuffer::frameAt(time);
    constexpr double kAttack = 0.15, kRelease = 0.35;
    const std::size_t frames = SongBuffer::frameAt(seconds + kRelease);
    for (std::size_t n = 0; n < pitches.size(); ++n) {
        // Two voices a few cents apart, one each side, make the chord wide and slowly beating.
        const double base = frequencyOf(pitches[n]);
        // The start phases all differ, so the six saws do not jump on the same sample and pile up
        // into a spike at the start of the chord.
        SongOscillator left(0.13 * static_cast<double>(n)), right(0.57 + 0.11 * static_cast<double>(n));
        SongFilter toneLeft = SongFilter::lowPass(1700), toneRight = SongFilter::lowPass(1700);
        for (std::size_t i = 0; i < frames; ++i) {
            const double t = static_cast<double>(i) / kSampleRate;
            const float release = t > seconds ? static_cast<float>(1 - (t - seconds) / kRelease) : 1.0f;
            const float env = rise(t, kAttack) * release * gain;
            out.add(start + i, toneLeft.process(left.saw(base * 0.9965)) * env, Pan{1, 0});
            out.add(start + i, toneRight.process(right.saw(base * 1.0035)) * env, Pan{0, 1});
        }
    }
}

void SongInstruments::bell(SongBuffer& out, double time, int pitch, float gain, float pan) {
    const std::size_t start = SongBuffer::frameAt(time);
    const double frequency = frequencyOf(pitch);
    SongOscillator body, shimmer, modulator;
    const std::size_t frames = SongBuffer::frameAt(0.6);
    const Pan where = Pan::at(pan);
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // A touch of frequency modulation that fades gives the strike its metallic start.
        const double bend = 1 + 0.004 * modulator.sine(frequency * 3.5) * decay(t, 0.05);
        // The octave fades twice, with 0.12 s here and 0.22 s in the line below. Together they act
        // like a single time constant of about 0.078 s, so it dies away well before the body.
        const float v = body.sine(frequency * bend) + 0.25f * shimmer.sine(frequency * 2) * decay(t, 0.12);
        out.add(start + i, v * decay(t, 0.22) * rise(t, 0.003) * gain, where);
    }
}

} // namespace demo
