/*
 * Builds the function that downloads a pack over HTTP and saves it at the destination its caller
 * names. The address is checked once, when the fetcher is built, and an unusable one gives a
 * fetcher that answers NotFound to each call. A downloaded body has to look like a zip before it
 * is written, and done receives one PackError for the outcome. Both kinds of fetcher keep a
 * reference to the engine, which must outlive them.
 */
#include "platform/HttpPackFetcher.h"

#include "engine/AtomicFile.h"
#include "engine/Engine.h"
#include "engine/Http.h"
#include "engine/Log.h"

namespace platform {
namespace {

bool isWebAddress(std::string_view url) { return url.starts_with("https://") || url.starts_with("http://"); }

// A page from a captive portal or a proxy is not kept as a pack: it would fail every later mount.
bool looksLikeZip(std::string_view bytes) {
    // The first signature opens an archive with entries, the second an empty one.
    return bytes.starts_with(std::string_view("PK\x03\x04", 4)) || bytes.starts_with(std::string_view("PK\x05\x06", 4));
}

} // namespace

PackFetcher httpPackFetcher(eng::Engine& engine, std::string baseUrl) {
    while (!baseUrl.empty() && baseUrl.back() == '/') baseUrl.pop_back();
    if (!isWebAddress(baseUrl)) {
        eng::Log::warning("Pack downloads are off: the pack server address is not http or https");
        // Answered from the queue: a fetcher never answers inside the call.
        return [&engine](const std::string&, const std::filesystem::path&, std::function<void(float)>,
                         std::function<void(PackError)> done) {
            engine.queue().post([done = std::move(done)] { done(PackError::NotFound); });
        };
    }
    return [&engine, baseUrl](const std::string& name, const std::filesystem::path& destination,
                              std::function<void(float)> progress, std::function<void(PackError)> done) {
        eng::HttpRequest request;
        // Trailing slashes are already gone, so a base ending in "/packs//" and the name "week1"
        // give "/packs/week1.zip".
        request.url = baseUrl + "/" + name + ".zip";
        // Packs are large: allow a long transfer, keep the connect timeout.
        request.totalTimeoutSeconds = 600;
        request.onProgress = [progress](std::size_t received, std::size_t total) {
            // A total of zero gives no fraction to report, and the check also avoids dividing by
            // it.
            if (total > 0) progress(static_cast<float>(received) / static_cast<float>(total));
        };
        eng::http(engine).send(std::move(request), [name, destination, done](const eng::HttpResult& result) {
            // Tested before the general failure below, which would otherwise report an absent pack
            // as NetworkError.
            if (result.kind == eng::HttpResult::Kind::HttpError && result.status == 404) {
                done(PackError::NotFound);
                return;
            }
            if (!result.ok()) {
                eng::Log::warning("Asset pack {} download failed: {}", name, result.error);
                done(PackError::NetworkError);
                return;
            }
            if (!looksLikeZip(result.body)) {
                eng::Log::error("Asset pack {} download is not a zip archive", name);
                done(PackError::BadPack);
                return;
            }
            std::string problem;
            if (!eng::replaceFileAtomically(destination, result.body, problem)) {
                eng::Log::error("Asset pack {} could not be saved: {}", name, problem);
                done(PackError::BadPack);
                return;
            }
            // Reached only after the file has been saved, so the caller can open the destination
            // from here on.
            done(PackError::None);
        });
    };
}

} // namespace platform
