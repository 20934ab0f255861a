/*
 * Runs one onset analysis at a time, inline or on a worker, and hands the result to the callback
 * from beginAnalysis(). A new start first ends the previous worker.
 */
#include "platform/DesktopAudioAnalysis.h"

#include "engine/Engine.h"

namespace platform {

DesktopAudioAnalysis::DesktopAudioAnalysis(eng::Engine& engine)
    : AudioAnalysis(engine.queue()), analyseInline_(engine.config().headless) {}

void DesktopAudioAnalysis::start(std::vector<float> monoSamples, int sampleRate, int argument) {
    const float threshold = onsetThresholdFor(argument);
    if (worker_.joinable()) {
        // Asked to stop before the join, so the wait need not last for the whole analysis.
        worker_.request_stop();
        worker_.join();
    }
    Delivery deliver = beginAnalysis();
    if (analyseInline_) {
        deliver(eng::OnsetAnalysis::analyse(monoSamples, sampleRate, threshold));
        return;
    }
    worker_ = std::jthread([samples = std::move(monoSamples), sampleRate, threshold,
                            deliver = std::move(deliver)](std::stop_token stop) {
        auto result = eng::OnsetAnalysis::analyse(samples, sampleRate, threshold, stop);
        // A stopped run's result is dropped, as a newer start may have replaced it.
        if (!stop.stop_requested()) deliver(std::move(result));
    });
}

} // namespace platform
