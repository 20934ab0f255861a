#pragma once
#include "engine/HttpTypes.h"

#include <curl/curl.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

namespace eng {

// The game's HTTP client: libcurl's multi interface pumped once per frame, with no
// worker threads, so progress and completions run on the game thread inside update():
// never inside send(), at the earliest in the first update() begun after it. Only http
// and https are spoken (on redirects too), with TLS verification on. Failures are logged
// at info level; a secret-bearing request's address never is.
class CurlHttpClient : public HttpTransport {
public:
    // While transfers are pending, update() waits up to `waitWhilePending` for sockets,
    // so a loopback reply arrives within a few frames even when frames are microseconds long.
    explicit CurlHttpClient(std::chrono::milliseconds waitWhilePending = std::chrono::milliseconds(1));
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    // A request that cannot be built (bad method, URL or header) fails as a connection
    // error, delivered like any other completion.
    std::shared_ptr<HttpOp> send(HttpRequest request, HttpDone done = {}) override;
    void update() override;
    std::size_t pending() const override { return transfers_.size(); }

    // One request from send() to its completion; defined in the source file.
    struct Transfer;

private:
    void start(Transfer& transfer);
    void pump();
    void collectFinished();
    void reportProgress();
    void deliverFinished();

    CURLM* multi_ = nullptr;
    std::vector<std::unique_ptr<Transfer>> transfers_;
    std::chrono::milliseconds waitWhilePending_;
    // update() calls begun; a transfer is delivered only by an update() begun after its send.
    std::uint64_t updates_ = 0;
    // Transfers handed to curl and not yet finished.
    int inCurl_ = 0;
};

} // namespace eng
