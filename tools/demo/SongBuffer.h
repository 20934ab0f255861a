#pragma once
#include <cstddef>
#include <vector>

namespace demo {

inline constexpr int kSampleRate = 44100;

// Equal-power gains of a position from -1 (left) to 1 (right).
struct Pan {
    float left = 0.7071f, right = 0.7071f;
    static Pan at(float position);
};

// Stereo float PCM at kSampleRate, mixed into by the instruments and singers.
class SongBuffer {
public:
    explicit SongBuffer(double seconds);

    std::size_t frames() const { return left_.size(); }
    double seconds() const { return static_cast<double>(frames()) / kSampleRate; }
    // The frame at `seconds`, rounded to the nearest.
    static std::size_t frameAt(double seconds);

    // Adds a sample at `frame`; frames past the end are dropped.
    void add(std::size_t frame, float value, Pan pan) {
        if (frame >= left_.size()) return;
        left_[frame] += value * pan.left;
        right_[frame] += value * pan.right;
    }

    const std::vector<float>& left() const { return left_; }
    const std::vector<float>& right() const { return right_; }

private:
    std::vector<float> left_, right_;
};

} // namespace demo
