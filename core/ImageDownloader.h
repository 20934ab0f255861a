#pragma once
#include "engine/Component.h"
#include "engine/HttpTypes.h"
#include "engine/Sprite.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace eng {
class RawImage;
}

namespace tap {

// Files in the data folder and downloads saved there. Every name is relative to the data
// folder and must pass its name rule (no "..", no leading '/', no backslash): others are
// refused with a log line and touch nothing. Sits on a scene object as a do-nothing component.
class ImageDownloader : public eng::Component {
public:
    // Stored setting: the largest reply a download takes in, in bytes; read at each download.
    // A value of 0 or below (or none) means the default.
    static constexpr const char* kMaxBytesKey = "downloadMaxBytes";
    static constexpr int kDefaultMaxBytes = 64 * 1024 * 1024;

    using DoneCallback = std::function<void(bool)>;
    using ImageCallback = std::function<void(std::shared_ptr<const eng::Texture>)>;

    static bool isFileExist(std::string_view name);
    // The whole text; "" (logged) when it cannot be read.
    static std::string loadText(std::string_view name);
    // Creates or replaces the file atomically; false (logged) on failure.
    static bool writeText(std::string_view name, std::string_view text);
    // A sprite over the whole image, pivot centre; none for an empty, unreadable or
    // undecodable file.
    static std::shared_ptr<const eng::Sprite> loadSprite(std::string_view name);
    // Sets the decoded image as the target's texture; false when it cannot be read or decoded.
    static bool loadImage(eng::RawImage& target, std::string_view name);

    // Each download sends an HTTP GET (http and https only) and returns the request at once;
    // the rest runs on the shared routine runner. `type` "image" saves the reply as PNG bytes,
    // "json" as it came, anything else saves nothing. Images over 4096 px a side are refused.
    // Reports false to the callback (in a later frame) when the download or the save fails.
    static std::shared_ptr<eng::HttpOp> download(std::string url, std::string imagePath, std::string type,
                                                 DoneCallback callback);
    // Leaves a file that already exists when the reply arrives; no callback.
    static std::shared_ptr<eng::HttpOp> download(std::string url, std::string imagePath, std::string type);
    // The reply decoded as an image; an empty result when the download or the decode fails.
    static std::shared_ptr<eng::HttpOp> LoadImgFromURL(std::string imgURL, ImageCallback callback);
};

} // namespace tap
