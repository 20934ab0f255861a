#pragma once
#include "engine/HttpTypes.h"
#include "engine/Json.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {

class DeferredCalls;

// Where a desktop stand-in finds the document its phone service would download: the URL when
// one is set and there is a transport to fetch it with, else a file in the data folder.
class JsonSource {
public:
    // `what` names the document in log lines ("Remote values").
    JsonSource(std::string what, std::filesystem::path dataFolder, std::string fileName, std::string url = {},
               std::shared_ptr<eng::HttpTransport> transport = {});

    // The document in a later frame, or none with the reason logged. Nothing is delivered once
    // `calls` is gone.
    void fetch(DeferredCalls& calls, std::function<void(std::optional<eng::Json>)> done) const;

    const std::string& what() const { return what_; }

private:
    std::optional<eng::Json> parse(std::string_view text, std::string_view from) const;
    std::optional<eng::Json> readFile() const;

    std::string what_;
    std::filesystem::path dataFolder_;
    std::string fileName_;
    std::string url_;
    std::shared_ptr<eng::HttpTransport> transport_;
};

} // namespace platform
