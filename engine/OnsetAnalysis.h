#pragma once
#include <cstddef>
#include <span>
#include <stop_token>
#include <vector>

namespace eng {

struct Onset {
    // Seconds from the start of the clip.
    double time = 0;
    // Peak of the onset descriptor (high-frequency content) at the onset: grows with
    // loudness and brightness, in the detector's own units.
    float strength = 0;
    // Seconds to the next onset (to the clip end for the last one), at most
    // OnsetAnalysis::kMaxOnsetLength.
    double length = 0;
};

struct Beat {
    double time = 0;
    // The tempo estimate at the moment this beat was found.
    float bpm = 0;
};

// Onsets and beats of a clip found with aubio, sorted by time, and queries over them.
// Time ranges are half-open, [from, to), so consecutive ranges hand out each item once.
class OnsetAnalysis {
public:
    // Detector settings. "hfc" finds short percussive hits reliably. The window is two hops;
    // a hop is 512 samples at 44.1 and 48 kHz, and at any rate the largest power of two no
    // longer than 11.6 ms (512 samples at 44.1 kHz): aubio's beat tracker weighs tempi in
    // hops and halves the tempo when hops are much longer.
    static constexpr const char* kOnsetMethod = "hfc";
    static constexpr double kLongestHopSeconds = 512.0 / 44100;
    // How far behind the hit the detector reports it; aubio's default (4.3 hops) puts sharp
    // hits a hop early, 3 puts them within a few milliseconds at any sample rate.
    static constexpr unsigned kReportDelayHops = 3;
    // Two onsets closer than this count as one.
    static constexpr double kMinOnsetGap = 0.05;
    // aubio drops an onset or beat when the hop that reports it is quieter than this. Set
    // below anything audible: the analysis judges digital silence itself, at the onset
    // rather than at the later hop that reports it.
    static constexpr float kSilenceGateDb = -200;
    // A lone hit before a long rest would otherwise get the whole rest as its length.
    static constexpr double kMaxOnsetLength = 1.0;

    // An empty analysis: no onsets, no beats, bpm 0.
    OnsetAnalysis() = default;
    // An analysis from given items (sorted here), for stand-ins and tests.
    OnsetAnalysis(std::vector<Onset> onsets, std::vector<Beat> beats, float bpm);

    // Analyses mono PCM at `sampleRate` Hz. `threshold` is the onset detector's peak
    // threshold: higher finds fewer, stronger onsets. Empty or silent input, a rate outside
    // 1 kHz to 768 kHz or a stop request give an empty analysis; non-finite samples are
    // read as silence.
    static OnsetAnalysis analyse(std::span<const float> mono, int sampleRate, float threshold,
                                 std::stop_token stop = {});

    const std::vector<Onset>& onsets() const { return onsets_; }
    const std::vector<Beat>& beats() const { return beats_; }
    std::size_t onsetCount() const { return onsets_.size(); }
    // The tempo estimate over the whole clip; 0 when no tempo was found.
    float bpm() const { return bpm_; }

    std::vector<Onset> onsetsIn(double from, double to) const;
    std::vector<Beat> beatsIn(double from, double to) const;

private:
    std::vector<Onset> onsets_;
    std::vector<Beat> beats_;
    float bpm_ = 0;
};

} // namespace eng
