#include "platform/FakeAudioAnalysis.h"

#include "engine/Engine.h"

namespace platform {
namespace {

// Each drain runs only what was posted before it, so reposting waits one more phase.
void postAfter(eng::GameThreadQueue& queue, int drains, std::function<void()> fn) {
    if (drains <= 0) {
        fn();
        return;
    }
    queue.post([&queue, drains, fn = std::move(fn)]() mutable { postAfter(queue, drains - 1, std::move(fn)); });
}

} // namespace

FakeAudioAnalysis::FakeAudioAnalysis(eng::Engine& engine) : AudioAnalysis(engine.queue()) {}

void FakeAudioAnalysis::start(std::vector<float> monoSamples, int sampleRate, int argument) {
    starts_.push_back({monoSamples.size(), sampleRate, argument});
    // The delivery's own post is the last of the phases.
    postAfter(queue(), latencyFrames_ - 1, [deliver = beginAnalysis(), result = next_] { deliver(result); });
}

} // namespace platform
