/*
 * Checks finding, opening, measuring and rendering fonts against the real DejaVu files.
 * Font::locate() turns a content path into a file, and Font::open() turns that file and a pixel
 * size into a shared font, a pair of calls that shippedFont() combines. Rendered lines are
 * examined pixel by pixel through pixel() and inkedRows(), which read the texture memory directly.
 * Positions are compared between images or with the font's own measurements, so the tests do not
 * depend on exact glyph shapes.
 */
#include "engine/Content.h"
#include "engine/Engine.h"
#include "engine/Font.h"
#include "engine/Log.h"
#include "engine/RichText.h"
#include "engine/TextFormat.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr int kSize = 32;

std::shared_ptr<const eng::Font> shippedFont(eng::Engine& e, std::string_view path = "fonts/DejaVuSans",
                                             int size = kSize) {
    // Returns null both when the file is not found and when it cannot be opened, so tests assert
    // the pointer before use.
    const std::optional<fs::path> file = eng::Font::locate(e.content(), path);
    return file ? eng::Font::open(*file, size) : nullptr;
}

// The characters of `text` the font has no glyph for.
std::string missingGlyphs(const eng::Font& font, std::string_view text) {
    // Walks the text by whole UTF-8 characters, so a multi-byte letter is checked as one unit.
    // Collecting the failures, rather than stopping at the first, lets a failed check list all
    // missing letters. The loop relies on the length being above zero.
    std::string missing;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = eng::utf8CharLength(text, at);
        if (!font.hasGlyphs(text.substr(at, length))) missing += std::string(text.substr(at, length)) + " ";
        at += length;
    }
    return missing;
}

struct Rgba {
    std::uint8_t r, g, b, a;
};

Rgba pixel(const eng::Texture& t, int x, int y) {
    // Assumes four bytes per pixel and rows without padding, and does no bounds check. In a
    // texture 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    const auto* p =
        static_cast<const std::uint8_t*>(t.pixels.get()) + (static_cast<std::size_t>(y) * t.width + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

// First and last rows with any ink, counted from the top.
std::pair<int, int> inkedRows(const eng::Texture& t) {
    // Both stay -1 for an image without ink. The alpha limit of 128 ignores the faint smoothed
    // edges of glyphs, which would blur the row numbers.
    int first = -1, last = -1;
    for (int y = 0; y < t.height; ++y)
        for (int x = 0; x < t.width; ++x)
            if (pixel(t, x, y).a > 128) {
                if (first < 0) first = y;
                last = y;
            }
    return {first, last};
}

class FontTest : public ::testing::Test {
protected:
    eng::Engine e;
};

TEST_F(FontTest, ShippedFontIsFoundInTheContent) {
    for (const char* path : {"fonts/DejaVuSans", "fonts/DejaVuSans-Bold"}) {
        const std::optional<fs::path> file = eng::Font::locate(e.content(), path);
        ASSERT_TRUE(file) << path;
        // The parent folder is compared because an installed font could also satisfy the lookup;
        // this makes sure the file came from the content.
        EXPECT_EQ(file->parent_path(), e.content().baseRoot() / "fonts") << path;
        EXPECT_NE(shippedFont(e, path), nullptr) << path;
    }
}

TEST_F(FontTest, InstalledFontIsTheFallbackWhenTheContentHasNone) {
    test::TempFolder tmp;
    eng::EngineConfig config;
    // An empty content root leaves the installed font as the only possible source, so this test
    // needs DejaVu Sans at the system path checked below.
    config.contentRoot = tmp.path();
    eng::Engine bare(config);
    const std::optional<fs::path> file = eng::Font::locate(bare.content(), "fonts/DejaVuSans");
    ASSERT_TRUE(file);
    EXPECT_EQ(*file, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
}

TEST_F(FontTest, EveryVietnameseLetterHasAGlyph) {
    auto font = shippedFont(e);
    ASSERT_NE(font, nullptr);
    const std::string sentence = "Cần mạng để chơi bài hát trong khu vực này !!!";
    const std::string alphabet =
        "aàáảãạ ăằắẳẵặ âầấẩẫậ bcdđ eèéẻẽẹ êềếểễệ ghiìíỉĩị klmn oòóỏõọ ôồốổỗộ ơờớởỡợ pqrst "
        "uùúủũụ ưừứửữự vxyỳýỷỹỵ";
    // The capitals are derived from the lowercase alphabet, so accented uppercase letters are
    // covered without a second list.
    for (const std::string& text : {sentence, alphabet, eng::text::toUpper(alphabet)}) {
        EXPECT_EQ(missingGlyphs(*font, text), "") << text;
        EXPECT_TRUE(font->hasGlyphs(text)) << text;
    }
    EXPECT_TRUE(font->hasGlyphs("ẮẰẲẴẶắằẳẵặƠơƯưĐđ"));
}

TEST_F(FontTest, GlyphCheckRefusesWhatTheFontLacks) {
    auto font = shippedFont(e);
    ASSERT_NE(font, nullptr);
    EXPECT_FALSE(font->hasGlyph(U'\u4E00'));   // CJK is not in DejaVu Sans
    EXPECT_FALSE(font->hasGlyphs("ab\u4E00"));
    // 0xC3 opens a two-byte character that never ends here, so the text is refused although "ab"
    // has glyphs.
    EXPECT_FALSE(font->hasGlyphs("ab\xC3"));   // cut-off UTF-8
    EXPECT_TRUE(font->hasGlyphs(""));
}

TEST_F(FontTest, FontsAreSharedPerFileAndSize) {
    const fs::path file = *eng::Font::locate(e.content(), "fonts/DejaVuSans");
    // Holding this pointer keeps the font alive, so the comparisons below cannot match merely
    // because an address was reused.
    auto a = eng::Font::open(file, 20);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(eng::Font::open(file, 20), a);
    EXPECT_NE(eng::Font::open(file, 21), a);
    // Sizes out of range are clamped to the nearest limit instead of failing.
    EXPECT_EQ(eng::Font::open(file, 0)->pixelSize(), eng::Font::kMinPixelSize);
    EXPECT_EQ(eng::Font::open(file, 100000)->pixelSize(), eng::Font::kMaxPixelSize);
    EXPECT_GT(eng::Font::open(file, 40)->height(), a->height());
}

TEST_F(FontTest, MeasureGrowsWithTheText) {
    auto font = shippedFont(e);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->measure(""), 0);
    EXPECT_GT(font->measure("a"), 0);
    // Strict growth holds for these samples because each adds visible characters to the shorter
    // text.
    EXPECT_GT(font->measure("ab"), font->measure("a"));
    EXPECT_GT(font->measure("Cần mạng"), font->measure("Cần"));
    EXPECT_GE(font->lineSkip(), font->height() - 1);
}

TEST_F(FontTest, RenderGivesTightRgbaRowsTopFirstInTheColour) {
    auto font = shippedFont(e);
    ASSERT_NE(font, nullptr);
    // The colour is given as 0 to 1 per channel and arrives in the texture as 0 to 255.
    const eng::LineImage line = font->render("H_", {1, 0, 0, 1});
    ASSERT_NE(line.texture, nullptr);
    const eng::Texture& t = *line.texture;
    // The width must agree with measure(), since layout relies on that number before anything is
    // rendered.
    EXPECT_EQ(t.width, font->measure("H_"));
    EXPECT_EQ(t.height, font->height());
    EXPECT_EQ(line.lineTop, 0);
    int inked = 0;
    for (int y = 0; y < t.height; ++y)
        for (int x = 0; x < t.width; ++x)
            if (const Rgba p = pixel(t, x, y); p.a > 0) {
                // Only pixels with some alpha are checked. The smoothing may vary the alpha, but
                // the colour itself must stay pure red right to the edges.
                ++inked;
                EXPECT_EQ(p.r, 255);
                EXPECT_EQ(p.g, 0);
                EXPECT_EQ(p.b, 0);
            }
    EXPECT_GT(inked, 20);

    // An underscore lies below the baseline, a macron near the top: rows run downwards.
    const auto low = inkedRows(*font->render("_", {1, 1, 1, 1}).texture);
    const auto high = inkedRows(*font->render("\u00AF", {1, 1, 1, 1}).texture);
    EXPECT_GT(low.first, t.height / 2);
    EXPECT_LT(high.second, t.height / 2);
}

TEST_F(FontTest, StackedMarksRiseAboveTheLineTop) {
    auto font = shippedFont(e);
    ASSERT_NE(font, nullptr);
    const eng::LineImage plain = font->render("A", {1, 1, 1, 1});
    const eng::LineImage stacked = font->render("AẲ", {1, 1, 1, 1});
    ASSERT_NE(stacked.texture, nullptr);
    // lineTop is the number of rows the image extends above the normal line top, and the texture
    // is taller by just that amount. With a plain height of 38 and a lineTop of 5 it would be 43
    // rows.
    EXPECT_GT(stacked.lineTop, 0);
    EXPECT_EQ(stacked.texture->height, plain.texture->height + stacked.lineTop);
    // The plain "A" sits at the same place below the line top in both images.
    const int plainBottom = inkedRows(*plain.texture).second;
    int stackedBottom = -1;
    // Limits the scan to the columns of the first "A", so that the accented letter beside it does
    // not affect the result.
    const int aWidth = font->measure("A");
    for (int y = 0; y < stacked.texture->height; ++y)
        for (int x = 0; x < aWidth; ++x)
            if (pixel(*stacked.texture, x, y).a > 128) stackedBottom = y;
    // Subtracting lineTop converts the row to the plain image's coordinates. If it were ignored
    // when drawing, accented lines would sit lower than their neighbours.
    EXPECT_EQ(stackedBottom - stacked.lineTop, plainBottom);
}

TEST_F(FontTest, EmptyLineRendersNothing) {
    auto font = shippedFont(e);
    ASSERT_NE(font, nullptr);
    // There is no zero-sized texture for an empty line, so callers must expect null here.
    EXPECT_EQ(font->render("", {1, 1, 1, 1}).texture, nullptr);
}

TEST_F(FontTest, MissingOrBrokenFontIsLoggedOnceAndGivesNothing) {
    eng::LogCapture cap;
    // The repeated lookup fails again but must not log again. The unusual face name keeps other
    // lookups from having already used up the one message.
    EXPECT_FALSE(eng::Font::locate(e.content(), "fonts/FontTestNoSuchFace"));
    EXPECT_FALSE(eng::Font::locate(e.content(), "fonts/FontTestNoSuchFace"));
    EXPECT_EQ(cap.count("fonts/FontTestNoSuchFace"), 1);

    test::TempFolder tmp;
    const fs::path junk = tmp.write("Junk.ttf", "not a font at all");
    EXPECT_EQ(eng::Font::open(junk, 20), nullptr);
    // A second size of the same broken file adds no further line: the message is limited per file,
    // not per file and size.
    EXPECT_EQ(eng::Font::open(junk, 24), nullptr);
    EXPECT_EQ(cap.count(junk.string()), 1);
}

} // namespace
