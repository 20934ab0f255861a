/*
 * Breaks coloured text into lines, positions them in a box and renders them into one image, all in
 * pixels with y running down. The constructor cuts the text into words, wraps them, turns each
 * finished line into pieces with `makeLine`, and ends with `place`, which computes positions and
 * total size. `fits` and `render` just read those results. `bestFitSize` builds trial layouts at
 * different font sizes and asks each whether it fits. Every character carries an index in the
 * whole text, which is how a limit on visible characters can hide some without moving others.
 */
#include "engine/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace eng {
namespace {

// Widths are whole pixels; this only absorbs float noise in the box.
constexpr float kFitSlack = 0.01f;

float alignFactor(HorizontalAlign a) {
    return a == HorizontalAlign::Left ? 0.0f : a == HorizontalAlign::Center ? 0.5f : 1.0f;
}

float alignFactor(VerticalAlign a) { return a == VerticalAlign::Top ? 0.0f : a == VerticalAlign::Middle ? 0.5f : 1.0f; }

// Source-over of straight-alpha RGBA8 pixels.
void blendOver(std::uint8_t* dst, const std::uint8_t* src) {
    const unsigned srcA = src[3];
    // Besides saving work, this keeps `outA` above zero for the division. Example: value 200 at
    // alpha 128 over an opaque 100 leaves a `dstA` of 127 and gives (25600 + 12700) / 255 = 150.
    if (srcA == 0) return;
    const unsigned dstA = dst[3] * (255 - srcA) / 255;
    const unsigned outA = srcA + dstA;
    for (int c = 0; c < 3; ++c) dst[c] = static_cast<std::uint8_t>((src[c] * srcA + dst[c] * dstA) / outA);
    dst[3] = static_cast<std::uint8_t>(outA);
}

// Characters of one colour; `first` is the visible index of the first one.
struct Segment {
    std::string text;
    std::optional<Color> color;
    // Kept through wrapping and trimming, so a segment still knows its place in the whole text.
    int first = 0;
    // In characters, not bytes; `append` uses it to tell whether the next segment follows
    // directly.
    int count = 0;
};
using Segments = std::vector<Segment>;

// Adds `s` to the end, joining the last segment when it continues it in the same colour.
void append(Segments& segments, const Segment& s) {
    if (!segments.empty()) {
        Segment& last = segments.back();
        if (last.color == s.color && last.first + last.count == s.first) {
            last.text += s.text;
            last.count += s.count;
            return;
        }
    }
    segments.push_back(s);
}

// Goes on across segments, since trailing spaces may have several colours. A space is one byte, so
// each removed byte is one character.
void trimTrailingSpaces(Segments& segments) {
    while (!segments.empty()) {
        Segment& last = segments.back();
        while (!last.text.empty() && last.text.back() == ' ') {
            last.text.pop_back();
            --last.count;
        }
        if (!last.text.empty()) return;
        segments.pop_back();
    }
}

float measure(const Font& font, const Segments& segments) {
    // Joined before measuring, so the width is that of the whole string and not a sum over colour
    // segments.
    std::string text;
    for (const Segment& s : segments) text += s.text;
    return static_cast<float>(font.measure(text));
}

// Pieces keep the characters below `visibleLimit` (all when negative); positions
// are those of the whole line, so hiding characters moves nothing.
TextLayoutLine makeLine(const Font& font, const Segments& segments, int visibleLimit) {
    TextLayoutLine line;
    line.width = measure(font, segments);
    std::string before;
    for (const Segment& s : segments) {
        // Measured over all the text before the segment, hidden characters included.
        const float x = static_cast<float>(font.measure(before));
        before += s.text;
        std::size_t shown = 0;
        // `shown` counts bytes while `i` counts characters. With segments "Hi " (first 0) and
        // "you" (first 3) and a limit of 4, the pieces are "Hi " and "y".
        for (int i = s.first; shown < s.text.size() && (visibleLimit < 0 || i < visibleLimit); ++i)
            shown += utf8CharLength(s.text, shown);
        if (shown > 0) line.pieces.push_back({s.text.substr(0, shown), s.color, x});
    }
    return line;
}

} // namespace

TextLayout::TextLayout(std::shared_ptr<const Font> font, const std::vector<TextLine>& lines,
                       const TextLayoutOptions& options)
    : font_(std::move(font)), box_(options.box) {
    if (!font_) return;
    // Zero stands for no wrapping, which also covers a box without a width.
    const float wrapWidth = options.wrap && options.box.x > 0 ? options.box.x : 0;
    int index = 0;
    for (const TextLine& hardLine : lines) {
        // Words and the spaces between them, alternating; a word may change colour.
        struct Word {
            Segments segments;
            bool space = false;
        };
        std::vector<Word> words;
        for (const TextRun& run : hardLine) {
            for (std::size_t at = 0; at < run.text.size();) {
                const std::size_t length = utf8CharLength(run.text, at);
                const bool space = run.text[at] == ' ';
                // A change of colour alone does not start a new word, so a line cannot break
                // inside a word that is partly coloured.
                if (words.empty() || words.back().space != space) words.push_back({{}, space});
                append(words.back().segments, {run.text.substr(at, length), run.color, index++, 1});
                at += length;
            }
        }
        // The break takes an index of its own: in "ab" and "cd" on two lines, c has index 3.
        ++index;  // the line break

        Segments line;
        bool lineHasWord = false;
        for (const Word& word : words) {
            // Breaks come only before a word and only after another word on the line. A word wider
            // than the box therefore gets a line to itself and overflows instead of being split.
            if (!word.space && lineHasWord && wrapWidth > 0) {
                Segments candidate = line;
                for (const Segment& s : word.segments) append(candidate, s);
                if (measure(*font_, candidate) > wrapWidth + kFitSlack) {
                    // Spaces at a wrap are dropped so that they do not shift centred or
                    // right-aligned text. Those at the end of a hard line stay and count towards
                    // its width.
                    trimTrailingSpaces(line);
                    lines_.push_back(makeLine(*font_, line, options.visibleCharacters));
                    line.clear();
                }
            }
            for (const Segment& s : word.segments) append(line, s);
            lineHasWord = lineHasWord || !word.space;
        }
        // Runs for an empty hard line too, so blank lines keep their height.
        lines_.push_back(makeLine(*font_, line, options.visibleCharacters));
    }
    place(options);
}

void TextLayout::place(const TextLayoutOptions& options) {
    const float advance = static_cast<float>(font_->lineSkip()) * options.lineSpacing;
    const auto count = static_cast<float>(lines_.size());
    float width = 0;
    for (const TextLayoutLine& line : lines_) width = std::max(width, line.width);
    // The last line counts with the font height instead of a full advance: three lines with
    // advance 30 and font height 24 take 84.
    const float height = lines_.empty() ? 0 : (count - 1) * advance + static_cast<float>(font_->height());
    const float boxWidth = box_.x > 0 ? box_.x : width;
    const float boxHeight = box_.y > 0 ? box_.y : height;

    const float h = alignFactor(options.alignment.horizontal);
    // Negative when the text is taller than the box and not top-aligned: height 84 in a box of 50,
    // centred, starts at -17 and overflows equally at both ends.
    const float top = (boxHeight - height) * alignFactor(options.alignment.vertical);
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        lines_[i].x = (boxWidth - lines_[i].width) * h;
        lines_[i].top = top + static_cast<float>(i) * advance;
    }
    origin_ = {(boxWidth - width) * h, top};
    size_ = {width, height};
}

bool TextLayout::fits() const {
    // A box side of zero or less sets no limit.
    return (box_.x <= 0 || size_.x <= box_.x + kFitSlack) && (box_.y <= 0 || size_.y <= box_.y + kFitSlack);
}

// Binary search, which relies on a text that fits at one size also fitting at smaller ones.
// Returns 0 if the font cannot be opened at the smallest size, and that smallest size if nothing
// fits.
int TextLayout::bestFitSize(const std::filesystem::path& fontFile, const std::vector<TextLine>& lines,
                            const TextLayoutOptions& options, int minSize, int maxSize) {
    int low = std::clamp(std::min(minSize, maxSize), Font::kMinPixelSize, Font::kMaxPixelSize);
    int high = std::clamp(std::max(minSize, maxSize), Font::kMinPixelSize, Font::kMaxPixelSize);
    if (!Font::open(fontFile, low)) return 0;
    while (low < high) {
        // Rounds up so the range shrinks each time: for 10 and 11 it tries 11, where rounding down
        // would pick 10 and could repeat forever.
        const int middle = low + (high - low + 1) / 2;
        std::shared_ptr<const Font> font = Font::open(fontFile, middle);
        if (font && TextLayout(font, lines, options).fits())
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

TextLayout::Image TextLayout::render(Color baseColor) const {
    struct Placed {
        LineImage image;
        int x, y;
    };
    std::vector<Placed> placed;
    int left = 0, top = 0, right = 0, bottom = 0;
    for (const TextLayoutLine& line : lines_) {
        for (const TextPiece& piece : line.pieces) {
            LineImage image = font_->render(piece.text, piece.color.value_or(baseColor));
            if (!image.texture) continue;
            const int x = static_cast<int>(std::lround(line.x + piece.x));
            // Puts row `lineTop` of the image on the top of the line, so pieces of differing image
            // heights line up.
            const int y = static_cast<int>(std::lround(line.top)) - image.lineTop;
            // The bounds start at the first image and not at 0, 0, or the result would include
            // empty space up to the layout origin.
            if (placed.empty()) {
                left = x;
                top = y;
                right = x;
                bottom = y;
            }
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x + image.texture->width);
            bottom = std::max(bottom, y + image.texture->height);
            placed.push_back({std::move(image), x, y});
        }
    }
    if (placed.empty()) return {};

    const int width = right - left, height = bottom - top;
    // Zero-filled, so pixels no piece covers stay transparent.
    auto pixels = std::make_shared<std::vector<std::uint8_t>>(static_cast<std::size_t>(width) * height * 4);
    for (const Placed& p : placed) {
        const Texture& from = *p.image.texture;
        const auto* src = static_cast<const std::uint8_t*>(from.pixels.get());
        for (int y = 0; y < from.height; ++y) {
            std::uint8_t* dstRow =
                pixels->data() + (static_cast<std::size_t>(p.y - top + y) * width + (p.x - left)) * 4;
            const std::uint8_t* srcRow = src + static_cast<std::size_t>(y) * from.width * 4;
            // Blended and not copied, because images of neighbouring pieces may overlap.
            for (int x = 0; x < from.width; ++x) blendOver(dstRow + x * 4, srcRow + x * 4);
        }
    }
    auto texture = std::make_shared<Texture>();
    texture->width = width;
    texture->height = height;
    // Points at the pixels but shares ownership of the vector, which thus lives as long as the
    // texture uses it.
    texture->pixels = std::shared_ptr<const void>(pixels, pixels->data());
    return {std::move(texture), {static_cast<float>(left), static_cast<float>(top)}};
}

} // namespace eng
