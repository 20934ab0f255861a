/*
 * Builds atlases of named sprites from a PNG and its optional JSON frame list, and resolves sprite
 * references against them. resolveSprite splits a reference and calls load, which locates both
 * files and compares their stamps with a process-wide cache. Only on a mismatch does read parse
 * them again. Bad list data is logged and replaced by defaults or skipped, while an unreadable
 * image header gives no atlas at all.
 */
#include "engine/SpriteAtlas.h"

#include "engine/Content.h"
#include "engine/Json.h"
#include "engine/JsonNode.h"
#include "engine/Log.h"
#include "engine/PngInfo.h"
#include "engine/TextFormat.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <system_error>

namespace eng {
namespace {
namespace fs = std::filesystem;

constexpr float kDefaultPixelsPerUnit = 100;

// A file as it was read: another size or time means it changed since.
struct FileStamp {
    std::string file;
    fs::file_time_type time{};
    std::uintmax_t size = 0;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// Errors go to ec instead of being thrown. A failed query yields the standard's fixed error
// values, so a file that can't be examined still gets a comparable stamp.
FileStamp stampOf(const fs::path& file) {
    std::error_code ec;
    FileStamp s{file.string()};
    s.time = fs::last_write_time(file, ec);
    s.size = fs::file_size(file, ec);
    return s;
}

struct CachedAtlas {
    FileStamp image;
    // Empty when the image has no usable list, so adding or removing one also counts as a change
    // and causes a reload.
    std::optional<FileStamp> frameList;
    std::shared_ptr<const SpriteAtlas> atlas;
};

// Keyed by image file rather than content path, so a newly mounted pack that
// shadows an image is seen at once and no engine's content needs its own copy.
std::map<std::string, CachedAtlas, std::less<>>& cache() {
    // The cache shares ownership, so an atlas stays alive here even when no sprite is in use.
    // Replacing an entry leaves the old atlas valid for its remaining holders.
    static std::map<std::string, CachedAtlas, std::less<>> atlases;
    return atlases;
}

// "ui/icons/star" gives "star"; a path without a slash is returned whole.
std::string lastSegment(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::optional<Json> readFrameList(const fs::path& file, std::string_view path) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::error("Cannot read the frame list of {}", path);
        return std::nullopt;
    }
    // The parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Json json;
    std::string error;
    if (!parseJson(text, json, &error)) {
        Log::error("Invalid frame list of {}: {}; the image is one sprite", path, error);
        return std::nullopt;
    }
    if (!json.is_object()) {
        Log::error("Frame list of {} is not a JSON object; the image is one sprite", path);
        return std::nullopt;
    }
    return json;
}

float readPixelsPerUnit(const JsonNode& value, std::string_view path) {
    if (!value.exists()) return kDefaultPixelsPerUnit;
    const float ppu = value.asFloat();
    // Zero must not pass, because Sprite::size divides by this number.
    if (value.isNumber() && std::isfinite(ppu) && ppu > 0) return ppu;
    Log::warning("pixelsPerUnit of {} must be a number above 0, not {}; using {}", path, value.compactText(),
                 kDefaultPixelsPerUnit);
    return kDefaultPixelsPerUnit;
}

Vec2 readPivot(const JsonNode& value, std::string_view frame, std::string_view path) {
    const Vec2 centre{0.5f, 0.5f};
    if (!value.exists()) return centre;
    // Numbers outside 0 to 1 are accepted, which puts the pivot outside the rectangle.
    if (value.isArray() && value.size() == 2 && value[0].isNumber() && value[1].isNumber())
        return {value[0].asFloat(), value[1].asFloat()};
    Log::warning("Pivot of frame {} in {} is not [x, y]: {}; using the centre", frame, path, value.compactText());
    return centre;
}

// One entry of the frame list, its rectangle turned to the bottom-left origin.
std::optional<Sprite> readFrame(const JsonNode& entry, std::size_t index, const std::shared_ptr<const Texture>& image,
                                float pixelsPerUnit, std::string_view path) {
    // A name that is not a string is treated like an empty one, since find needs a name to look
    // up.
    const std::string name = entry["name"].isString() ? entry["name"].textOr() : "";
    if (name.empty()) {
        Log::error("Frame {} of {} has no name; skipped", index, path);
        return std::nullopt;
    }
    for (const char* key : {"x", "y", "w", "h"})
        if (!entry[key].isNumber()) {
            Log::error("Frame {} of {} needs numbers x, y, w and h; skipped", name, path);
            return std::nullopt;
        }
    const float x = entry["x"].asFloat(), top = entry["y"].asFloat();
    const float w = entry["w"].asFloat(), h = entry["h"].asFloat();
    const auto imageW = static_cast<float>(image->width), imageH = static_cast<float>(image->height);
    // Written so that NaN fails too.
    if (!(w > 0 && h > 0 && x >= 0 && top >= 0 && x + w <= imageW && top + h <= imageH)) {
        Log::error("Frame {} of {} is not a rectangle inside its {}x{} image; skipped", name, path, image->width,
                   image->height);
        return std::nullopt;
    }
    Sprite s;
    s.name = name;
    s.texture = image;
    s.x = x;
    // The list measures y down from the top, the sprite up from the bottom: in an image 256 high,
    // a frame with y 0 and h 64 gets 256 - 0 - 64 = 192.
    s.y = imageH - top - h;
    s.width = w;
    s.height = h;
    s.pivot = readPivot(entry["pivot"], name, path);
    s.pixelsPerUnit = pixelsPerUnit;
    return s;
}

} // namespace

std::shared_ptr<const SpriteAtlas> SpriteAtlas::read(const fs::path& image, const std::optional<fs::path>& frameList,
                                                     std::string_view path) {
    const std::optional<PngInfo> png = PngInfo::read(image);
    if (!png) return nullptr;

    auto texture = std::make_shared<Texture>();
    texture->path = image.string();
    texture->width = png->width;
    texture->height = png->height;

    const std::optional<Json> list = frameList ? readFrameList(*frameList, path) : std::nullopt;
    // Without a list, an empty node stands in, so the lookups below take the same path as for
    // absent fields.
    const JsonNode node = list ? JsonNode(*list) : JsonNode();
    const float pixelsPerUnit = readPixelsPerUnit(node["pixelsPerUnit"], path);

    // make_shared cannot reach the private constructor, hence the plain new.
    std::shared_ptr<SpriteAtlas> atlas(new SpriteAtlas());
    atlas->texture_ = texture;
    auto whole = std::make_shared<Sprite>();
    whole->name = lastSegment(path);
    whole->texture = texture;
    whole->width = static_cast<float>(png->width);
    whole->height = static_cast<float>(png->height);
    // The whole image uses the scale from the list too, so it matches the size of its frames.
    whole->pixelsPerUnit = pixelsPerUnit;
    atlas->wholeImage_ = whole;

    const JsonNode frames = node["frames"];
    if (frames.exists() && !frames.isArray())
        Log::error("frames of {} is not an array; the image is one sprite", path);
    // An empty frames array does not come here: it leaves sprites_ empty, and the image is then
    // reachable only through wholeImage.
    if (!frames.isArray()) {
        atlas->sprites_.push_back(whole);
    } else {
        const std::vector<JsonNode> entries = frames.items();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            std::optional<Sprite> frame = readFrame(entries[i], i, texture, pixelsPerUnit, path);
            if (!frame) continue;
            // Searches the frames accepted so far, so a skipped bad frame does not block a later
            // good one of the same name.
            if (atlas->find(frame->name)) {
                Log::warning("Frame {} of {} is listed twice; the first one is kept", frame->name, path);
                continue;
            }
            atlas->sprites_.push_back(std::make_shared<const Sprite>(std::move(*frame)));
        }
    }
    return atlas;
}

std::shared_ptr<const SpriteAtlas> SpriteAtlas::load(Content& content, std::string_view path) {
    const std::optional<fs::path> image = content.locate(path, {".png"});
    if (!image) {
        Log::error("Image not found: {}", text::escapeControlBytes(path));
        return nullptr;
    }
    std::optional<fs::path> frameList = content.locate(path, {".atlas.json"});
    // Each file is located separately, so a pack holding only the image could otherwise be paired
    // with a list from another folder.
    const bool foreignList = frameList && frameList->parent_path() != image->parent_path();
    if (foreignList) frameList.reset();

    // Stamps are taken before the files are read. If a file changes during the read, the cache
    // holds the older stamp and the next load reads it again.
    const FileStamp imageStamp = stampOf(*image);
    const std::optional<FileStamp> listStamp = frameList ? std::optional(stampOf(*frameList)) : std::nullopt;
    if (auto it = cache().find(imageStamp.file);
        it != cache().end() && it->second.image == imageStamp && it->second.frameList == listStamp)
        return it->second.atlas;

    // Logged after the cache lookup, so repeated loads of unchanged files don't repeat the
    // warning.
    if (foreignList) Log::warning("Frame list of {} lies in another content root than its image; ignored", path);
    std::shared_ptr<const SpriteAtlas> atlas = read(*image, frameList, path);
    // Failures are not cached, so the next load tries the image again.
    if (!atlas) return nullptr;
    cache().insert_or_assign(imageStamp.file, CachedAtlas{imageStamp, listStamp, atlas});
    return atlas;
}

// A linear search by exact name. The whole image is found here only when it stands in for the
// frames; otherwise a frame must bear that name.
std::shared_ptr<const Sprite> SpriteAtlas::find(std::string_view name) const {
    for (const auto& s : sprites_)
        if (s->name == name) return s;
    return nullptr;
}

std::shared_ptr<const Sprite> resolveSprite(Content& content, std::string_view ref) {
    const std::size_t hash = ref.find('#');
    // With no '#', hash is npos and substr returns the entire reference. Only the first '#'
    // splits, so "a#b#c" means the name "b#c" in "a".
    const std::string_view path = ref.substr(0, hash);
    const std::string_view name = hash == std::string_view::npos ? std::string_view() : ref.substr(hash + 1);
    // Both "#idle0" and "hero#" are refused; a trailing '#' does not mean the whole image.
    if (path.empty() || (hash != std::string_view::npos && name.empty())) {
        Log::error("Bad sprite reference: {}", text::escapeControlBytes(ref));
        return nullptr;
    }
    const std::shared_ptr<const SpriteAtlas> atlas = SpriteAtlas::load(content, path);
    if (!atlas) return nullptr;
    // A plain path gives the whole image even when the atlas has frames.
    if (hash == std::string_view::npos) return atlas->wholeImage();
    std::shared_ptr<const Sprite> sprite = atlas->find(name);
    if (!sprite) Log::error("Sprite {} not found in {}", text::escapeControlBytes(name), path);
    return sprite;
}

} // namespace eng
