#pragma once
#include "engine/AsyncOp.h"
#include "engine/AudioClip.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

// A clip being loaded in the background. Done on the game thread, in a queue phase,
// either with a clip or with the reason it failed; never both. Routines can co_await it.
class AudioLoad : public AsyncOp {
public:
    // `source` names what is loaded, for logs: a content path, a file, a buffer name.
    explicit AudioLoad(std::string source) : source_(std::move(source)) {}

    const std::string& source() const { return source_; }
    // Null until done, and null after a failure.
    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    bool succeeded() const { return isDone() && clip_ != nullptr; }
    bool failed() const { return isDone() && clip_ == nullptr; }
    // Why it failed; empty otherwise.
    const std::string& error() const { return error_; }

    // Runs `callback` on the game thread once done; at once when done already.
    void whenDone(std::function<void(const AudioLoad&)> callback);

    // Game thread. A null clip is a failure, with `error` as its reason.
    void complete(std::shared_ptr<const AudioClip> clip, std::string error);

private:
    std::string source_;
    std::shared_ptr<const AudioClip> clip_;
    std::string error_;
    std::vector<std::function<void(const AudioLoad&)>> callbacks_;
};

} // namespace eng
