#pragma once
#include "platform/AudioAnalysis.h"

#include <cstddef>
#include <vector>

namespace eng {
class Engine;
}

namespace platform {

// Analysis for tests: a start finishes with the result the test injected, after a
// scripted number of queue phases, and is recorded.
class FakeAudioAnalysis : public AudioAnalysis {
public:
    struct Start {
        std::size_t sampleCount;
        int sampleRate;
        int argument;
    };

    explicit FakeAudioAnalysis(eng::Engine& engine);

    // What the next starts finish with; an empty analysis until set.
    void setResult(eng::OnsetAnalysis result) { next_ = std::move(result); }
    // Queue phases a start takes (at least one, the default).
    void setLatencyFrames(int frames) { latencyFrames_ = frames < 1 ? 1 : frames; }
    const std::vector<Start>& starts() const { return starts_; }

    void start(std::vector<float> monoSamples, int sampleRate, int argument) override;

private:
    eng::OnsetAnalysis next_;
    int latencyFrames_ = 1;
    std::vector<Start> starts_;
};

} // namespace platform
