#pragma once
#include <memory>
#include <optional>

namespace eng {

// Work that finishes in a later frame: resource loads, scene loads, requests.
// Routines can co_await a std::shared_ptr<AsyncOp>.
class AsyncOp {
public:
    virtual ~AsyncOp() = default;
    virtual bool isDone() const { return done_; }
    float progress() const { return done_ ? 1.0f : progress_; }

    void setProgress(float p) { progress_ = p < 0 ? 0 : (p > 1 ? 1 : p); }
    void finish() { done_ = true; }

private:
    bool done_ = false;
    float progress_ = 0;
};

// An operation with a result, present once it is done (empty result = failure).
template <typename T>
class AsyncResult : public AsyncOp {
public:
    const std::optional<T>& result() const { return result_; }
    void finish(std::optional<T> value) {
        result_ = std::move(value);
        AsyncOp::finish();
    }

private:
    std::optional<T> result_;
};

} // namespace eng
