/*
 * Holds at most one pending scene change, direct or asynchronous, and carries it out in update on
 * a later frame than the request. A new request for a known scene discards the pending one, while
 * an unknown name leaves it in place.
 */
#include "engine/Scenes.h"

#include "engine/Engine.h"
#include "engine/Log.h"

namespace eng {

void Scenes::add(std::string name, Builder build) { builders_[std::move(name)] = std::move(build); }

bool Scenes::has(std::string_view name) const { return builders_.find(name) != builders_.end(); }

bool Scenes::load(std::string_view name) {
    if (!has(name)) {
        Log::error("Scene not found: {}", name);
        return false;
    }
    discardPending();
    pendingDirect_ = std::string(name);
    directRequestFrame_ = engine_.time().frameCount();
    return true;
}

std::shared_ptr<SceneLoadOp> Scenes::loadAsync(std::string_view name, bool allowActivation) {
    auto op = std::make_shared<SceneLoadOp>(std::string(name));
    op->allowed_ = allowActivation;
    if (!has(name)) {
        Log::error("Scene not found: {}", name);
        op->failed_ = true;
        op->finish();
        return op;
    }
    discardPending();
    op->framesLeft_ = loadFrames_;
    asyncRequestFrame_ = engine_.time().frameCount();
    pendingAsync_ = op;
    return op;
}

void Scenes::discardPending() {
    pendingDirect_.clear();
    if (!pendingAsync_) return;
    Log::info("Scene load discarded: {}", pendingAsync_->scene());
    pendingAsync_->discarded_ = true;
    pendingAsync_->failed_ = true;
    pendingAsync_->finish();
    pendingAsync_.reset();
}

void Scenes::update(std::uint64_t frame) {
    if (!pendingDirect_.empty() && directRequestFrame_ < frame) {
        const std::string name = std::move(pendingDirect_);
        // Emptied before the switch, so a load requested while the scene is being replaced stays
        // pending for a later frame.
        pendingDirect_.clear();
        activeName_ = name;
        engine_.replaceActiveScene(name);
        return;
    }
    if (!pendingAsync_ || asyncRequestFrame_ >= frame) return;
    SceneLoadOp& op = *pendingAsync_;
    if (op.framesLeft_ > 0) --op.framesLeft_;
    // With loadFrames_ = 3 the updates leave 2, 1 and 0 frames, giving progress 0.3, 0.6 and 0.9.
    // It then stays at 0.9 until activation is allowed.
    const float prepared = loadFrames_ > 0 ? 1.0f - float(op.framesLeft_) / float(loadFrames_) : 1.0f;
    op.setProgress(0.9f * prepared);
    if (op.framesLeft_ > 0 || !op.allowed_) return;
    // Taken out of the pending slot first, so a load requested during the switch cannot discard
    // this operation, which finishes only after the switch.
    auto done = std::move(pendingAsync_);
    pendingAsync_.reset();
    activeName_ = done->scene();
    engine_.replaceActiveScene(done->scene());
    done->finish();
}

} // namespace eng
