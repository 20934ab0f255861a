#pragma once
#include "platform/AppQuit.h"

namespace platform {

// Records the request and leaves the engine running, so a test can look at what follows.
class FakeAppQuit : public AppQuit {
public:
    void quit() override { ++requests_; }
    int requests() const { return requests_; }

private:
    int requests_ = 0;
};

} // namespace platform
