#include "engine/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {
// Rate given to clips that only declare a length.
constexpr int kDeclaredRate = 48000;
// Far beyond any song, and small enough to count in frames without overflow.
constexpr double kLongestDeclared = 1e7;
} // namespace

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::int64_t frames,
                     std::shared_ptr<const Samples> samples)
    : name_(std::move(name)),
      sampleRate_(std::max(1, sampleRate)),
      channels_(std::max(1, channels)),
      frames_(std::max<std::int64_t>(0, frames)),
      length_(static_cast<double>(frames_) / sampleRate_),
      samples_(std::move(samples)) {}

std::shared_ptr<const AudioClip> AudioClip::withLength(std::string name, double seconds) {
    if (!(seconds >= 0)) seconds = 0;
    seconds = std::min(seconds, kLongestDeclared);
    auto clip = std::make_shared<AudioClip>(std::move(name), kDeclaredRate, 1,
                                            static_cast<std::int64_t>(std::llround(seconds * kDeclaredRate)));
    // Keep the declared value exactly, not its rounding to whole frames.
    clip->length_ = seconds;
    return clip;
}

std::span<const std::int16_t> AudioClip::samples() const {
    if (!samples_) return {};
    return {samples_->data(), samples_->size()};
}

} // namespace eng
