#pragma once
#include "engine/OnsetAnalysis.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace eng {
class GameThreadQueue;
}

namespace platform {

// Onset and beat analysis of a clip for the custom-audio mode: start it, wait for
// isDone(), then query. The result arrives through the game-thread queue, never inside
// start(); until then every query reads an empty analysis. Set in engine.services() as
// AudioAnalysis; must not outlive the engine whose queue it was given.
class AudioAnalysis {
public:
    virtual ~AudioAnalysis() = default;
    AudioAnalysis(const AudioAnalysis&) = delete;
    AudioAnalysis& operator=(const AudioAnalysis&) = delete;

    // Analyses mono PCM at `sampleRate` Hz with the game's analysis argument (see
    // onsetThresholdFor). A start replaces the analysis before it, finished or not.
    virtual void start(std::vector<float> monoSamples, int sampleRate, int argument) = 0;

    bool isDone() const { return state_->done; }
    const eng::OnsetAnalysis& result() const { return state_->result; }
    std::size_t onsetCount() const { return result().onsetCount(); }
    // Half-open, [from, to): consecutive ranges hand out each onset or beat once.
    std::vector<eng::Onset> onsetsIn(double from, double to) const { return result().onsetsIn(from, to); }
    std::vector<eng::Beat> beatsIn(double from, double to) const { return result().beatsIn(from, to); }
    // The tempo the music clock takes; 0 when no beat was found.
    float firstBeatBpm() const;

    // The game's analysis argument is the onset threshold in tenths: it passes 5, a
    // threshold of 0.5. Arguments below 1 count as 1, since a threshold near 0 would turn
    // every ripple into an onset.
    static float onsetThresholdFor(int argument);

protected:
    explicit AudioAnalysis(eng::GameThreadQueue& queue);

    using Delivery = std::function<void(eng::OnsetAnalysis)>;
    // Drops the current result, and any result of an earlier start still on its way.
    // The returned delivery may be called from any thread: it posts the result, which
    // becomes current at the next queue drain unless another start came first.
    Delivery beginAnalysis();
    eng::GameThreadQueue& queue() { return queue_; }

private:
    struct State {
        std::uint64_t generation = 0;
        bool done = false;
        eng::OnsetAnalysis result;
    };

    eng::GameThreadQueue& queue_;
    // Shared so a delivery still queued after this object is gone finds nothing to fill.
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

} // namespace platform
