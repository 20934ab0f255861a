/*
 * Counts review requests, so that a test can check how many were made.
 */
#pragma once
#include "platform/StoreReview.h"

namespace platform {

class FakeStoreReview : public StoreReview {
public:
    void requestReview() override { ++requests_; }
    int requests() const { return requests_; }

private:
    int requests_ = 0;
};

} // namespace platform
