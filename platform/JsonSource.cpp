/*
 * Gets one JSON document from a URL or a local file and hands it to a callback. fetch picks the
 * route, and both routes end in parse, so bad text is logged alike and reaches the callback as
 * none.
 */
#include "platform/JsonSource.h"

#include "engine/DataFiles.h"
#include "engine/Log.h"
#include "platform/DeferredCalls.h"

namespace platform {

JsonSource::JsonSource(std::string what, std::filesystem::path dataFolder, std::string fileName, std::string url,
                       std::shared_ptr<eng::HttpTransport> transport)
    : what_(std::move(what)),
      dataFolder_(std::move(dataFolder)),
      fileName_(std::move(fileName)),
      url_(std::move(url)),
      transport_(std::move(transport)) {}

std::optional<eng::Json> JsonSource::parse(std::string_view text, std::string_view from) const {
    eng::Json json;
    std::string error;
    if (eng::parseJson(text, json, &error)) return json;
    eng::Log::warning("{}: {} is not valid JSON ({})", what_, from, error);
    return std::nullopt;
}

std::optional<eng::Json> JsonSource::readFile() const {
    if (dataFolder_.empty()) {
        eng::Log::info("{}: no data folder to read {} from", what_, fileName_);
        return std::nullopt;
    }
    auto text = eng::DataFiles(dataFolder_).readText(fileName_);
    if (!text) return std::nullopt;
    return parse(*text, fileName_);
}

// Both callbacks use this object when they run, so it must outlive the pending call.
void JsonSource::fetch(DeferredCalls& calls, std::function<void(std::optional<eng::Json>)> done) const {
    if (url_.empty() || !transport_) {
        // Posted rather than run here, so done is never called inside fetch on the file route
        // either.
        calls.post([this, done = std::move(done)] { done(readFile()); });
        return;
    }
    eng::HttpRequest request{.url = url_};
    // Taken now because the request is moved into send below, and the callback still needs a name
    // for its log lines.
    const std::string shownUrl = request.urlForLog();
    transport_->send(
        std::move(request),
        calls.guard<const eng::HttpResult&>([this, shownUrl, done = std::move(done)](const eng::HttpResult& r) {
            // A failed download does not fall back to the file.
            if (!r.ok()) {
                eng::Log::warning("{}: cannot fetch {}: {}", what_, shownUrl, r.error);
                done(std::nullopt);
                return;
            }
            done(parse(r.body, shownUrl));
        }));
}

} // namespace platform
