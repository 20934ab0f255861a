/*
 * Locks the weak playback for each call, which keeps it alive while callbacks run; once it has
 * expired, kill does nothing.
 */
#include "engine/TweenHandle.h"

#include "engine/TweenPlayback.h"

namespace eng {

bool TweenHandle::playing() const {
    auto p = playback_.lock();
    return p && p->active();
}

void TweenHandle::kill(bool complete) const {
    if (auto p = playback_.lock()) p->kill(complete);
}

} // namespace eng
