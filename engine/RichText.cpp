/*
 * Turns a tagged string into coloured lines in three passes, run in order by the constructor. The
 * first cuts the source into text and tag tokens, the second turns tags without a partner back
 * into text, and the third groups what is left into runs and counts the visible characters. The
 * order matters, because the last pass pops a colour for each closing token and relies on the
 * tokens being paired. Tokens hold offsets into source_, so cut can walk them again later.
 */
#include "engine/RichText.h"

#include <utf8proc.h>

#include <charconv>

namespace eng {
namespace {

constexpr std::string_view kOpenPrefix = "<color=";
constexpr std::string_view kClose = "</color>";

// "#RRGGBB" or "#RRGGBBAA", hex digits in either case.
std::optional<Color> parseHexColor(std::string_view value) {
    if (value.size() != 7 && value.size() != 9) return std::nullopt;
    if (value.front() != '#') return std::nullopt;
    float channels[4] = {1, 1, 1, 1};
    // Channel i has its two digits at offset 1 + 2i. Seven characters give i = 0 to 2 and leave
    // alpha at 1; nine also read alpha. In "#FF8000", i = 1 reads "80", which is 128 and is stored
    // as 128 / 255, about 0.5.
    for (std::size_t i = 0; i * 2 + 1 < value.size(); ++i) {
        unsigned byte = 0;
        const char* first = value.data() + 1 + i * 2;
        const auto [end, error] = std::from_chars(first, first + 2, byte, 16);
        // from_chars reports no error once it has read one digit, so "1G" is turned down only by
        // the check on end.
        if (error != std::errc() || end != first + 2) return std::nullopt;
        channels[i] = static_cast<float>(byte) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

} // namespace

std::size_t utf8CharLength(std::string_view text, std::size_t at) {
    utf8proc_int32_t codePoint = 0;
    const auto length = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data() + at),
                                         static_cast<utf8proc_ssize_t>(text.size() - at), &codePoint);
    // Malformed bytes give a negative length. Counting them as 1 keeps the loops that step by this
    // value moving forward.
    return length > 0 ? static_cast<std::size_t>(length) : 1;
}

RichText::RichText(std::string_view source, bool tags) : source_(source) {
    tokenize(tags);
    demoteUnpairedTags();
    buildLines();
}

void RichText::tokenize(bool tags) {
    const std::string_view text = source_;
    auto addText = [&](std::size_t begin, std::size_t size) {
        // Characters arrive one at a time, so text that directly follows the last text token
        // extends it instead of adding a token per letter.
        if (!tokens_.empty() && tokens_.back().kind == TokenKind::Text &&
            tokens_.back().begin + tokens_.back().size == begin)
            tokens_.back().size += size;
        else
            tokens_.push_back({TokenKind::Text, begin, size, {}});
    };
    std::size_t at = 0;
    while (at < text.size()) {
        const std::string_view rest = text.substr(at);
        if (tags && rest.starts_with(kClose)) {
            tokens_.push_back({TokenKind::Close, at, kClose.size(), {}});
            at += kClose.size();
            continue;
        }
        if (tags && rest.starts_with(kOpenPrefix)) {
            // For "<color=#FF0000>" the '>' is at 14, so the value is the 7 characters after the
            // prefix and the token takes 15. If the value does not parse, only the '<' becomes
            // text and scanning resumes right after it, so a valid tag further on is still found.
            const std::size_t end = rest.find('>');
            if (end != std::string_view::npos) {
                const std::string_view value = rest.substr(kOpenPrefix.size(), end - kOpenPrefix.size());
                if (std::optional<Color> color = parseHexColor(value)) {
                    tokens_.push_back({TokenKind::Open, at, end + 1, *color});
                    at += end + 1;
                    continue;
                }
            }
        }
        const std::size_t length = utf8CharLength(text, at);
        addText(at, length);
        at += length;
    }
}

// Pairs tags like brackets, each closing tag with the latest opening one. In
// "<color=#FF0000>a<color=#00FF00>b</color>" the closing tag takes the green one, and the red one
// stays on the stack and becomes text.
void RichText::demoteUnpairedTags() {
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < tokens_.size(); ++i) {
        Token& token = tokens_[i];
        if (token.kind == TokenKind::Open) {
            open.push_back(i);
        } else if (token.kind == TokenKind::Close) {
            if (open.empty())
                token.kind = TokenKind::Text;
            else
                open.pop_back();
        }
    }
    for (std::size_t i : open) tokens_[i].kind = TokenKind::Text;
}

void RichText::buildLines() {
    // There is at least one line from the start, so lines_.back() is valid below. An empty source
    // gives one empty line, and "a\n" gives two.
    lines_.assign(1, {});
    std::vector<Color> colors;
    for (const Token& token : tokens_) {
        if (token.kind == TokenKind::Open) {
            colors.push_back(token.color);
            continue;
        }
        if (token.kind == TokenKind::Close) {
            // The stack cannot be empty here, since closing tokens without a partner are text by
            // now.
            colors.pop_back();
            continue;
        }
        const std::optional<Color> color = colors.empty() ? std::nullopt : std::optional<Color>(colors.back());
        const std::string_view text = std::string_view(source_).substr(token.begin, token.size);
        std::size_t at = 0;
        while (at < text.size()) {
            ++visibleCount_;
            if (text[at] == '\n') {
                lines_.emplace_back();
                ++at;
                continue;
            }
            const std::size_t length = utf8CharLength(text, at);
            TextLine& line = lines_.back();
            // A run ends only where the colour changes or the line does, so text on both sides of
            // a demoted tag of the same colour joins into one run.
            if (line.empty() || line.back().color != color) line.push_back({{}, color});
            line.back().text.append(text.substr(at, length));
            at += length;
        }
    }
}

std::string RichText::cut(int count) const {
    if (count < 0 || count >= visibleCount_) return source_;
    std::string out;
    int remaining = count;
    int openTags = 0;
    for (const Token& token : tokens_) {
        // Checked before tags too, so a tag right after the last visible character is not copied.
        // For "<color=#FF0000>ab</color>c", cut(2) copies the opening tag and "ab", stops, and the
        // loop at the end adds the closing tag. cut(0) gives an empty string.
        if (remaining == 0) break;
        const std::string_view text = std::string_view(source_).substr(token.begin, token.size);
        if (token.kind != TokenKind::Text) {
            openTags += token.kind == TokenKind::Open ? 1 : -1;
            out.append(text);
            continue;
        }
        std::size_t at = 0;
        while (at < text.size() && remaining > 0) {
            at += utf8CharLength(text, at);
            --remaining;
        }
        out.append(text.substr(0, at));
    }
    for (; openTags > 0; --openTags) out.append(kClose);
    return out;
}

} // namespace eng
