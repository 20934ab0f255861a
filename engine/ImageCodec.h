#pragma once
#include "engine/Sprite.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace eng {

// PNG and JPEG images to and from textures with RGBA8 pixels (rows tightly packed,
// top row first). Needs no window: images from the network, screenshots and file
// textures all pass through here.
class ImageCodec {
public:
    // Larger images are refused: a downloaded picture must not take gigabytes.
    static constexpr int kMaxSide = 4096;

    // The decoded image; `name` becomes the texture's path and names it in log lines.
    // Nothing (logged) for undecodable bytes, other formats and images over kMaxSide.
    static std::shared_ptr<const Texture> decode(std::string_view bytes, std::string_view name);
    // The whole image as one sprite, pivot centre; nothing when decode gives nothing.
    static std::shared_ptr<const Sprite> decodeSprite(std::string_view bytes, std::string_view name,
                                                      float pixelsPerUnit = 100);
    // An image file, decoded the same way (its path is the texture's path).
    static std::shared_ptr<const Texture> readFile(const std::filesystem::path& file);

    // PNG bytes of the texture's pixels; empty (logged) when it has no pixels.
    static std::string encodePng(const Texture& texture);
    // Encodes and replaces the file whole; false (logged) on failure.
    static bool writePng(const Texture& texture, const std::filesystem::path& file);
};

} // namespace eng
