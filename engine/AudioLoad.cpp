/*
 * Stores the first result of a load, marks it finished, then runs the waiting callbacks in the
 * order they were added.
 */
#include "engine/AudioLoad.h"

#include "engine/Log.h"

#include <utility>

namespace eng {

void AudioLoad::whenDone(std::function<void(const AudioLoad&)> callback) {
    if (!callback) return;
    if (isDone())
        callback(*this);
    else
        callbacks_.push_back(std::move(callback));
}

void AudioLoad::complete(std::shared_ptr<const AudioClip> clip, std::string error) {
    if (isDone()) {
        Log::warning("Audio load {} completed twice; the first result stays", source_);
        return;
    }
    clip_ = std::move(clip);
    error_ = clip_ ? std::string() : (error.empty() ? std::string("unknown error") : std::move(error));
    finish();
    // The list is emptied before the loop, so callbacks cannot change what is iterated.
    for (auto& callback : std::exchange(callbacks_, {})) callback(*this);
}

} // namespace eng
