#pragma once
#include "platform/AudioAnalysis.h"

#include <thread>

namespace eng {
class Engine;
}

namespace platform {

// Runs the aubio analysis on a worker thread. In a headless engine it runs inside
// start() instead, so a run is the same every time; the result still arrives at the
// next queue phase. A new start or the destructor stops a running analysis and waits
// for its thread.
class DesktopAudioAnalysis : public AudioAnalysis {
public:
    explicit DesktopAudioAnalysis(eng::Engine& engine);

    void start(std::vector<float> monoSamples, int sampleRate, int argument) override;

private:
    bool analyseInline_;
    // Last, so it is stopped and joined before anything it uses goes away.
    std::jthread worker_;
};

} // namespace platform
