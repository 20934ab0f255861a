/*
 * Lays out short strings in a real font and checks the results against that font's own metrics, so
 * the expected values don't hard-code glyph sizes. Text goes through RichText, which splits it
 * into coloured lines, then TextLayout, which wraps, aligns and limits them; the last tests also
 * render the layout and read its pixels back. The fixture opens the font before a test body runs,
 * and its layout and width helpers need it. Float equality is checked exactly, so an expected
 * value has to be computed the way the layout computes it.
 */
#include "engine/Engine.h"
#include "engine/Font.h"
#include "engine/RichText.h"
#include "engine/TextLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using eng::HorizontalAlign;
using eng::RichText;
using eng::TextLayout;
using eng::TextLayoutOptions;
using eng::Vec2;
using eng::VerticalAlign;

constexpr int kSize = 24;

class TextLayoutTest : public ::testing::Test {
protected:
    // A failed ASSERT in SetUp keeps the test body from running, so the tests use font without a
    // null check. The path is kept in file because the best-fit test opens the same font at other
    // sizes.
    void SetUp() override {
        file = *eng::Font::locate(e.content(), "fonts/DejaVuSans");
        font = eng::Font::open(file, kSize);
        ASSERT_NE(font, nullptr);
    }

    TextLayout layout(const std::string& text, TextLayoutOptions options = {}) const {
        return TextLayout(font, RichText(text).lines(), options);
    }
    float width(const std::string& text) const { return static_cast<float>(font->measure(text)); }

    // The visible text of each line, pieces joined.
    static std::vector<std::string> lineTexts(const TextLayout& l) {
        // Joining the pieces hides where a colour change splits a line; tests of the split itself
        // look at the pieces. A line with nothing visible still gives an entry, an empty string.
        std::vector<std::string> out;
        for (const eng::TextLayoutLine& line : l.lines()) {
            std::string text;
            for (const eng::TextPiece& piece : line.pieces) text += piece.text;
            out.push_back(text);
        }
        return out;
    }

    // Declared before font and so destroyed after it, since members go in reverse order.
    eng::Engine e;
    fs::path file;
    std::shared_ptr<const eng::Font> font;
};

TEST_F(TextLayoutTest, SizeIsTheLongestLineAndEveryLine) {
    const TextLayout one = layout("Cần mạng");
    EXPECT_EQ(one.size().x, width("Cần mạng"));
    EXPECT_EQ(one.size().y, font->height());

    // The final line break opens a third, empty line that counts towards the height. Three lines
    // take two skips and one full font height.
    const TextLayout three = layout("ngắn\nmột dòng dài hơn\n");
    EXPECT_EQ(lineTexts(three), (std::vector<std::string>{"ngắn", "một dòng dài hơn", ""}));
    EXPECT_EQ(three.size().x, width("một dòng dài hơn"));
    EXPECT_EQ(three.size().y, 2 * font->lineSkip() + font->height());

    EXPECT_GT(layout("abcd").size().x, layout("abc").size().x);
    EXPECT_GT(layout("a\nb").size().y, layout("a").size().y);
}

TEST_F(TextLayoutTest, ColourChangesInsideALineKeepItsWidth) {
    const TextLayout tagged = layout("ab<color=#FF0000>cd</color>ef");
    ASSERT_EQ(tagged.lines().size(), 1u);
    // A piece's expected x is the width of all the text before it, measured as one string: "abcd"
    // for the third piece. Adding up "ab" and "cd" could drift from that through rounding or
    // kerning.
    const auto& pieces = tagged.lines()[0].pieces;
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[1].text, "cd");
    EXPECT_EQ(pieces[1].x, width("ab"));
    EXPECT_EQ(pieces[2].x, width("abcd"));
    EXPECT_EQ(tagged.size().x, width("abcdef"));
}

TEST_F(TextLayoutTest, WrapsAtSpacesAndKeepsLongWordsWhole) {
    TextLayoutOptions options;
    options.wrap = true;
    // The box is exactly as wide as "one two", so a line that just fills it must still fit. The
    // height of 0 sets no limit here: rows that wrap to several lines are expected to fit.
    options.box = {width("one two"), 0};
    // Spaces at a break vanish however many there are, while leading ones stay and take up width:
    // "  one two" is wider than the box and breaks after "  one". A word wider than the box stays
    // whole on its own line, and then fits() is false. In the last row the break falls inside the
    // coloured span.
    const struct {
        std::string text;
        std::vector<std::string> lines;
        bool fits;
    } cases[] = {
        {"one two three", {"one two", "three"}, true},
        {"one two   three", {"one two", "three"}, true},
        {"one\ntwo three four", {"one", "two", "three", "four"}, true},
        {"incomprehensibilities ok", {"incomprehensibilities", "ok"}, false},
        {"  one two", {"  one", "two"}, true},
        {"one <color=#FF0000>two three</color>", {"one two", "three"}, true},
    };
    for (const auto& c : cases) {
        const TextLayout l = layout(c.text, options);
        EXPECT_EQ(lineTexts(l), c.lines) << c.text;
        EXPECT_EQ(l.fits(), c.fits) << c.text;
    }

    options.wrap = false;
    EXPECT_EQ(lineTexts(layout("one two three", options)), std::vector<std::string>{"one two three"});
    EXPECT_FALSE(layout("one two three", options).fits());
}

TEST_F(TextLayoutTest, AlignsLinesInTheBox) {
    const Vec2 box{300, 200};
    const float w = width("xin chào"), h = static_cast<float>(font->height());
    // The offset is none, half or all of the free space: a text 100 wide in the box of 300 would
    // start at 0, 100 or 200.
    const struct {
        HorizontalAlign horizontal;
        VerticalAlign vertical;
        Vec2 origin;
    } cases[] = {
        {HorizontalAlign::Left, VerticalAlign::Top, {0, 0}},
        {HorizontalAlign::Center, VerticalAlign::Middle, {(box.x - w) / 2, (box.y - h) / 2}},
        {HorizontalAlign::Right, VerticalAlign::Bottom, {box.x - w, box.y - h}},
        {HorizontalAlign::Center, VerticalAlign::Top, {(box.x - w) / 2, 0}},
    };
    for (const auto& c : cases) {
        TextLayoutOptions options;
        options.box = box;
        options.alignment = {c.horizontal, c.vertical};
        const TextLayout l = layout("xin chào", options);
        EXPECT_EQ(l.origin(), c.origin) << static_cast<int>(c.horizontal) << "," << static_cast<int>(c.vertical);
        EXPECT_EQ(l.lines()[0].x, c.origin.x);
        EXPECT_EQ(l.lines()[0].top, c.origin.y);
    }

    // Each line aligns on its own; the block's origin is that of the longest.
    TextLayoutOptions right;
    right.box = box;
    right.alignment.horizontal = HorizontalAlign::Right;
    const TextLayout two = layout("a\nbbbb", right);
    EXPECT_EQ(two.lines()[0].x, box.x - width("a"));
    EXPECT_EQ(two.lines()[1].x, box.x - width("bbbb"));
    EXPECT_EQ(two.origin().x, box.x - width("bbbb"));
}

TEST_F(TextLayoutTest, LineSpacingScalesTheAdvance) {
    TextLayoutOptions options;
    options.lineSpacing = 1.5f;
    const TextLayout l = layout("a\nb\nc", options);
    // The spacing scales the distance between line tops but not the last line's own height, so
    // three lines span two advances plus one plain font height.
    const float advance = static_cast<float>(font->lineSkip()) * 1.5f;
    EXPECT_EQ(l.lines()[2].top, 2 * advance);
    EXPECT_EQ(l.size().y, 2 * advance + font->height());
}

TEST_F(TextLayoutTest, BestFitPicksTheLargestSizeThatFits) {
    const std::string text = "Một câu khá dài để thử cỡ chữ";
    TextLayoutOptions options;
    options.box = {200, 60};
    for (bool wrap : {false, true}) {
        options.wrap = wrap;
        const auto lines = RichText(text).lines();
        const int size = TextLayout::bestFitSize(file, lines, options, 6, 60);
        // The answer has to lie strictly between the bounds. At 6 or 60 it could come from the end
        // of the range and not from the box.
        ASSERT_GT(size, 6) << wrap;
        ASSERT_LT(size, 60) << wrap;
        // The size is pinned from both sides: it fits, and the next one up doesn't.
        EXPECT_TRUE(TextLayout(eng::Font::open(file, size), lines, options).fits()) << wrap << " at " << size;
        EXPECT_FALSE(TextLayout(eng::Font::open(file, size + 1), lines, options).fits()) << wrap << " at " << size + 1;
    }

    options.wrap = false;
    const auto lines = RichText(text).lines();
    EXPECT_EQ(TextLayout::bestFitSize(file, lines, options, 40, 60), 40);  // nothing fits: the smallest
    EXPECT_EQ(TextLayout::bestFitSize(file, RichText("a").lines(), options, 6, 30), 30);  // all fit: the largest
    EXPECT_EQ(TextLayout::bestFitSize(file, RichText("a").lines(), options, 30, 6), 30);  // range given backwards
    // A font that can't be opened gives 0, which is below the range and so can't be mistaken for a
    // size.
    EXPECT_EQ(TextLayout::bestFitSize("/no/such/font.ttf", lines, options, 6, 30), 0);
}

TEST_F(TextLayoutTest, VisibleLimitHidesCharactersWithoutMovingAny) {
    const std::string text = "ab<color=#FF0000>cd</color>\nef";
    const TextLayout whole = layout(text);
    // The text counts seven characters: four letters, the line break and two more letters, with
    // the tags left out. Both -1 and a limit beyond the count show everything. Fully hidden lines
    // stay as empty strings, so the number of lines is the same at each limit.
    const struct {
        int visible;
        std::vector<std::string> lines;
    } cases[] = {
        {-1, {"abcd", "ef"}}, {0, {"", ""}}, {1, {"a", ""}}, {3, {"abc", ""}},
        {4, {"abcd", ""}},    {5, {"abcd", ""}},  // the line break takes one
        {6, {"abcd", "e"}},   {99, {"abcd", "ef"}},
    };
    for (const auto& c : cases) {
        TextLayoutOptions options;
        options.visibleCharacters = c.visible;
        const TextLayout l = layout(text, options);
        EXPECT_EQ(lineTexts(l), c.lines) << c.visible;
        EXPECT_EQ(l.size(), whole.size()) << c.visible;
    }

    TextLayoutOptions three;
    three.visibleCharacters = 3;
    // Three characters end inside the red span. The shortened piece "c" keeps the colour and x of
    // the whole "cd".
    const TextLayout l = layout(text, three);
    ASSERT_EQ(l.lines()[0].pieces.size(), 2u);
    EXPECT_EQ(l.lines()[0].pieces[1].text, "c");
    EXPECT_EQ(l.lines()[0].pieces[1].color, (eng::Color{1, 0, 0, 1}));
    EXPECT_EQ(l.lines()[0].pieces[1].x, whole.lines()[0].pieces[1].x);
}

struct Rgba {
    int r, g, b, a;
};

// Expects rows from the top down, four bytes per pixel and no padding between rows: in a texture
// 10 wide, pixel (2, 1) starts at byte (1 * 10 + 2) * 4 = 48. Bounds aren't checked, so the caller
// keeps x and y inside the texture.
Rgba pixel(const eng::Texture& t, int x, int y) {
    const auto* p = static_cast<const std::uint8_t*>(t.pixels.get()) + (static_cast<std::size_t>(y) * t.width + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

// Whether some well-covered pixel in columns [from, to) of the image is close to the colour.
bool hasInkNear(const eng::Texture& t, int from, int to, Rgba color) {
    // Columns are clamped to the texture, so a span may reach past its edges; an empty span gives
    // false.
    for (int y = 0; y < t.height; ++y)
        for (int x = std::max(from, 0); x < std::min(to, t.width); ++x) {
            const Rgba p = pixel(t, x, y);
            // The alpha threshold skips the faint edges of glyphs. For red, r must be above 215
            // and g and b below 40, so no pixel can pass as both red and blue.
            if (p.a > 160 && std::abs(p.r - color.r) < 40 && std::abs(p.g - color.g) < 40 &&
                std::abs(p.b - color.b) < 40)
                return true;
        }
    return false;
}

TEST_F(TextLayoutTest, TaggedSpanIsRasterisedInItsColour) {
    const TextLayout l = layout("plain <color=#FF0000>red</color> blue");
    const TextLayout::Image image = l.render({0, 0, 1, 1});
    ASSERT_NE(image.texture, nullptr);
    const eng::Texture& t = *image.texture;
    ASSERT_TRUE(t.pixels);
    EXPECT_EQ(t.width, static_cast<int>(l.size().x));
    EXPECT_EQ(t.height, font->height());

    const auto& pieces = l.lines()[0].pieces;
    ASSERT_EQ(pieces.size(), 3u);
    // Piece positions serve as column bounds in the image. Checking that the other colour is
    // absent catches a colour that leaks over a boundary, which a check for presence alone would
    // let through.
    const int redFrom = static_cast<int>(pieces[1].x), redTo = static_cast<int>(pieces[2].x);
    const Rgba red{255, 0, 0, 255}, blue{0, 0, 255, 255};
    EXPECT_TRUE(hasInkNear(t, redFrom, redTo, red));
    EXPECT_FALSE(hasInkNear(t, redFrom, redTo, blue));
    EXPECT_TRUE(hasInkNear(t, 0, redFrom, blue));
    EXPECT_FALSE(hasInkNear(t, 0, redFrom, red));
    EXPECT_FALSE(hasInkNear(t, redTo, t.width, red));
}

TEST_F(TextLayoutTest, RenderedLinesStackDownwardsFromTheOrigin) {
    TextLayoutOptions options;
    // The odd height can put the centred origin on half a pixel, which the image's origin has to
    // round.
    options.box = {400, 301};
    options.alignment = {HorizontalAlign::Center, VerticalAlign::Middle};
    const TextLayout l = layout("x\nx", options);
    const TextLayout::Image image = l.render({1, 1, 1, 1});
    ASSERT_NE(image.texture, nullptr);
    EXPECT_EQ(image.origin.x, std::round(l.origin().x));
    EXPECT_EQ(image.origin.y, std::round(l.origin().y));
    EXPECT_EQ(image.texture->height, font->lineSkip() + font->height());
    // The first inked row of each "x", counted from the top of the image.
    std::vector<int> starts;
    bool inInk = false;
    for (int y = 0; y < image.texture->height; ++y) {
        bool inked = false;
        for (int x = 0; x < image.texture->width; ++x) inked = inked || pixel(*image.texture, x, y).a > 0;
        // A start is the change from a blank row to an inked one. The letter "x" has no detached
        // parts, so each line makes a single band of ink.
        if (inked && !inInk) starts.push_back(y);
        inInk = inked;
    }
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_GT(starts[0], 0);
    EXPECT_EQ(starts[1] - starts[0], font->lineSkip());
}

TEST_F(TextLayoutTest, MarksAboveTheFirstLineWidenTheImageUpwards) {
    // The stacked marks rise above the line's top, so the image starts higher and grows by the
    // same amount: with an origin y of -3 it would be three rows taller than the font height.
    const TextLayout l = layout("ẲẴ");
    const TextLayout::Image image = l.render({1, 1, 1, 1});
    ASSERT_NE(image.texture, nullptr);
    EXPECT_LT(image.origin.y, l.origin().y);
    EXPECT_EQ(image.texture->height, font->height() - static_cast<int>(image.origin.y));
}

TEST_F(TextLayoutTest, NothingVisibleRendersNothing) {
    // Nothing is drawn for a limit of 0, an empty text or a null font, and the last case also
    // shows that a layout can be built without a font.
    TextLayoutOptions none;
    none.visibleCharacters = 0;
    EXPECT_EQ(layout("abc", none).render({1, 1, 1, 1}).texture, nullptr);
    EXPECT_EQ(layout("").render({1, 1, 1, 1}).texture, nullptr);
    EXPECT_EQ(TextLayout(nullptr, RichText("abc").lines(), {}).render({1, 1, 1, 1}).texture, nullptr);
}

} // namespace
