/*
 * Small wrappers for optional and delayed callbacks; the timed one forwards to DelayUtils, which
 * comes back here for the empty check.
 */
#include "core/CommonUtils.h"

#include "core/DelayUtils.h"

#include <utility>

namespace tap {

void CommonUtils::InvokeIfNotNull(const std::function<void()>& action) {
    if (action) action();
}

eng::Routine CommonUtils::WaitSecondsThenInvoke(float time, std::function<void()> action) {
    return DelayUtils::WaitAndInvoke(time, std::move(action));
}

// The action is taken by value so that the suspended routine owns it across the frame.
eng::Routine CommonUtils::WaitFrameThenInvoke(std::function<void()> action) {
    co_await eng::nextFrame();
    InvokeIfNotNull(action);
}

} // namespace tap
