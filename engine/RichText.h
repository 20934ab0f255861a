#pragma once
#include "engine/Color.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// A stretch of text in one colour; no colour means the text's own.
struct TextRun {
    std::string text;
    std::optional<Color> color;
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

// The runs of one line, in order; an empty line has none.
using TextLine = std::vector<TextRun>;

// Bytes of the UTF-8 character starting at `at` (1 for a byte that starts none),
// so that counts and cuts never split a letter.
std::size_t utf8CharLength(std::string_view text, std::size_t at);

// Text with colour tags, `<color=#RRGGBB>` or `<color=#RRGGBBAA>` up to `</color>`
// (nested tags take over until they close), and "\n" line breaks. A tag that does
// not read (no closing '>', bad hex, an opening tag never closed, a stray closing
// tag) is kept as plain text, so a typo shows instead of hiding the rest.
class RichText {
public:
    // With `tags` off every character is text.
    explicit RichText(std::string_view source, bool tags = true);

    const std::vector<TextLine>& lines() const { return lines_; }
    // Characters shown: UTF-8 code points outside tags, each line break included.
    int visibleCount() const { return visibleCount_; }
    // The source up to its first `count` visible characters (all of it when `count`
    // is negative), tags kept whole and the ones still open closed, so the cut reads
    // in the same colours (typing effects).
    std::string cut(int count) const;

private:
    enum class TokenKind { Text, Open, Close };
    struct Token {
        TokenKind kind;
        std::size_t begin, size;  // in source_
        Color color;              // of an opening tag
    };

    void tokenize(bool tags);
    void demoteUnpairedTags();
    void buildLines();

    std::string source_;
    std::vector<Token> tokens_;
    std::vector<TextLine> lines_;
    int visibleCount_ = 0;
};

} // namespace eng
