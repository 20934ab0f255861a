/*
 * Turns each request into a routine started on the host itself, so callers need no component of
 * their own.
 */
#include "core/DelayedCallHost.h"

#include "core/DelayUtils.h"

#include <utility>

namespace tap {

void DelayedCallHost::PlayAfterTime(float time, std::function<void()> func) {
    startRoutine(DelayUtils::WaitAndInvoke(time, std::move(func)));
}

} // namespace tap
