#pragma once

namespace platform {

// The store's review prompt.
class StoreReview {
public:
    virtual ~StoreReview() = default;
    // Asks the store to show its prompt now; the store may decide not to.
    virtual void requestReview() = 0;
};

} // namespace platform
