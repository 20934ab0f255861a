/*
 * Converts between encoded image bytes and textures by way of SDL surfaces. Decoding checks the
 * size in the header before SDL_image unpacks anything, converts the result to RGBA32 and copies
 * its rows without padding; sprites and image files go through the same decode. Encoding wraps the
 * texture's pixels in a surface without copying them and saves into a growing memory stream, whose
 * finished bytes then replace the target file.
 */
#include "engine/ImageCodec.h"

#include "engine/AtomicFile.h"
#include "engine/ImageHeader.h"
#include "engine/Log.h"
#include "engine/TextFormat.h"

#include <SDL.h>
#include <SDL_image.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace eng {
namespace {

// Lets a unique_ptr own a surface, so the early returns in decode and encodePng free it.
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Copies a surface's rows into one tightly packed RGBA8 block.
std::shared_ptr<const void> packedPixels(SDL_Surface& rgba) {
    // SDL may pad its rows, so the source advances by pitch and the copy by this width: 3 pixels
    // make 12 bytes, whatever the pitch is.
    const std::size_t row = static_cast<std::size_t>(rgba.w) * 4;
    std::shared_ptr<std::uint8_t[]> pixels(new std::uint8_t[row * static_cast<std::size_t>(rgba.h)]);
    SDL_LockSurface(&rgba);
    for (int y = 0; y < rgba.h; ++y)
        std::memcpy(pixels.get() + row * static_cast<std::size_t>(y),
                    static_cast<const std::uint8_t*>(rgba.pixels) + static_cast<std::ptrdiff_t>(y) * rgba.pitch, row);
    SDL_UnlockSurface(&rgba);
    return pixels;
}

// SDL has no growing memory stream; PNG encoding writes into this one.
struct ByteSink {
    std::string bytes;
    // Position of the next write; a seek can move it back into the written bytes or past their
    // end.
    std::size_t at = 0;
};

ByteSink& sinkOf(SDL_RWops* rw) { return *static_cast<ByteSink*>(rw->hidden.unknown.data1); }

// The stream keeps only the sink's address, so the sink must outlive it. Returns null when SDL
// cannot allocate the stream.
SDL_RWops* openSink(ByteSink& sink) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &sink;
    rw->size = [](SDL_RWops* c) -> Sint64 { return static_cast<Sint64>(sinkOf(c).bytes.size()); };
    rw->seek = [](SDL_RWops* c, Sint64 offset, int whence) -> Sint64 {
        ByteSink& s = sinkOf(c);
        const Sint64 base = whence == RW_SEEK_SET   ? 0
                            : whence == RW_SEEK_CUR ? static_cast<Sint64>(s.at)
                                                    : static_cast<Sint64>(s.bytes.size());
        // SDL_SetError returns -1, the value by which a seek reports failure; the position stays
        // unchanged.
        if (base + offset < 0) return SDL_SetError("Seek before the start of a memory stream");
        s.at = static_cast<std::size_t>(base + offset);
        return static_cast<Sint64>(s.at);
    };
    // The sink is only written to, so a read reports zero objects.
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* c, const void* data, size_t size, size_t count) -> size_t {
        ByteSink& s = sinkOf(c);
        const std::size_t n = size * count;
        // Grows only when the write passes the end, so writing after a seek back overwrites in
        // place. With 10 bytes stored and the position at 8, a write of 4 grows the block to 12. A
        // gap left by seeking past the end is filled with zeros.
        if (s.bytes.size() < s.at + n) s.bytes.resize(s.at + n);
        std::memcpy(s.bytes.data() + s.at, data, n);
        s.at += n;
        return count;
    };
    rw->close = [](SDL_RWops* c) -> int {
        // Frees the stream object alone; the bytes stay in the sink for encodePng to take.
        SDL_FreeRW(c);
        return 0;
    };
    return rw;
}

} // namespace

std::shared_ptr<const Texture> ImageCodec::decode(std::string_view bytes, std::string_view name) {
    // The escaped name is for log lines only; the texture's path keeps the name as given.
    const std::string shownName = text::escapeControlBytes(name);
    auto tooLarge = [&](int width, int height) {
        // Exactly kMaxSide still passes: 4096x4096 is accepted, 4097x1 is refused and logged.
        if (width <= kMaxSide && height <= kMaxSide) return false;
        Log::error("Image {} is {}x{}; images over {}x{} are refused", shownName, width, height, kMaxSide, kMaxSide);
        return true;
    };
    // Reading the header needs no pixel memory, so an oversized image is turned down before the
    // decoder allocates for it.
    const std::optional<ImageHeader> header = ImageHeader::read(bytes);
    if (!header) {
        Log::error("Cannot decode image {}: not a PNG or JPEG image", shownName);
        return nullptr;
    }
    if (tooLarge(header->width, header->height)) return nullptr;
    // SDL counts memory in ints; no image within the limit comes near that.
    if (bytes.size() > INT_MAX) {
        Log::error("Cannot decode image {}: {} bytes is too many", shownName, bytes.size());
        return nullptr;
    }
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    const char* type = header->format == ImageHeader::Format::Png ? "PNG" : "JPG";
    // The 1 makes SDL_image close the source, on failure as well, so nothing is left to free here.
    // The source reads the caller's bytes in place, which is enough because decoding ends within
    // this call.
    const SurfacePtr decoded(source ? IMG_LoadTyped_RW(source, 1, type) : nullptr);
    if (!decoded) {
        Log::error("Cannot decode image {}: {}", shownName, IMG_GetError());
        return nullptr;
    }
    // A JPEG can hold more than one frame header; the decoder's size is the one that counts.
    if (tooLarge(decoded->w, decoded->h)) return nullptr;
    // RGBA32 is R, G, B, A in byte order on any platform, and encodePng describes its pixels the
    // same way.
    const SurfacePtr rgba(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        Log::error("Cannot convert image {}: {}", shownName, SDL_GetError());
        return nullptr;
    }
    auto texture = std::make_shared<Texture>();
    texture->path = std::string(name);
    texture->width = rgba->w;
    texture->height = rgba->h;
    texture->pixels = packedPixels(*rgba);
    return texture;
}

std::shared_ptr<const Sprite> ImageCodec::decodeSprite(std::string_view bytes, std::string_view name,
                                                       float pixelsPerUnit) {
    std::shared_ptr<const Texture> texture = decode(bytes, name);
    if (!texture) return nullptr;
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::string(name);
    sprite->width = static_cast<float>(texture->width);
    sprite->height = static_cast<float>(texture->height);
    // Zero, negative and NaN values all fail this comparison and fall back to 100.
    sprite->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    // Moved last, because the size above is read through this pointer.
    sprite->texture = std::move(texture);
    return sprite;
}

std::shared_ptr<const Texture> ImageCodec::readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::error("Cannot read image {}", file.string());
        return nullptr;
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return decode(bytes, file.string());
}

std::string ImageCodec::encodePng(const Texture& texture) {
    if (!texture.pixels || texture.width <= 0 || texture.height <= 0) {
        Log::error("Cannot encode image {}: it has no pixels", texture.path);
        return {};
    }
    // SDL only reads through this pointer while saving.
    const SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<void*>(texture.pixels.get()), texture.width,
                                                                texture.height, 32, texture.width * 4,
                                                                SDL_PIXELFORMAT_RGBA32));
    ByteSink sink;
    SDL_RWops* out = surface ? openSink(sink) : nullptr;
    // The 1 closes the stream whether or not saving works, so the bytes are complete before they
    // are moved out below.
    if (!out || IMG_SavePNG_RW(surface.get(), out, 1) != 0) {
        Log::error("Cannot encode image {}: {}", texture.path, SDL_GetError());
        return {};
    }
    return std::move(sink.bytes);
}

bool ImageCodec::writePng(const Texture& texture, const std::filesystem::path& file) {
    const std::string bytes = encodePng(texture);
    // encodePng has logged the reason already, and the existing file stays untouched.
    if (bytes.empty()) return false;
    std::string problem;
    if (!replaceFileAtomically(file, bytes, problem)) {
        Log::error("Cannot write image {}: {}", file.string(), problem);
        return false;
    }
    return true;
}

} // namespace eng
