#include "engine/Tweens.h"

#include "engine/Engine.h"
#include "engine/TweenPlayback.h"

#include <algorithm>

namespace eng {

Tweens::Tweens(const Time& time) : time_(time) {}

TweenHandle Tweens::play(Tween tween) {
    if (!tween.target.bound() || !tween.motion) {
        Log::error("A tween with no target or motion was not played");
        return {};
    }
    return start(std::make_shared<TweenPlayback>(std::move(tween)));
}

TweenHandle Tweens::play(Sequence sequence) { return start(std::make_shared<TweenPlayback>(std::move(sequence))); }

TweenHandle Tweens::start(std::shared_ptr<TweenPlayback> playback) {
    // Listed first, so a callback due at time 0 can already find and kill it.
    playing_.push_back(playback);
    playback->start();
    return TweenHandle(playback);
}

int Tweens::kill(const std::function<bool(const TweenPlayback&)>& match, bool complete) {
    std::vector<std::shared_ptr<TweenPlayback>> found;
    for (const auto& p : playing_)
        if (p->active() && match(*p)) found.push_back(p);
    for (const auto& p : found) p->kill(complete);
    return static_cast<int>(found.size());
}

int Tweens::killTarget(const Tracked& target, bool complete) {
    return kill([&](const TweenPlayback& p) { return p.involves(target); }, complete);
}

int Tweens::killId(const TweenId& id, bool complete) {
    return kill([&](const TweenPlayback& p) { return p.hasId(id); }, complete);
}

bool Tweens::isTweeningTarget(const Tracked& target) const {
    return std::any_of(playing_.begin(), playing_.end(),
                       [&](const auto& p) { return p->active() && p->involves(target); });
}

bool Tweens::isTweeningId(const TweenId& id) const {
    return std::any_of(playing_.begin(), playing_.end(), [&](const auto& p) { return p->active() && p->hasId(id); });
}

std::size_t Tweens::playingCount() const {
    return static_cast<std::size_t>(
        std::count_if(playing_.begin(), playing_.end(), [](const auto& p) { return p->active(); }));
}

void Tweens::advanceFrame() {
    // Callbacks may start tweens (appended, so they wait for the next frame) but the
    // list is only shortened here.
    const std::size_t count = playing_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const auto p = playing_[i];
        p->advance(time_.dt(), time_.unscaledDt());
    }
    std::erase_if(playing_, [](const auto& p) { return p->ended(); });
}

Tweens& tweens(Engine& engine) {
    if (Tweens* t = engine.services().get<Tweens>()) return *t;
    auto created = std::make_shared<Tweens>(engine.time());
    engine.services().set<Tweens>(created);
    // The engine drops its hook list before its services, so the Tweens cannot remove
    // this hook; holding them weakly, it does nothing once they are gone.
    engine.addPhaseHook(FramePhase::Tween, [weak = std::weak_ptr<Tweens>(created)] {
        if (auto t = weak.lock()) t->advanceFrame();
    });
    return *created;
}

} // namespace eng
