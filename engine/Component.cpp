/*
 * Forwards a component's requests to the engine's lifecycle and routine services, which are
 * reached through its owning object.
 */
#include "engine/Component.h"

#include "engine/Engine.h"
#include "engine/Log.h"

namespace eng {

Component::~Component() = default;

Engine& Component::engine() const { return object_->engine(); }

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Before the component has an object only the flag is stored, since engine() needs object_.
    if (object_) engine().lifecycle().componentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !tornDown_ && object_->activeInHierarchy();
}

RoutineHandle Component::startRoutine(Routine routine) {
    if (tornDown_ || !object_->activeInHierarchy()) {
        Log::warning("Routine not started: object {} is inactive", object_->path());
        return {};
    }
    return engine().routines().start(*this, std::move(routine));
}

void Component::stopRoutine(const RoutineHandle& handle) { engine().routines().stop(handle); }

void Component::stopAllRoutines() {
    // The loop walks a local list, so changes to routines_ during the stops cannot invalidate its
    // iterators. Expired entries are skipped.
    auto owned = std::move(routines_);
    routines_.clear();
    for (auto& w : owned)
        if (auto s = w.lock()) engine().routines().stop(*s);
}

} // namespace eng
