/*
 * Reads and writes files in the data folder and fills them from HTTP replies. A download first
 * checks the file name and the address, then starts a routine that waits for the request, saves or
 * decodes the body and reports the outcome. A refused download takes the same path with a request
 * that has already failed, so callers and routines need no second error route. The size limit and
 * the data folder are looked up from the current engine at each use.
 */
#include "core/ImageDownloader.h"

#include "core/RoutineRunner.h"
#include "engine/DataFiles.h"
#include "engine/Engine.h"
#include "engine/Http.h"
#include "engine/ImageCodec.h"
#include "engine/Log.h"
#include "engine/RawImage.h"
#include "engine/TextFormat.h"
#include "platform/LinkOpener.h"

#include <filesystem>
#include <optional>
#include <utility>

namespace tap {
namespace {

using eng::Log;

// Escapes control bytes so that an address or name from outside cannot break up a log line.
std::string shown(std::string_view text) { return eng::text::escapeControlBytes(text); }

// Needs a current engine: the pointer is dereferenced without a check, so nothing here may be
// called before one exists.
eng::Engine& engine() { return *eng::Engine::current(); }

eng::DataFiles dataFiles() { return eng::DataFiles(engine().config().dataDir); }

// A request that never left, failed with `why`; its routine reports it like any other failure.
std::shared_ptr<eng::HttpOp> refused(std::string why) {
    auto op = std::make_shared<eng::HttpOp>();
    op->finish(eng::HttpResult::failure(eng::HttpResult::Kind::ConnectionError, std::move(why)));
    return op;
}

std::size_t maxBytes() {
    const int stored = engine().settings().getInt(ImageDownloader::kMaxBytesKey, ImageDownloader::kDefaultMaxBytes);
    // The sign is tested before the cast, as a negative int would turn into a huge size_t: a
    // stored -1 gives 67108864, a stored 1048576 stays as it is.
    return static_cast<std::size_t>(stored > 0 ? stored : ImageDownloader::kDefaultMaxBytes);
}

// Addresses can come from downloaded feeds: nothing but the web is fetched.
std::shared_ptr<eng::HttpOp> fetch(std::string url) {
    if (!platform::LinkOpener::isOpenable(url))
        return refused("Refused to download " + shown(url) + ": only http and https addresses are fetched");
    return eng::http(engine()).send({.url = std::move(url), .maxBodyBytes = maxBytes()});
}

// The request for a download into `imagePath`, refused before sending when the name is.
std::shared_ptr<eng::HttpOp> fetchInto(std::string url, const std::optional<std::filesystem::path>& file,
                                     std::string_view imagePath) {
    // No path means the data folder turned the name down; testing it here keeps the request from
    // being sent for a reply that could not be stored.
    if (!file) return refused("Refused to download into " + shown(imagePath) + ": not a name in the data folder");
    return fetch(std::move(url));
}

// The reply's body, or null with the error logged.
const std::string* bodyOf(const eng::HttpOp& op) {
    // The result is dereferenced at once, so call this after the wait on op has ended. The
    // returned pointer leads into op, which must outlive its use.
    const eng::HttpResult& reply = *op.result();
    if (reply.ok()) return &reply.body;
    Log::error("{}", reply.error);
    return nullptr;
}

// An image is decoded and encoded again, so the file holds PNG whatever format arrived, and a body
// that is no image fails before anything is written. An unknown type counts as a success with
// nothing written, so the callback still gets true.
bool save(const std::string& body, const std::string& imagePath, const std::string& type) {
    if (type == "image") {
        // The decoded pixels only live until they are encoded again.
        const auto image = eng::ImageCodec::decode(body, imagePath);
        if (!image) return false;
        const std::string png = eng::ImageCodec::encodePng(*image);
        return !png.empty() && dataFiles().writeText(imagePath, png);
    }
    if (type == "json") return dataFiles().writeText(imagePath, body);
    return true;
}

// The parameters are taken by value because the routine outlives the call that started it: its
// frame must own them across the wait. fullPath serves the log alone.
eng::Routine saveWhenDone(std::shared_ptr<eng::HttpOp> op, std::string imagePath, std::string fullPath,
                          std::string type, ImageDownloader::DoneCallback callback) {
    co_await op;
    const std::string* body = bodyOf(*op);
    if (!body) {
        if (callback) callback(false);
        co_return;
    }
    Log::info("Download 100%, save image to disc ...");
    const bool saved = save(*body, imagePath, type);
    // The callback may be empty, and calling an empty std::function throws.
    if (callback) callback(saved);
    if (saved) Log::info("Downloaded finish{}", fullPath);
}

eng::Routine saveUnlessPresent(std::shared_ptr<eng::HttpOp> op, std::string imagePath, std::string fullPath,
                               std::string type) {
    co_await op;
    const std::string* body = bodyOf(*op);
    if (!body) co_return;
    // Tested after the wait, so a file that appeared while the request was running is kept too.
    if (dataFiles().exists(imagePath)) {
        Log::info("File exists :: {}", fullPath);
        co_return;
    }
    if (save(*body, imagePath, type)) Log::info("Downloaded finish{}", fullPath);
}

eng::Routine decodeWhenDone(std::shared_ptr<eng::HttpOp> op, std::string imgURL,
                            ImageDownloader::ImageCallback callback) {
    co_await op;
    const std::string* body = bodyOf(*op);
    // A failed request skips the decoder and ends as null, like a failed decode, so the callback
    // runs once in either case.
    auto image = body ? eng::ImageCodec::decode(*body, imgURL) : nullptr;
    if (callback) callback(std::move(image));
}

} // namespace

bool ImageDownloader::isFileExist(std::string_view name) { return dataFiles().exists(name); }

std::string ImageDownloader::loadText(std::string_view name) { return dataFiles().readText(name).value_or(""); }

bool ImageDownloader::writeText(std::string_view name, std::string_view text) {
    return dataFiles().writeText(name, text);
}

std::shared_ptr<const eng::Sprite> ImageDownloader::loadSprite(std::string_view name) {
    const auto bytes = dataFiles().readText(name);
    if (!bytes || bytes->empty()) return nullptr;
    return eng::ImageCodec::decodeSprite(*bytes, name);
}

bool ImageDownloader::loadImage(eng::RawImage& target, std::string_view name) {
    const auto bytes = dataFiles().readText(name);
    if (!bytes || bytes->empty()) return false;
    auto image = eng::ImageCodec::decode(*bytes, name);
    if (!image) return false;
    // The target is touched only after a successful decode; on failure it keeps the texture it
    // had.
    target.setTexture(std::move(image));
    return true;
}

std::shared_ptr<eng::HttpOp> ImageDownloader::download(std::string url, std::string imagePath, std::string type,
                                                       DoneCallback callback) {
    Log::info("Downloading...");
    Log::info("URL :: {}", shown(url));
    // Worked out while imagePath still holds the name, which is moved into the routine below; it
    // is empty for a refused name.
    const auto file = dataFiles().pathOf(imagePath);
    auto op = fetchInto(std::move(url), file, imagePath);
    RoutineRunner::Run(saveWhenDone(op, std::move(imagePath), shown(file.value_or("").string()), std::move(type),
                                    std::move(callback)));
    return op;
}

std::shared_ptr<eng::HttpOp> ImageDownloader::download(std::string url, std::string imagePath, std::string type) {
    Log::info("Downloading...");
    const auto file = dataFiles().pathOf(imagePath);
    auto op = fetchInto(std::move(url), file, imagePath);
    RoutineRunner::Run(
        saveUnlessPresent(op, std::move(imagePath), shown(file.value_or("").string()), std::move(type)));
    return op;
}

std::shared_ptr<eng::HttpOp> ImageDownloader::LoadImgFromURL(std::string imgURL, ImageCallback callback) {
    // imgURL is copied here, not moved, because the routine still needs it as the name given to
    // the decoder.
    auto op = fetch(imgURL);
    RoutineRunner::Run(decodeWhenDone(op, std::move(imgURL), std::move(callback)));
    return op;
}

} // namespace tap
