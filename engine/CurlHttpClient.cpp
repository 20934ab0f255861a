/*
 * Runs HTTP requests on libcurl's multi interface without a thread of its own. send() validates
 * and configures a transfer and queues it, and each update() drives curl, collects finished
 * transfers, reports progress and then runs completions. Curl's callbacks only record data in the
 * transfer; caller code runs later, from update(). A request that cannot start gets a failed
 * result and takes the same delivery route as the others. The updates_ counter makes each request
 * wait for an update() that begins after it was sent.
 */
#include "engine/CurlHttpClient.h"

#include "engine/Log.h"
#include "engine/TextFormat.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>
#include <new>
#include <optional>
#include <string_view>

namespace eng {

// Everything one request needs until delivery. Curl keeps raw pointers into this object (private
// data, callback data, error buffer, request body), so it must not move in memory; the client
// holds it by unique_ptr and copying is deleted.
struct CurlHttpClient::Transfer {
    HttpRequest request;
    HttpDone done;
    std::shared_ptr<HttpOp> op = std::make_shared<HttpOp>();
    // The value of updates_ when the request was sent.
    std::uint64_t sentAt = 0;

    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    bool inMulti = false;
    char errorText[CURL_ERROR_SIZE] = {};
    std::string body;
    // The body went over the request's maxBodyBytes and the transfer was cut.
    bool tooLarge = false;

    // Written by curl's progress callback during a pump, reported after it.
    curl_off_t received = 0;
    // Curl reports 0 while the length is unknown.
    curl_off_t total = 0;
    // The last pair passed on, kept so that unchanged numbers are not reported again.
    curl_off_t reportedReceived = 0;
    curl_off_t reportedTotal = 0;

    // Empty while curl works on the transfer; once set, the transfer is ready for delivery.
    std::optional<HttpResult> result;

    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() {
        // The handle goes first because it still refers to the header list.
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }
};

namespace {

using Kind = HttpResult::Kind;

bool isTokenChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

bool isToken(std::string_view s) { return !s.empty() && std::all_of(s.begin(), s.end(), isTokenChar); }

bool isUrlChar(char c) {
    auto b = static_cast<unsigned char>(c);
    // Compared as unsigned, so bytes of 0x80 and above pass; as a signed char they would be
    // negative and fail the first test.
    return b > 0x20 && b != 0x7F;
}

bool isExpectHeader(std::string_view name) { return text::toLower(name) == "expect"; }

// Empty when the request can be handed to curl; else what is wrong with it.
std::string problemWith(const HttpRequest& request) {
    if (!isToken(request.method)) return "the method is not a valid HTTP method";
    if (request.url.empty() || !std::all_of(request.url.begin(), request.url.end(), isUrlChar))
        return "the address is empty or has spaces or control characters";
    for (const auto& [name, value] : request.headers) {
        if (!isToken(name)) return "a header name is not valid";
        // The explicit length 3 keeps the NUL in the search set; a plain literal would end before
        // it. A line break let through would start a new header line.
        if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos)
            return "a header value has a line break or NUL";
    }
    return {};
}

long toMillis(double seconds, double fallback) {
    // Written as a negated test so that NaN takes the fallback too.
    if (!(seconds > 0) || !std::isfinite(seconds)) seconds = fallback;
    // Rounding up keeps a tiny timeout from becoming 0, which curl does not treat as an immediate
    // timeout: 0.0004 s gives 1 ms. The upper bound keeps the value within int range.
    return static_cast<long>(std::min(std::ceil(seconds * 1000), double(std::numeric_limits<int>::max())));
}

// Errors that mean an answer came but its body could not be taken in.
bool isDataError(CURLcode code) {
    return code == CURLE_WRITE_ERROR || code == CURLE_BAD_CONTENT_ENCODING || code == CURLE_OUT_OF_MEMORY ||
           code == CURLE_FILESIZE_EXCEEDED;
}

std::size_t onCurlBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<CurlHttpClient::Transfer*>(user);
    // The announced length is checked by curl; this catches replies that announce none.
    const std::size_t cap = transfer->request.maxBodyBytes;
    // The subtraction cannot wrap, because at most cap is taken from cap. With a cap of 100 and 90
    // bytes stored, 10 remain, so a chunk of 20 cuts the transfer. A cap of 0 means no limit.
    if (cap > 0 && size * count > cap - std::min(cap, transfer->body.size())) {
        transfer->tooLarge = true;
        return CURL_WRITEFUNC_ERROR;
    }
    // An exception must not travel through curl's C frames, so running out of memory becomes a
    // write error, which resultOf reports as a data error.
    try {
        transfer->body.append(data, size * count);
    } catch (const std::bad_alloc&) {
        return CURL_WRITEFUNC_ERROR;
    }
    return size * count;
}

int onCurlProgress(void* user, curl_off_t downloadTotal, curl_off_t downloaded, curl_off_t, curl_off_t) {
    auto* transfer = static_cast<CurlHttpClient::Transfer*>(user);
    transfer->received = downloaded;
    transfer->total = downloadTotal;
    // Any other value would make curl abort the transfer.
    return 0;
}

// curl's own messages may name the host or the whole address; a secret request gets the
// generic text for the error code instead.
std::string errorTextOf(const CurlHttpClient::Transfer& transfer, CURLcode code) {
    if (transfer.request.secret || transfer.errorText[0] == '\0') return curl_easy_strerror(code);
    return transfer.errorText;
}

HttpResult resultOf(CurlHttpClient::Transfer& transfer, CURLcode code) {
    // Stays 0 when no response arrived; a failure after the headers still carries the server's
    // status.
    long status = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    if (code == CURLE_OK) return HttpResult::fromStatus(status, std::move(transfer.body));
    // Tested before the general failure, since a body cut by onCurlBody otherwise looks like an
    // ordinary write error.
    if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
        return HttpResult::tooLarge(status, transfer.request.maxBodyBytes);
    HttpResult r = HttpResult::failure(isDataError(code) ? Kind::DataError : Kind::ConnectionError,
                                       errorTextOf(transfer, code));
    r.status = status;
    return r;
}

// Empty on success; else why the transfer could not be set up.
std::string configure(CurlHttpClient::Transfer& t) {
    t.easy = curl_easy_init();
    if (!t.easy) return "out of memory";
    CURL* e = t.easy;
    const HttpRequest& r = t.request;
    const HttpRequest defaults;

    // Lets collectFinished get from a curl handle back to its transfer.
    curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
    curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps curl from using signals for timeouts, which does not mix with other threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, toMillis(r.connectTimeoutSeconds, defaults.connectTimeoutSeconds));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, toMillis(r.totalTimeoutSeconds, defaults.totalTimeoutSeconds));
    // Refuses an announced length over the cap before any of the body arrives.
    if (r.maxBodyBytes > 0)
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE,
                         static_cast<curl_off_t>(std::min<std::uintmax_t>(
                             r.maxBodyBytes, std::numeric_limits<curl_off_t>::max())));
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(e, CURLOPT_USERAGENT, "Tapline");
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorText);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onCurlBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, onCurlProgress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, &t);

    auto addHeader = [&t](const std::string& line) {
        // On failure curl returns null and leaves the old list intact, so t.headers is replaced
        // only on success and keeps owning what was added.
        curl_slist* grown = curl_slist_append(t.headers, line.c_str());
        if (grown) t.headers = grown;
        return grown != nullptr;
    };
    bool expectGiven = false;
    for (const auto& [name, value] : r.headers) {
        expectGiven = expectGiven || isExpectHeader(name);
        // "Name;" is curl's way to send a header with an empty value.
        if (!addHeader(value.empty() ? name + ";" : name + ": " + value)) return "out of memory";
    }
    // Without this curl waits for a "100 Continue" before sending a large body.
    if (!expectGiven && !addHeader("Expect:")) return "out of memory";
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);

    // A POST counts as having a body even when it is empty, so it is sent with length 0.
    const bool withBody = r.method == "POST" || !r.body.empty();
    if (withBody) {
        // The explicit size lets the body contain NUL bytes. Curl does not copy the data given to
        // POSTFIELDS, so request.body must stay unchanged until the transfer ends.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.data());
    }
    // HEAD needs NOBODY, or curl would wait for a body that never comes. CUSTOMREQUEST replaces
    // only the method word: PUT with a body runs as a POST named PUT, DELETE without one as a GET
    // named DELETE.
    if (r.method == "HEAD")
        curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
    else if (r.method != (withBody ? "POST" : "GET"))
        curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, r.method.c_str());
    return {};
}

} // namespace

CurlHttpClient::CurlHttpClient(std::chrono::milliseconds waitWhilePending) : waitWhilePending_(waitWhilePending) {
    // Global initialisation belongs to the process, so it runs once however many clients are made.
    static std::once_flag globalInit;
    std::call_once(globalInit, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) Log::error("libcurl could not be initialised");
    });
    multi_ = curl_multi_init();
    if (!multi_) Log::error("libcurl could not create a transfer set; every request will fail");
}

// Handles leave the multi set before they are freed, and the set is freed last. Requests still
// open are dropped without calling their done callback.
CurlHttpClient::~CurlHttpClient() {
    for (auto& t : transfers_)
        if (t->inMulti) curl_multi_remove_handle(multi_, t->easy);
    transfers_.clear();
    if (multi_) curl_multi_cleanup(multi_);
}

std::shared_ptr<HttpOp> CurlHttpClient::send(HttpRequest request, HttpDone done) {
    auto transfer = std::make_unique<Transfer>();
    transfer->request = std::move(request);
    transfer->done = std::move(done);
    transfer->sentAt = updates_;
    start(*transfer);
    // Copied before the transfer is moved into the list, which leaves the local pointer null.
    auto op = transfer->op;
    transfers_.push_back(std::move(transfer));
    return op;
}

// Failure only stores a result, so the caller hears of it from a later update(), not inside
// send(). inCurl_ counts just the transfers that were added to the multi set.
void CurlHttpClient::start(Transfer& t) {
    std::string problem = multi_ ? problemWith(t.request) : "the HTTP client is not available";
    if (problem.empty()) problem = configure(t);
    if (problem.empty() && curl_multi_add_handle(multi_, t.easy) != CURLM_OK) problem = "libcurl refused it";
    if (!problem.empty()) {
        t.result = HttpResult::failure(Kind::ConnectionError, "the request could not be sent: " + problem);
        return;
    }
    t.inMulti = true;
    ++inCurl_;
}

void CurlHttpClient::update() {
    // Counting first separates old requests from new ones. If updates_ is 7, a request sent now is
    // stamped 7 and qualifies once this makes it 8; one sent by a callback during that update is
    // stamped 8 and waits for 9.
    ++updates_;
    pump();
    collectFinished();
    // Runs before delivery so the final byte counts are reported ahead of the completion.
    reportProgress();
    deliverFinished();
}

void CurlHttpClient::pump() {
    if (inCurl_ == 0) return;
    int running = 0;
    curl_multi_perform(multi_, &running);
    if (running > 0 && waitWhilePending_.count() > 0) {
        // Sleeps until there is activity or the wait is over, then the second perform handles what
        // arrived in the same update. A wait of 0 never blocks here.
        curl_multi_poll(multi_, nullptr, 0, static_cast<int>(waitWhilePending_.count()), nullptr);
        curl_multi_perform(multi_, &running);
    }
}

void CurlHttpClient::collectFinished() {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        CURL* easy = message->easy_handle;
        // Copied out because the message is no longer valid once its handle is removed from the
        // set.
        const CURLcode code = message->data.result;
        char* owner = nullptr;
        curl_easy_getinfo(easy, CURLINFO_PRIVATE, &owner);
        auto* t = reinterpret_cast<Transfer*>(owner);
        curl_multi_remove_handle(multi_, easy);
        t->inMulti = false;
        --inCurl_;
        t->result = resultOf(*t, code);
    }
}

void CurlHttpClient::reportProgress() {
    // By index: a progress callback may send, which grows the list.
    for (std::size_t i = 0, n = transfers_.size(); i < n; ++i) {
        // Refers to the transfer itself, not the list slot, so it stays valid if a callback's
        // send() reallocates the list.
        Transfer& t = *transfers_[i];
        if (t.sentAt >= updates_ || (t.received == t.reportedReceived && t.total == t.reportedTotal)) continue;
        t.reportedReceived = t.received;
        t.reportedTotal = t.total;
        reportHttpProgress(*t.op, t.request, static_cast<std::size_t>(std::max<curl_off_t>(t.received, 0)),
                           static_cast<std::size_t>(std::max<curl_off_t>(t.total, 0)));
    }
}

void CurlHttpClient::deliverFinished() {
    std::vector<std::unique_ptr<Transfer>> ready;
    // Moving the finished transfers out leaves null slots, which the erase below removes. ready
    // then owns them until every callback has returned.
    for (auto& t : transfers_)
        if (t->result && t->sentAt < updates_) ready.push_back(std::move(t));
    std::erase(transfers_, nullptr);
    // Completions may send again; the list is settled before any of them runs.
    for (auto& t : ready) {
        // The failure is logged before the result is moved away to the completion.
        HttpResult& result = *t->result;
        if (!result.ok())
            Log::info("HTTP {} {} failed: {}", text::escapeControlBytes(t->request.method), t->request.urlForLog(),
                      result.error);
        completeHttpOp(*t->op, std::move(result), t->done);
    }
}

} // namespace eng
