/*
 * Parses strings with colour tags into lines of coloured runs, counts their visible characters and
 * cuts them to a given number. The first tests compare parsed runs with tables of expected ones,
 * both for good tags and for broken ones that stay as text. The later tests build on this: a cut
 * string is parsed again and must show the same characters in the same colours as the start of the
 * full text.
 */
#include "engine/RichText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using eng::Color;
using eng::RichText;
using eng::TextLine;
using eng::TextRun;

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr std::nullopt_t kPlain = std::nullopt;

// Makes failed comparisons readable. A plain run "ab" on one line prints as ['ab' ], a coloured
// one adds "@" and its four channels, and an empty line prints as [].
std::string describe(const std::vector<TextLine>& lines) {
    std::string out;
    for (const TextLine& line : lines) {
        out += "[";
        for (const TextRun& run : line) {
            out += "'" + run.text + "'";
            if (run.color)
                out += "@" + std::to_string(run.color->r) + "," + std::to_string(run.color->g) + "," +
                       std::to_string(run.color->b) + "," + std::to_string(run.color->a);
            out += " ";
        }
        out += "]";
    }
    return out;
}

TEST(TextTagsTest, TagsGiveRunsInTheirColours) {
    // Runs are compared exactly, so their boundaries matter: an empty tag pair must leave "ab" as
    // one run, not two. An empty source still has one line, without runs. Alpha is the last hex
    // pair over 255, so 80 gives 128 / 255. A colour open at a line break goes on in the next
    // line.
    const struct {
        const char* name;
        std::string source;
        std::vector<TextLine> lines;
    } cases[] = {
        {"plain", "Xin chào", {{{"Xin chào", kPlain}}}},
        {"empty", "", {{}}},
        {"one tag", "Bạn <color=#FF0000>thua</color> rồi", {{{"Bạn ", kPlain}, {"thua", kRed}, {" rồi", kPlain}}}},
        {"lower-case hex", "<color=#00ff00>ok</color>", {{{"ok", kGreen}}}},
        {"alpha", "<color=#FF000080>half</color>", {{{"half", Color{1, 0, 0, 128.0f / 255}}}}},
        {"nested tags take over and give back",
         "<color=#FF0000>a<color=#00FF00>b</color>c</color>",
         {{{"a", kRed}, {"b", kGreen}, {"c", kRed}}}},
        {"line breaks keep the colour", "x<color=#FF0000>1\n2</color>\n\ny",
         {{{"x", kPlain}, {"1", kRed}}, {{"2", kRed}}, {}, {{"y", kPlain}}}},
        {"empty tag pair", "a<color=#FF0000></color>b", {{{"ab", kPlain}}}},
        {"other tags are text", "<b>x</b>", {{{"<b>x</b>", kPlain}}}},
    };
    for (const auto& c : cases) {
        const RichText rich(c.source);
        EXPECT_EQ(rich.lines(), c.lines) << c.name << ": " << describe(rich.lines());
    }
}

TEST(TextTagsTest, BrokenTagsAreDrawnAsPlainText) {
    // A tag that fails to parse or has no partner stays in the text with all its characters. A
    // closing tag pairs with the innermost open one, so with two opened and one closed it is the
    // outer tag that turns into text.
    const struct {
        const char* name;
        std::string source;
        std::vector<TextLine> lines;
    } cases[] = {
        {"no closing bracket", "a<color=#FF0000 b", {{{"a<color=#FF0000 b", kPlain}}}},
        {"bad hex", "<color=#GG0000>x</color>", {{{"<color=#GG0000>x</color>", kPlain}}}},
        {"too few digits", "<color=#F00>x</color>", {{{"<color=#F00>x</color>", kPlain}}}},
        {"no hash", "<color=FF0000>x</color>", {{{"<color=FF0000>x</color>", kPlain}}}},
        {"stray closing tag", "x</color>y", {{{"x</color>y", kPlain}}}},
        {"never closed", "<color=#FF0000>forever", {{{"<color=#FF0000>forever", kPlain}}}},
        {"outer never closed, inner fine", "<color=#FF0000>a<color=#00FF00>b</color>",
         {{{"<color=#FF0000>a", kPlain}, {"b", kGreen}}}},
        {"extra closing tag after a pair", "<color=#FF0000>a</color></color>",
         {{{"a", kRed}, {"</color>", kPlain}}}},
    };
    for (const auto& c : cases) {
        const RichText rich(c.source);
        EXPECT_EQ(rich.lines(), c.lines) << c.name << ": " << describe(rich.lines());
    }
}

TEST(TextTagsTest, WithTagsOffEverythingIsText) {
    const RichText rich("<color=#FF0000>a</color>\nb", false);
    EXPECT_EQ(rich.lines(), (std::vector<TextLine>{{{"<color=#FF0000>a</color>", kPlain}}, {{"b", kPlain}}}));
    // With tags off, the markup counts as well: 15 characters for the opening tag, 1 for "a", 8
    // for the closing tag, 1 for the line break and 1 for "b" make 26.
    EXPECT_EQ(rich.visibleCount(), 26);
    // 16 characters are the opening tag and "a". No closing tag is added, since nothing is open
    // when tags are off.
    EXPECT_EQ(rich.cut(16), "<color=#FF0000>a");
}

TEST(TextTagsTest, VisibleCountIsCodePointsOutsideTags) {
    // Accented letters count once however many bytes they take, and so does a line break. An
    // unpaired closing tag is text and adds its 8 characters, and a byte that isn't valid UTF-8
    // counts as one.
    const struct {
        std::string source;
        int count;
    } cases[] = {
        {"", 0},
        {"abc", 3},
        {"Cần mạng", 8},
        {"<color=#FF0000>Đỏ</color>!", 3},
        {"a\nb", 3},
        {"x</color>", 9},
        {"bad\xFF", 4},
    };
    for (const auto& c : cases) EXPECT_EQ(RichText(c.source).visibleCount(), c.count) << c.source;
}

// Each visible character with the colour it is drawn in; line breaks as '\n'.
std::vector<std::pair<std::string, std::optional<Color>>> shown(const RichText& rich) {
    std::vector<std::pair<std::string, std::optional<Color>>> out;
    for (std::size_t i = 0; i < rich.lines().size(); ++i) {
        // The break has no colour even inside a coloured span, because lines are stored apart and
        // keep no run for it.
        if (i > 0) out.emplace_back("\n", std::nullopt);
        for (const TextRun& run : rich.lines()[i])
            for (std::size_t at = 0; at < run.text.size();) {
                // Steps by whole UTF-8 characters, so an accented letter stays one entry. The loop
                // ends only if the length is at least 1.
                const std::size_t length = eng::utf8CharLength(run.text, at);
                out.emplace_back(run.text.substr(at, length), run.color);
                at += length;
            }
    }
    return out;
}

TEST(TextTagsTest, CutKeepsTagsWholeAndClosesTheOpenOnes) {
    // The count is in visible characters, not bytes. Closing tags are added for whatever is open
    // at the cut, but a cut just before a tag leaves no empty pair behind. A negative count or one
    // past the end returns the source unchanged. An opening tag without a partner is text and can
    // be cut in the middle.
    const struct {
        std::string source;
        int count;
        std::string cut;
    } cases[] = {
        {"<color=#FF0000>Xin chào</color> bạn", 3, "<color=#FF0000>Xin</color>"},
        {"<color=#FF0000>a<color=#00FF00>bc</color></color>", 2,
         "<color=#FF0000>a<color=#00FF00>b</color></color>"},
        {"Cần", 2, "Cầ"},
        {"ab<color=#FF0000>cd</color>", 2, "ab"},
        {"ab<color=#FF0000>cd</color>", 0, ""},
        {"ab<color=#FF0000>cd</color>", -1, "ab<color=#FF0000>cd</color>"},
        {"ab<color=#FF0000>cd</color>", 99, "ab<color=#FF0000>cd</color>"},
        {"<color=#FF0000>forever", 3, "<co"},
    };
    for (const auto& c : cases) EXPECT_EQ(RichText(c.source).cut(c.count), c.cut) << c.source << " @" << c.count;
}

TEST(TextTagsTest, EveryCutShowsThePrefixInTheSameColours) {
    // In the second source a cut may close only the inner tag. One closing tag too many would pair
    // with the outer one and turn its text into a live tag.
    const std::string sources[] = {
        "Chào <color=#FF0000>bạn\nmới <color=#00FF0080>nhé</color>!</color> xong",
        "<color=#FF0000>a<color=#00FF00>bc</color>d",  // outer tag is text
        "x</color><color=#FF0000>y</color>",
        "<color=#FF0000>a</color>\n\n<color=#00FF00>b</color>",
    };
    for (const std::string& source : sources) {
        const RichText full(source);
        const auto all = shown(full);
        // Runs from the empty cut to the full text, both included. The prefix below needs shown()
        // to give one entry per counted character, line breaks included.
        for (int n = 0; n <= full.visibleCount(); ++n) {
            const RichText cut(full.cut(n));
            EXPECT_EQ(cut.visibleCount(), n) << source << " @" << n;
            const auto prefix = std::vector(all.begin(), all.begin() + n);
            EXPECT_EQ(shown(cut), prefix) << source << " @" << n << ": " << full.cut(n);
        }
    }
}

} // namespace
