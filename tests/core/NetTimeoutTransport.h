#pragma once
#include "engine/CurlHttpClient.h"
#include "engine/HttpTypes.h"

#include <optional>

namespace test {

// The real client, with a test's own total timeout laid over every request when one is set,
// so a timeout over loopback takes a fraction of a second.
class TimeoutTransport : public eng::HttpTransport {
public:
    std::optional<double> totalTimeoutSeconds;

    std::shared_ptr<eng::HttpOp> send(eng::HttpRequest request, eng::HttpDone done) override {
        if (totalTimeoutSeconds) request.totalTimeoutSeconds = *totalTimeoutSeconds;
        return client_.send(std::move(request), std::move(done));
    }
    void update() override { client_.update(); }
    std::size_t pending() const override { return client_.pending(); }

private:
    eng::CurlHttpClient client_;
};

} // namespace test
