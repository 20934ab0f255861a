#pragma once
#include "engine/Color.h"
#include "engine/Sprite.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

struct _TTF_Font;

namespace eng {

class Content;

// One line of text rasterised by a font.
struct LineImage {
    std::shared_ptr<const Texture> texture;
    // Row of the line's top edge inside the texture: above 0 when accents rise
    // over the font's ascent (stacked Vietnamese marks on capitals).
    int lineTop = 0;
};

// A TrueType face at one pixel size (SDL2_ttf; no window needed). Opened fonts are
// cached per file and size for the whole process. Game thread only.
class Font {
public:
    static constexpr int kMinPixelSize = 1;
    static constexpr int kMaxPixelSize = 512;

    // The file of a content font ("fonts/DejaVuSans": no extension) in the mounted
    // content, else the same file name among the system's DejaVu fonts. Missing:
    // logged once per path, nothing returned.
    static std::optional<std::filesystem::path> locate(const Content& content, std::string_view contentPath);
    // The font at `pixelSize` (kept within kMinPixelSize..kMaxPixelSize); nullptr,
    // logged once per file, when it cannot be opened.
    static std::shared_ptr<const Font> open(const std::filesystem::path& file, int pixelSize);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    int pixelSize() const { return pixelSize_; }
    // Height of one line (ascent + descent) and the advance from one line to the next.
    int height() const;
    int lineSkip() const;

    // Width in pixels of a UTF-8 line as it is rasterised (kerning included).
    int measure(std::string_view utf8) const;
    bool hasGlyph(char32_t codePoint) const;
    // Whether every code point of the UTF-8 text has a glyph of its own (invalid
    // bytes count as missing).
    bool hasGlyphs(std::string_view utf8) const;

    // The line in `color` (its alpha scales the glyphs' coverage) as tightly packed
    // RGBA8, top row first; no texture for an empty line.
    LineImage render(std::string_view utf8, Color color) const;

private:
    struct Library;
    Font(std::shared_ptr<Library> library, _TTF_Font* face, int pixelSize);

    // Rows of the tallest glyph of the line above the font's ascent.
    int rowsAboveAscent(std::string_view utf8) const;

    std::shared_ptr<Library> library_;  // keeps SDL2_ttf initialised while the face lives
    _TTF_Font* face_;
    int pixelSize_;
};

} // namespace eng
