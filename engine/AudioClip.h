#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace eng {

// A sound: its format and length, and its samples as interleaved 16-bit PCM
// when they were decoded (headless loads read the length from the file header only).
// Immutable once made, so it is shared freely between channels and threads.
class AudioClip {
public:
    using Samples = std::vector<std::int16_t>;

    AudioClip(std::string name, int sampleRate, int channels, std::int64_t frames,
              std::shared_ptr<const Samples> samples = nullptr);

    // A clip of a declared length and no samples, for the virtual backend.
    static std::shared_ptr<const AudioClip> withLength(std::string name, double seconds);

    const std::string& name() const { return name_; }
    // Seconds.
    double length() const { return length_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    std::int64_t frames() const { return frames_; }

    bool hasSamples() const { return samples_ && !samples_->empty(); }
    // Interleaved, frames() × channels() values; empty when only the header was read.
    std::span<const std::int16_t> samples() const;

private:
    std::string name_;
    int sampleRate_;
    int channels_;
    std::int64_t frames_;
    double length_;
    std::shared_ptr<const Samples> samples_;
};

} // namespace eng
