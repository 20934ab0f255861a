/*
 * Tracks which start is current by a generation number and brings its result to the game thread
 * through the queue.
 */
#include "platform/AudioAnalysis.h"

#include "engine/GameThreadQueue.h"
#include "engine/Log.h"

#include <algorithm>

namespace platform {

AudioAnalysis::AudioAnalysis(eng::GameThreadQueue& queue) : queue_(queue) {}

float AudioAnalysis::firstBeatBpm() const {
    const auto& beats = result().beats();
    return beats.empty() ? 0.0f : beats.front().bpm;
}

float AudioAnalysis::onsetThresholdFor(int argument) {
    if (argument < 1) {
        eng::Log::warning("Audio analysis: argument {} is below 1 and counts as 1", argument);
        argument = 1;
    }
    return static_cast<float>(argument) / 10.0f;
}

AudioAnalysis::Delivery AudioAnalysis::beginAnalysis() {
    State& state = *state_;
    ++state.generation;
    state.done = false;
    state.result = {};
    // The delivery keeps its own generation and only a weak hold on the state. After a second
    // start, a delivery carrying 1 finds 2 and is dropped; once the object is gone, lock() yields
    // null.
    return [queue = &queue_, weak = std::weak_ptr<State>(state_), generation = state.generation](
               eng::OnsetAnalysis result) {
        queue->post([weak, generation, result = std::move(result)]() mutable {
            const auto state = weak.lock();
            if (!state || state->generation != generation) return;
            state->result = std::move(result);
            state->done = true;
        });
    };
}

} // namespace platform
