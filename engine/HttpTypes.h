#pragma once
#include "engine/AsyncOp.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace eng {

// Every field has an initializer, so a request can name just the fields it sets:
// send({.url = u, .secret = true}).
struct HttpRequest {
    std::string method = "GET";
    std::string url{};
    std::vector<std::pair<std::string, std::string>> headers{};
    std::string body{};  // sent on GET too when not empty
    // Wall-clock limits; a value that is not a positive number falls back to these defaults.
    double connectTimeoutSeconds = 10;
    double totalTimeoutSeconds = 30;
    // Largest reply body taken in; a longer one fails as a DataError. 0 = no cap.
    std::size_t maxBodyBytes = 0;
    // The URL carries a secret: it is never logged and error texts are redacted.
    bool secret = false;
    // Bytes received so far and the expected total (0 when unknown); game thread.
    std::function<void(std::size_t received, std::size_t total)> onProgress{};

    // The URL as log lines may show it: hidden when secret, control bytes escaped.
    std::string urlForLog() const;
};

// What came back. Each caller decides what counts as failure: some treat an
// error status as a reply, others as an error.
struct HttpResult {
    // ConnectionError: no answer at all (refused, unreachable, timed out, cut off, or a
    // request that could not be sent). HttpError: an answer with status >= 400. DataError:
    // an answer whose body could not be taken in (undecodable, out of memory).
    enum class Kind { Ok, ConnectionError, HttpError, DataError };
    Kind kind = Kind::ConnectionError;
    long status = 0;
    std::string body;
    std::string error;
    bool ok() const { return kind == Kind::Ok; }

    // A complete answer: Ok, or HttpError from status 400 up.
    static HttpResult fromStatus(long status, std::string body);
    static HttpResult failure(Kind kind, std::string error);
    // The DataError of a reply whose body went over the request's maxBodyBytes.
    static HttpResult tooLarge(long status, std::size_t maxBodyBytes);
};

// A request in flight that routines can co_await; result() is set once done.
class HttpOp : public AsyncResult<HttpResult> {
public:
    float downloadProgress() const { return progress(); }
};

using HttpDone = std::function<void(const HttpResult&)>;

// Finishes the op with the result, then runs the completion. A completion that throws is
// logged and does not reach the frame loop.
void completeHttpOp(HttpOp& op, HttpResult result, const HttpDone& done);
// Moves the op's progress and tells the request's progress callback, guarded the same way.
void reportHttpProgress(HttpOp& op, const HttpRequest& request, std::size_t received, std::size_t total);

// Where requests go: libcurl in the game, a scripted fake in tests. Completions
// always run on the game thread, in a later frame than the send.
class HttpTransport {
public:
    virtual ~HttpTransport() = default;
    virtual std::shared_ptr<HttpOp> send(HttpRequest request, HttpDone done = {}) = 0;
    // Frame pump: moves transfers along and delivers completions.
    virtual void update() = 0;
    // Requests sent whose completion has not run yet.
    virtual std::size_t pending() const = 0;
};

} // namespace eng
