#pragma once
#include "platform/StoreReview.h"

namespace platform {

// No store on the desktop: the request is only logged.
class DesktopStoreReview : public StoreReview {
public:
    void requestReview() override;
};

} // namespace platform
