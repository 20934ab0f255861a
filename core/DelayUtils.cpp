/*
 * Waits, then calls; func is held by value because the routine outlives the call that made it.
 */
#include "core/DelayUtils.h"

#include "core/CommonUtils.h"

namespace tap {

eng::Routine DelayUtils::WaitAndInvoke(float time, std::function<void()> func) {
    co_await eng::seconds(time);
    CommonUtils::InvokeIfNotNull(func);
}

} // namespace tap
