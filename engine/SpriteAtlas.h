#pragma once
#include "engine/Sprite.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Content;

// The sprites of one image: "<path>.png" plus its frame list "<path>.atlas.json"
//   {"pixelsPerUnit":100,"frames":[{"name":"idle0","x":0,"y":0,"w":64,"h":64,"pivot":[0.5,0]}]}
// with x and y measured from the image's top-left corner, as image editors show them.
// An image without a frame list is one sprite covering it, pivot centre.
class SpriteAtlas {
public:
    // Reads the image size from the PNG header; pixels are left to the window layer.
    // The frame list is only taken from the image's own folder, so that a pack that
    // replaces an image never gets another image's frames. Missing, truncated or
    // non-PNG images are logged and give nullptr; bad frames are logged and skipped.
    // Atlases are kept per file: loading unchanged files again gives the same atlas.
    static std::shared_ptr<const SpriteAtlas> load(Content& content, std::string_view path);

    // The frame of that name; nullptr when there is none.
    std::shared_ptr<const Sprite> find(std::string_view name) const;
    // The frames in list order; the whole image alone when it has no frame list.
    const std::vector<std::shared_ptr<const Sprite>>& sprites() const { return sprites_; }
    // The sprite covering the whole image, pivot centre, named after the file.
    const std::shared_ptr<const Sprite>& wholeImage() const { return wholeImage_; }
    const std::shared_ptr<const Texture>& texture() const { return texture_; }

private:
    SpriteAtlas() = default;
    // The atlas of files already found; `path` names it in log lines.
    static std::shared_ptr<const SpriteAtlas> read(const std::filesystem::path& image,
                                                   const std::optional<std::filesystem::path>& frameList,
                                                   std::string_view path);

    std::shared_ptr<const Texture> texture_;
    std::shared_ptr<const Sprite> wholeImage_;
    std::vector<std::shared_ptr<const Sprite>> sprites_;
};

// A sprite by reference "<atlas path>#<sprite name>", or "<image path>" for a whole
// image. nullptr (logged) when it does not resolve.
std::shared_ptr<const Sprite> resolveSprite(Content& content, std::string_view ref);

} // namespace eng
