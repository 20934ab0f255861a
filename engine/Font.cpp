/*
 * Finds, opens and measures TrueType fonts through SDL2_ttf and draws single lines of text into
 * RGBA textures. locate turns a content path into a file, and open turns the file and a size into
 * a shared Font, cached for later calls. Each Font holds a share of Library, which keeps SDL2_ttf
 * running until the face is closed. Failures to open or render are logged and give empty results,
 * so callers must expect a null font or texture.
 */
#include "engine/Font.h"

#include "engine/Content.h"
#include "engine/Log.h"

#include <SDL2/SDL_ttf.h>
#include <utf8proc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace eng {
namespace fs = std::filesystem;
namespace {

// Where the fonts-dejavu-core package puts them.
const fs::path kSystemFontFolder = "/usr/share/fonts/truetype/dejavu";

// Each problem is told once: a missing font is asked for by every label that uses it.
bool firstTime(const std::string& problem) {
    static std::set<std::string> told;
    // insert reports true only for a text not yet in the set; the callers' prefixes "missing " and
    // "unreadable " keep the two kinds of problem apart.
    return told.insert(problem).second;
}

// Clamps to 0..1, then rounds: 0.5 gives 127.5 and so 128, and 1.7 gives 255.
Uint8 channel(float value) { return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255)); }

// Calls `visit` with each code point; false (and stops) at bytes that are not UTF-8.
template <class Visit>
bool forEachCodePoint(std::string_view utf8, Visit visit) {
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(utf8.data());
    std::size_t at = 0;
    while (at < utf8.size()) {
        utf8proc_int32_t codePoint = 0;
        const auto length = utf8proc_iterate(bytes + at, static_cast<utf8proc_ssize_t>(utf8.size() - at), &codePoint);
        // utf8proc_iterate returns a negative number for bytes that are not UTF-8. Code points
        // before them have already been visited by then.
        if (length <= 0) return false;
        visit(static_cast<char32_t>(codePoint));
        at += static_cast<std::size_t>(length);
    }
    return true;
}

} // namespace

// SDL2_ttf counts its initialisations; the library lives while any font does.
struct Font::Library {
    Library() : ready(TTF_Init() == 0) {
        if (!ready) Log::error("Cannot start the font library: {}", TTF_GetError());
    }
    ~Library() {
        if (ready) TTF_Quit();
    }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    static std::shared_ptr<Library> shared() {
        // A weak pointer keeps nothing alive: when no owner is left, lock gives null and the
        // library is started again.
        static std::weak_ptr<Library> current;
        std::shared_ptr<Library> library = current.lock();
        if (!library) {
            library = std::make_shared<Library>();
            current = library;
        }
        return library;
    }

    const bool ready;
};

std::optional<fs::path> Font::locate(const Content& content, std::string_view contentPath) {
    if (std::optional<fs::path> file = content.locate(contentPath, {".ttf"})) return file;
    const fs::path installed = kSystemFontFolder / (fs::path(std::string(contentPath)).filename().string() + ".ttf");
    std::error_code ec;
    if (fs::is_regular_file(installed, ec)) return installed;
    if (firstTime("missing " + std::string(contentPath)))
        Log::error("Font {} is neither in the content nor in {}; texts in it draw nothing", contentPath,
                   kSystemFontFolder.string());
    return std::nullopt;
}

std::shared_ptr<const Font> Font::open(const fs::path& file, int pixelSize) {
    // Clamped before the key is built, so all sizes beyond a limit share one cache entry.
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    static std::map<std::pair<std::string, int>, std::shared_ptr<const Font>> cache;
    const auto key = std::make_pair(file.string(), pixelSize);
    if (auto it = cache.find(key); it != cache.end()) return it->second;

    std::shared_ptr<Library> library = Library::shared();
    if (!library->ready) return nullptr;
    TTF_Font* face = TTF_OpenFont(key.first.c_str(), pixelSize);
    // A failure is not cached, so each call tries the file again, though the log line appears
    // once.
    if (!face) {
        if (firstTime("unreadable " + key.first))
            Log::error("Cannot open font {}: {}; texts in it draw nothing", key.first, TTF_GetError());
        return nullptr;
    }
    std::shared_ptr<const Font> font(new Font(std::move(library), face, pixelSize));
    cache.emplace(key, font);
    return font;
}

Font::Font(std::shared_ptr<Library> library, TTF_Font* face, int pixelSize)
    : library_(std::move(library)), face_(face), pixelSize_(pixelSize) {}

// Members are destroyed after this body, so library_ is still held and SDL2_ttf still running when
// the face is closed.
Font::~Font() { TTF_CloseFont(face_); }

int Font::height() const { return TTF_FontHeight(face_); }

int Font::lineSkip() const { return TTF_FontLineSkip(face_); }

int Font::measure(std::string_view utf8) const {
    int width = 0;
    // The copy into a string adds the terminating zero SDL2_ttf needs and a string_view does not
    // promise. Empty or unmeasurable text is 0 wide.
    if (utf8.empty() || TTF_SizeUTF8(face_, std::string(utf8).c_str(), &width, nullptr) != 0) return 0;
    return width;
}

bool Font::hasGlyph(char32_t codePoint) const { return TTF_GlyphIsProvided32(face_, codePoint) != 0; }

bool Font::hasGlyphs(std::string_view utf8) const {
    bool all = true;
    // Empty text gives true; text that is not valid UTF-8 gives false even when the glyphs before
    // the bad bytes exist.
    const bool valid = forEachCodePoint(utf8, [&](char32_t c) { all = all && hasGlyph(c); });
    return valid && all;
}

int Font::rowsAboveAscent(std::string_view utf8) const {
    // Starting at the ascent keeps the result from going negative: with an ascent of 20, glyph
    // tops of 15 and 23 give 3. Glyphs without metrics are passed over.
    int top = TTF_FontAscent(face_);
    forEachCodePoint(utf8, [&](char32_t c) {
        int maxY = 0;
        if (TTF_GlyphMetrics32(face_, c, nullptr, nullptr, nullptr, &maxY, nullptr) == 0) top = std::max(top, maxY);
    });
    return top - TTF_FontAscent(face_);
}

LineImage Font::render(std::string_view utf8, Color color) const {
    if (utf8.empty()) return {};
    const SDL_Color ink{channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(face_, std::string(utf8).c_str(), ink);
    if (!rendered) {
        Log::warning("Cannot rasterise a line of text: {}", TTF_GetError());
        return {};
    }
    // RGBA32 puts the bytes in R, G, B, A order on any machine. The first surface is freed before
    // the check, so both outcomes release it.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) {
        Log::warning("Cannot convert a line of text to RGBA: {}", SDL_GetError());
        return {};
    }
    const auto rowBytes = static_cast<std::size_t>(rgba->w) * 4;
    auto pixels = std::make_shared<std::vector<std::uint8_t>>(rowBytes * static_cast<std::size_t>(rgba->h));
    SDL_LockSurface(rgba);
    // Copied row by row because pitch, the surface's bytes per row, may exceed width * 4, while
    // the texture's rows are packed.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(pixels->data() + rowBytes * static_cast<std::size_t>(y),
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                    rowBytes);
    SDL_UnlockSurface(rgba);

    auto texture = std::make_shared<Texture>();
    texture->width = rgba->w;
    texture->height = rgba->h;
    // Shares ownership of the vector while pointing at its bytes, so the pixels live as long as
    // the texture holds them.
    texture->pixels = std::shared_ptr<const void>(pixels, pixels->data());
    SDL_FreeSurface(rgba);
    return {std::move(texture), rowsAboveAscent(utf8)};
}

} // namespace eng
