/*
 * Builds HTTP results and passes them, and download progress, to the callers' callbacks. The op is
 * updated before its callback runs, and a callback that throws ends in the log instead of in the
 * code driving the transfer.
 */
#include "engine/HttpTypes.h"

#include "engine/Log.h"
#include "engine/TextFormat.h"

#include <exception>

namespace eng {
namespace {

template <typename F>
void runGuarded(std::string_view what, F&& callback) {
    try {
        callback();
    } catch (const std::exception& e) {
        Log::error("HTTP {} callback failed: {}", what, e.what());
    } catch (...) {
        Log::error("HTTP {} callback failed with an unknown exception", what);
    }
}

} // namespace

std::string HttpRequest::urlForLog() const {
    if (secret) return "(secret address)";
    return url.empty() ? "(no address)" : text::escapeControlBytes(url);
}

HttpResult HttpResult::fromStatus(long status, std::string body) {
    HttpResult r;
    r.status = status;
    r.body = std::move(body);
    // An error status keeps its body, so a caller can still read what a 404 page said.
    if (status >= 400) {
        r.kind = Kind::HttpError;
        r.error = fmt::format("HTTP status {}", status);
    } else {
        r.kind = Kind::Ok;
    }
    return r;
}

HttpResult HttpResult::failure(Kind kind, std::string error) {
    HttpResult r;
    r.kind = kind;
    r.error = std::move(error);
    return r;
}

HttpResult HttpResult::tooLarge(long status, std::size_t maxBodyBytes) {
    HttpResult r =
        failure(Kind::DataError, fmt::format("the reply is larger than the limit of {} bytes", maxBodyBytes));
    // failure() leaves the status at 0; setting it shows that a server did answer.
    r.status = status;
    return r;
}

void completeHttpOp(HttpOp& op, HttpResult result, const HttpDone& done) {
    op.finish(std::move(result));
    // The result was moved into the op, so the callback must read it from there, after finish().
    if (done) runGuarded("completion", [&] { done(*op.result()); });
}

void reportHttpProgress(HttpOp& op, const HttpRequest& request, std::size_t received, std::size_t total) {
    // With an unknown total the op's progress stays as it was; 50 of 200 bytes sets it to 0.25.
    if (total > 0) op.setProgress(static_cast<float>(static_cast<double>(received) / static_cast<double>(total)));
    if (request.onProgress) runGuarded("progress", [&] { request.onProgress(received, total); });
}

} // namespace eng
