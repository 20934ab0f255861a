/*
 * Paints each rating word, digit and the x onto its own canvas and packs them into one atlas. Text
 * becomes a single shape, over which shadow, outlined fill and glint are layered in that order.
 * ratingPopupObject looks the four word frames up by name, so both must agree.
 */
#include "tools/demo/ArtPopup.h"

#include "tools/demo/ArtAtlas.h"
#include "tools/demo/ArtLettering.h"

#include <string>

namespace demo {
namespace {

constexpr float kPixelsPerUnit = 100;
constexpr float kScale = 6;  // pixels per lettering unit: capitals are 60 pixels tall
constexpr float kThickness = 3.2f, kOutline = 1.5f, kMargin = 4;
const Rgba kInk = hex(0x1d1530);

// A word or digit in thick letters: shadow, outline, a lit fill and a glint, slanted a little.
ArtCanvas word(const std::string& text, Rgba top, Rgba bottom, float slant) {
    const Lettering l = lettering(text, kThickness);
    // The height is 10 + 2 * 4 = 18 units, or 108 pixels, as ratingArt assumes; only the width
    // follows the text.
    const float w = l.width + 2 * kMargin, h = 10 + 2 * kMargin;
    ArtCanvas c(static_cast<int>(w * kScale), static_cast<int>(h * kScale), kScale, {w * kScale / 2, (h - kMargin) * kScale});
    // Centred first, so the slant turns about the word's middle, at half the capitals' height.
    const Shape s = rotated(moved(l.shape, {-l.width / 2, 0}), {0, 5}, slant);
    c.paint(moved(grow(s, kOutline), {0.5f, -0.7f}), kInk, 0.45f, 0.4f);
    c.outlined(s, vertical(top, bottom, 11, -1), kInk, kOutline);
    c.paint(intersect(grow(s, -0.8f), above(6.5f)), hex(0xffffff), 0.4f);
    return c;
}

} // namespace

void writePopupArt(const std::filesystem::path& assets) {
    ArtAtlas atlas(kPixelsPerUnit);
    atlas.add("sick", word("Sick", hex(0xfff27a), hex(0xff9d2e), 6));
    atlas.add("good", word("Good", hex(0xa8ff84), hex(0x2fbf4a), 4));
    atlas.add("bad", word("Bad", hex(0xb6c6ff), hex(0x5a64d8), 2));
    atlas.add("shit", word("Shit", hex(0xd6b48e), hex(0x7a5a3c), -3));
    for (int d = 0; d <= 9; ++d) atlas.add("digit" + std::to_string(d), word(std::to_string(d), hex(0xffffff), hex(0xc9d3ff), 0));
    atlas.add("x", word("x", hex(0xffffff), hex(0xc9d3ff), 0));
    atlas.write(assets, kPopupAtlas);
}

} // namespace demo
