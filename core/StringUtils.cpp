/*
 * Strips diacritics from text and formats grouped numbers. There are two ways to strip:
 * ConvertStringToUnUnicode replaces the letters of a fixed table, while convertToUnSign3
 * decomposes the text with utf8proc and drops the combining marks, which also covers letters
 * outside that table. The replacement list is built once on first use and then shared by later
 * calls.
 */
#include "core/StringUtils.h"

#include "engine/Engine.h"
#include "engine/TextFormat.h"

#include <utf8proc.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <vector>

namespace tap {
namespace {

struct Letters {
    char base;
    std::string_view letters;
};

// The order matters: letters are replaced one after another, each lower then upper case.
constexpr std::array<Letters, 7> kTable{{
    {'a', "á à ả ã ạ â ấ ầ ẩ ẫ ậ ă ắ ằ ẳ ẵ ặ"},
    {'d', "đ"},
    {'e', "é è ẻ ẽ ẹ ê ế ề ể ễ ệ"},
    {'i', "í ì ỉ ĩ ị"},
    {'o', "ó ò ỏ õ ọ ô ố ồ ổ ỗ ộ ơ ớ ờ ở ỡ ợ"},
    {'u', "ú ù ủ ũ ụ ư ứ ừ ử ữ ự"},
    {'y', "ý ỳ ỷ ỹ ỵ"},
}};

struct Replacement {
    std::string from;
    std::string to;
};

// Each letter followed by its upper-case form, in table order.
const std::vector<Replacement>& replacements() {
    // A function-local static: built on the first call, with initialisation that is thread-safe by
    // the language.
    static const std::vector<Replacement> list = [] {
        std::vector<Replacement> out;
        for (const Letters& row : kTable) {
            const std::string base(1, row.base);
            std::size_t at = 0;
            // Splits the row at its spaces. Letters take several bytes in UTF-8, so they are cut
            // out as substrings and not as single chars.
            while (at < row.letters.size()) {
                std::size_t end = row.letters.find(' ', at);
                if (end == std::string_view::npos) end = row.letters.size();
                const std::string letter(row.letters.substr(at, end - at));
                out.push_back({letter, base});
                // The base is raised too, so that an upper-case letter becomes an upper-case base:
                // "Đ" gives "D".
                out.push_back({eng::text::toUpper(letter), eng::text::toUpper(base)});
                at = end + 1;
            }
        }
        return out;
    }();
    return list;
}

// Searching resumes after the inserted text, so a replacement is never scanned again. from must
// not be empty, because an empty text is found at every position and the loop would not end.
void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// With no engine running, the default configuration supplies the separator.
std::string separator() {
    const eng::Engine* engine = eng::Engine::current();
    return engine ? engine->config().groupSeparator : eng::EngineConfig{}.groupSeparator;
}

// NFD of the text; the text itself when it is not valid UTF-8.
std::string decomposed(std::string_view text) {
    utf8proc_uint8_t* out = nullptr;
    const auto length = utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(text.data()),
                                     static_cast<utf8proc_ssize_t>(text.size()), &out, UTF8PROC_DECOMPOSE);
    // utf8proc_map allocates the buffer with malloc and leaves it to the caller, hence free as the
    // deleter. Owning it before the length test covers both returns.
    const std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> owned(out, &std::free);
    // A negative length is a utf8proc error code, not a size.
    if (length < 0) return std::string(text);
    return std::string(reinterpret_cast<const char*>(out), static_cast<std::size_t>(length));
}

bool isCombiningDiacritic(utf8proc_int32_t c) { return c >= 0x0300 && c <= 0x036F; }

} // namespace

std::string StringUtils::ConvertStringToUnUnicode(std::string_view text) {
    std::string out(text);
    for (const Replacement& r : replacements()) replaceAll(out, r.from, r.to);
    return out;
}

std::string StringUtils::getNumberDot(double value) { return eng::text::groupDigits(value, separator()); }

// For "Đường" the decomposition splits ư and ờ into u and o plus marks, the marks are dropped and
// Đ is mapped by hand, which gives "Duong".
std::string StringUtils::convertToUnSign3(std::string_view text) {
    const std::string nfd = decomposed(text);
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(nfd.data());
    std::string out;
    out.reserve(nfd.size());
    std::size_t at = 0;
    while (at < nfd.size()) {
        utf8proc_int32_t c = 0;
        const auto length = utf8proc_iterate(bytes + at, static_cast<utf8proc_ssize_t>(nfd.size() - at), &c);
        // A byte that does not decode is kept as it is. Moving on by one byte keeps the loop
        // advancing.
        if (length <= 0) {
            out.push_back(nfd[at++]);
            continue;
        }
        // The stroke of đ and Đ is part of the letter: Unicode gives them no decomposition, so
        // dropping marks would leave them unchanged.
        if (c == 0x0111)
            out.push_back('d');
        else if (c == 0x0110)
            out.push_back('D');
        else if (!isCombiningDiacritic(c))
            out.append(nfd, at, static_cast<std::size_t>(length));
        at += static_cast<std::size_t>(length);
    }
    return out;
}

} // namespace tap
