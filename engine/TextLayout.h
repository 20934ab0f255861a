#pragma once
#include "engine/Font.h"
#include "engine/RichText.h"
#include "engine/Vec.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

struct TextAlignment {
    HorizontalAlign horizontal = HorizontalAlign::Left;
    VerticalAlign vertical = VerticalAlign::Top;
    friend bool operator==(const TextAlignment&, const TextAlignment&) = default;
};

struct TextLayoutOptions {
    // The box the text is placed in, in pixels; a side of 0 or less is unbounded
    // (the text's own size), and wrapping needs a width.
    Vec2 box{0, 0};
    bool wrap = false;
    TextAlignment alignment;
    // Times the font's line advance.
    float lineSpacing = 1;
    // Characters drawn, counted as RichText::visibleCount does; negative: all.
    // The layout itself is that of the whole text, so a typed text does not reflow.
    int visibleCharacters = -1;
};

// A stretch of one colour on a laid-out line; x from the line's left edge.
struct TextPiece {
    std::string text;
    std::optional<Color> color;
    float x = 0;
};

struct TextLayoutLine {
    std::vector<TextPiece> pieces;  // only the visible characters
    float x = 0;                    // left edge, from the box's left edge
    float top = 0;                  // top edge, downwards from the box's top edge
    float width = 0;                // of the whole line, hidden characters included
};

// Lines of rich text placed in a box with one font: hard breaks, wrapping at
// spaces (a word longer than the box stays whole and overflows), alignment and
// line spacing. Positions are pixels from the box's top-left corner, y down.
class TextLayout {
public:
    TextLayout(std::shared_ptr<const Font> font, const std::vector<TextLine>& lines, const TextLayoutOptions& options);

    // The largest pixel size in minSize..maxSize at which the text fits the box,
    // searched by halving; minSize when none does, 0 when the font cannot be opened.
    static int bestFitSize(const std::filesystem::path& fontFile, const std::vector<TextLine>& lines,
                           const TextLayoutOptions& options, int minSize, int maxSize);

    const std::shared_ptr<const Font>& font() const { return font_; }
    const std::vector<TextLayoutLine>& lines() const { return lines_; }
    // Top-left corner and size of the laid-out text: the longest line's width, the
    // height of every line.
    Vec2 origin() const { return origin_; }
    Vec2 size() const { return size_; }
    // Whether the text stays inside the box's bounded sides.
    bool fits() const;

    // The visible text rasterised into one RGBA8 texture, uncoloured pieces in
    // `baseColor`. Its top-left pixel sits at `origin` (marks rising above the first
    // line make it start higher); no texture when nothing is visible.
    struct Image {
        std::shared_ptr<const Texture> texture;
        Vec2 origin;
    };
    Image render(Color baseColor) const;

private:
    void place(const TextLayoutOptions& options);

    std::shared_ptr<const Font> font_;
    Vec2 box_;
    std::vector<TextLayoutLine> lines_;
    Vec2 origin_{};
    Vec2 size_{};
};

} // namespace eng
