#include "engine/OnsetAnalysis.h"

#include "engine/Log.h"

#include <aubio/aubio.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>

namespace eng {
namespace {

// aubio tests its silence gate on the hop that reports an onset, a few hops after the hit.
// After a short hit in digital silence that hop reads -inf dB, under any gate, and the hit
// is lost. This floor (-180 dB in aubio's mean-square terms) keeps such hops above the gate;
// added to an audible sample it vanishes in the rounding.
constexpr float kSilenceFloor = 1e-9f;
// Samples no louder than this are digital silence; so are samples that are not numbers.
constexpr float kSilentSample = 1e-6f;
// Silent hops fed after the clip, so a hit in its last hops is still reported.
constexpr std::size_t kFlushHops = 4;
// The detector reports an onset up to two hops after its descriptor peaked.
constexpr std::size_t kPeakHops = 3;
constexpr int kMinSampleRate = 1000;
constexpr int kMaxSampleRate = 768000;

uint_t hopSizeFor(int sampleRate) {
    uint_t hop = 1;
    while (2.0 * hop <= sampleRate * OnsetAnalysis::kLongestHopSeconds + 1e-9) hop *= 2;
    return hop;
}

template <class T, void (*Delete)(T*)>
struct AubioDelete {
    void operator()(T* p) const { Delete(p); }
};
using OnsetDetector = std::unique_ptr<aubio_onset_t, AubioDelete<aubio_onset_t, del_aubio_onset>>;
using TempoTracker = std::unique_ptr<aubio_tempo_t, AubioDelete<aubio_tempo_t, del_aubio_tempo>>;
using Buffer = std::unique_ptr<fvec_t, AubioDelete<fvec_t, del_fvec>>;

bool isSilent(float sample) { return !(std::isfinite(sample) && std::fabs(sample) > kSilentSample); }

struct AudibleSpan {
    std::size_t first;
    std::size_t last;
};

std::optional<AudibleSpan> audibleSpan(std::span<const float> mono) {
    const auto first = std::find_if_not(mono.begin(), mono.end(), isSilent);
    if (first == mono.end()) return std::nullopt;
    const auto last = std::find_if_not(mono.rbegin(), mono.rend(), isSilent);
    return AudibleSpan{static_cast<std::size_t>(first - mono.begin()),
                       static_cast<std::size_t>(mono.rend() - last - 1)};
}

// aubio reports an onset at the very start of a clip unless its first hops are gated; with
// the gate this low that happens over silence too, so an onset must have sound to start.
bool soundsAt(std::span<const float> mono, double time, int sampleRate, std::size_t window) {
    const auto from = std::min(mono.size(), static_cast<std::size_t>(time * sampleRate));
    const auto to = std::min(mono.size(), from + window);
    return !std::all_of(mono.begin() + from, mono.begin() + to, isSilent);
}

void fillHop(fvec_t& hop, std::span<const float> mono, std::size_t start, std::size_t& nonFinite) {
    for (uint_t i = 0; i < hop.length; ++i) {
        const std::size_t at = start + i;
        float sample = at < mono.size() ? mono[at] : 0.0f;
        if (!std::isfinite(sample)) {
            ++nonFinite;
            sample = 0;
        }
        hop.data[i] = sample + kSilenceFloor;
    }
}

void setLengths(std::vector<Onset>& onsets, double clipSeconds) {
    for (std::size_t i = 0; i < onsets.size(); ++i) {
        const double end = i + 1 < onsets.size() ? onsets[i + 1].time : clipSeconds;
        onsets[i].length = std::clamp(end - onsets[i].time, 0.0, OnsetAnalysis::kMaxOnsetLength);
    }
}

template <class Item>
std::vector<Item> itemsIn(const std::vector<Item>& items, double from, double to) {
    const auto before = [](const Item& item, double t) { return item.time < t; };
    const auto first = std::lower_bound(items.begin(), items.end(), from, before);
    const auto last = std::lower_bound(items.begin(), items.end(), to, before);
    if (first >= last) return {};
    return {first, last};
}

} // namespace

OnsetAnalysis::OnsetAnalysis(std::vector<Onset> onsets, std::vector<Beat> beats, float bpm)
    : onsets_(std::move(onsets)), beats_(std::move(beats)), bpm_(bpm) {
    const auto byTime = [](const auto& a, const auto& b) { return a.time < b.time; };
    std::stable_sort(onsets_.begin(), onsets_.end(), byTime);
    std::stable_sort(beats_.begin(), beats_.end(), byTime);
}

OnsetAnalysis OnsetAnalysis::analyse(std::span<const float> mono, int sampleRate, float threshold,
                                     std::stop_token stop) {
    if (sampleRate < kMinSampleRate || sampleRate > kMaxSampleRate) {
        Log::error("Audio analysis: bad sample rate {}", sampleRate);
        return {};
    }
    const auto audible = audibleSpan(mono);
    if (!audible) return {};

    const auto rate = static_cast<uint_t>(sampleRate);
    const uint_t hopSize = hopSizeFor(sampleRate), windowSize = 2 * hopSize;
    OnsetDetector onset(new_aubio_onset(kOnsetMethod, windowSize, hopSize, rate));
    TempoTracker tempo(new_aubio_tempo("default", windowSize, hopSize, rate));
    Buffer hop(new_fvec(hopSize)), onsetOut(new_fvec(1)), tempoOut(new_fvec(2));
    if (!onset || !tempo || !hop || !onsetOut || !tempoOut) {
        Log::error("Audio analysis: aubio refused {} Hz", sampleRate);
        return {};
    }
    aubio_onset_set_threshold(onset.get(), threshold);
    aubio_onset_set_delay(onset.get(), kReportDelayHops * hopSize);
    aubio_onset_set_minioi_s(onset.get(), static_cast<smpl_t>(kMinOnsetGap));
    aubio_onset_set_silence(onset.get(), kSilenceGateDb);
    aubio_tempo_set_silence(tempo.get(), kSilenceGateDb);

    const double firstSound = static_cast<double>(audible->first) / sampleRate;
    const double lastSound = static_cast<double>(audible->last) / sampleRate;
    std::vector<Onset> onsets;
    std::vector<Beat> beats;
    std::array<float, kPeakHops> recentDescriptors{};
    std::size_t nonFinite = 0;
    const std::size_t hops = (mono.size() + hopSize - 1) / hopSize + kFlushHops;
    for (std::size_t h = 0; h < hops; ++h) {
        if (stop.stop_requested()) return {};
        fillHop(*hop, mono, h * hopSize, nonFinite);

        aubio_onset_do(onset.get(), hop.get(), onsetOut.get());
        recentDescriptors[h % kPeakHops] = aubio_onset_get_descriptor(onset.get());
        if (onsetOut->data[0] != 0) {
            const double time = aubio_onset_get_last_s(onset.get());
            if (soundsAt(mono, time, sampleRate, windowSize))
                onsets.push_back({time, *std::max_element(recentDescriptors.begin(), recentDescriptors.end()), 0});
        }

        aubio_tempo_do(tempo.get(), hop.get(), tempoOut.get());
        if (tempoOut->data[0] != 0) {
            // The tracker keeps predicting beats over silence before and after the music.
            const double time = aubio_tempo_get_last_s(tempo.get());
            if (time >= firstSound && time <= lastSound) beats.push_back({time, aubio_tempo_get_bpm(tempo.get())});
        }
    }
    if (nonFinite > 0) Log::warning("Audio analysis: {} samples were not numbers and were read as silence", nonFinite);

    setLengths(onsets, static_cast<double>(mono.size()) / sampleRate);
    const float bpm = beats.empty() ? 0.0f : aubio_tempo_get_bpm(tempo.get());
    return OnsetAnalysis(std::move(onsets), std::move(beats), bpm);
}

std::vector<Onset> OnsetAnalysis::onsetsIn(double from, double to) const { return itemsIn(onsets_, from, to); }

std::vector<Beat> OnsetAnalysis::beatsIn(double from, double to) const { return itemsIn(beats_, from, to); }

} // namespace eng
