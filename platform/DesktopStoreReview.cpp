/*
 * Answers a review request with a log line and nothing else.
 */
#include "platform/DesktopStoreReview.h"

#include "engine/Log.h"

namespace platform {

void DesktopStoreReview::requestReview() { eng::Log::info("Store review prompt requested (no store on the desktop)"); }

} // namespace platform
