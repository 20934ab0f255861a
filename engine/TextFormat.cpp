/*
 * Converts between numbers and text and maps UTF-8 case, without consulting the locale. Both
 * parsers go through `numberBody` and `parseNumber`, which accept a number only when it fills the
 * whole trimmed text. `groupDigits` and `formatFixedUpTo` share `roundDecimal`, which rounds on
 * decimal digits, while `formatGeneral` leaves rounding to fmt. The three formatters deal with NaN
 * and infinities first, since the later steps expect finite digits.
 */
#include "engine/TextFormat.h"

#include <fmt/format.h>
#include <utf8proc.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace eng::text {
namespace {

std::string_view trimAscii(std::string_view text) {
    constexpr std::string_view space = " \t\n\r\f\v";
    auto first = text.find_first_not_of(space);
    // Text of nothing but whitespace ends here as an empty view, which `numberBody` then rejects.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

// from_chars takes no '+'; strip one, but never in front of another sign.
std::optional<std::string_view> numberBody(std::string_view text) {
    text = trimAscii(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // Without this check "+-5" would lose its plus and be read as -5.
        if (!text.empty() && (text.front() == '+' || text.front() == '-')) return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    return text;
}

template <typename Number>
std::optional<Number> parseNumber(std::string_view text) {
    auto body = numberBody(text);
    if (!body) return std::nullopt;
    Number value{};
    auto [end, error] = std::from_chars(body->data(), body->data() + body->size(), value);
    // from_chars stops at the first character it cannot use, so the end position has to be
    // compared too: "12abc" stops after "12" and gives none.
    if (error != std::errc{} || end != body->data() + body->size()) return std::nullopt;
    return value;
}

std::optional<std::string> nonFiniteText(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    return std::nullopt;
}

struct RoundedDecimal {
    bool negative = false;
    std::string whole;    // no leading zeros, "0" at least
    std::string decimals; // exactly the number asked for
};

// |value| cut to 15 significant digits (what a person reads), then rounded to `places`
// decimals with halves away from zero, on the decimal digits so no binary error creeps in.
RoundedDecimal roundDecimal(double value, int places) {
    // Example with 0.15 and one place: the digits are "15000..." with exponent -1, so `point` is
    // 0. A leading zero makes them "015000..." with `point` 1. Two digits are kept, the next is 5,
    // and "01" becomes "02", read as 0.2.
    std::string scientific = fmt::format("{:.14e}", std::fabs(value)); // d.dddddddddddddde±X
    auto exponentAt = scientific.find('e');
    std::string digits = scientific.substr(0, 1) + scientific.substr(2, exponentAt - 2);
    int point = std::stoi(scientific.substr(exponentAt + 1)) + 1; // digits before the point

    if (point < 1) {
        digits.insert(0, static_cast<size_t>(1 - point), '0');
        point = 1;
    }
    size_t keep = static_cast<size_t>(point + places);
    // Large values have more whole digits than the 15 printed, and the rest are filled with zeros.
    if (digits.size() < keep) digits.append(keep - digits.size(), '0');
    bool roundUp = digits.size() > keep && digits[keep] >= '5';
    digits.resize(keep);
    // Carries leftwards through nines. `roundUp` is still set afterwards only if every kept digit
    // was 9: 999.5 with no places turns "999" into "000", and the step below makes it "1000".
    for (size_t i = keep; roundUp && i-- > 0;) {
        roundUp = digits[i] == '9';
        digits[i] = roundUp ? '0' : static_cast<char>(digits[i] + 1);
    }
    if (roundUp) {
        digits.insert(0, 1, '1');
        ++point;
    }

    RoundedDecimal result;
    result.whole = digits.substr(0, static_cast<size_t>(point));
    result.decimals = digits.substr(static_cast<size_t>(point));
    // `whole` has at least one digit because `point` is at least 1. If all are zeros the search
    // gives npos, and the minimum keeps the last one.
    result.whole.erase(0, std::min(result.whole.find_first_not_of('0'), result.whole.size() - 1));
    bool isZero = result.whole == "0" && result.decimals.find_first_not_of('0') == std::string::npos;
    // Decided after rounding, so -0.4 with no places prints "0" and not "-0".
    result.negative = value < 0 && !isZero;
    return result;
}

using CaseMap = utf8proc_int32_t (*)(utf8proc_int32_t);

std::string mapCase(std::string_view utf8, CaseMap map) {
    std::string out;
    out.reserve(utf8.size());
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(utf8.data());
    size_t at = 0;
    while (at < utf8.size()) {
        utf8proc_int32_t codepoint = 0;
        auto length = utf8proc_iterate(bytes + at, static_cast<utf8proc_ssize_t>(utf8.size() - at), &codepoint);
        // Copies a single byte and tries again at the next, so valid text after a bad byte is
        // still mapped.
        if (length <= 0) {
            out.push_back(utf8[at++]);
            continue;
        }
        utf8proc_uint8_t encoded[4];
        auto written = utf8proc_encode_char(map(codepoint), encoded);
        out.append(reinterpret_cast<const char*>(encoded), static_cast<size_t>(written));
        at += static_cast<size_t>(length);
    }
    return out;
}

} // namespace

std::optional<double> parseDouble(std::string_view text) {
    auto value = parseNumber<double>(text);
    // from_chars itself accepts "inf" and "nan", so they are filtered out here.
    if (value && !std::isfinite(*value)) return std::nullopt;
    return value;
}

std::optional<long long> parseInt(std::string_view text) { return parseNumber<long long>(text); }

std::string groupDigits(double value, std::string_view separator) {
    if (auto special = nonFiniteText(value)) return *special;
    RoundedDecimal rounded = roundDecimal(value, 0);
    std::string out = rounded.negative ? "-" : "";
    const std::string& whole = rounded.whole;
    for (size_t i = 0; i < whole.size(); ++i) {
        // A separator goes where a multiple of three digits remains: in "1234567" before the 2
        // (six left) and before the 5 (three left).
        if (i > 0 && (whole.size() - i) % 3 == 0) out += separator;
        out += whole[i];
    }
    return out;
}

std::string formatGeneral(double value, int significantDigits) {
    if (auto special = nonFiniteText(value)) return *special;
    // Also catches negative zero, which compares equal to 0 and would otherwise print as "-0".
    if (value == 0) return "0";
    std::string out = fmt::format("{:.{}g}", value, std::clamp(significantDigits, 1, 17));
    std::replace(out.begin(), out.end(), 'e', 'E');
    return out;
}

std::string formatFixedUpTo(double value, int maxDecimals) {
    if (auto special = nonFiniteText(value)) return *special;
    RoundedDecimal rounded = roundDecimal(value, std::clamp(maxDecimals, 0, 20));
    std::string& decimals = rounded.decimals;
    // If all decimals are zeros, npos + 1 wraps to 0 and the whole string is erased, which also
    // drops the point below.
    decimals.erase(decimals.find_last_not_of('0') + 1);
    std::string out = (rounded.negative ? "-" : "") + rounded.whole;
    if (!decimals.empty()) out += "." + decimals;
    return out;
}

std::string toUpper(std::string_view utf8) { return mapCase(utf8, utf8proc_toupper); }
std::string toLower(std::string_view utf8) { return mapCase(utf8, utf8proc_tolower); }

bool containsIgnoreCase(std::string_view haystack, std::string_view needle) {
    // An empty needle is found in any haystack.
    return toLower(haystack).find(toLower(needle)) != std::string::npos;
}

std::string escapeControlBytes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and be escaped as
        // control bytes without this cast.
        auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            out += fmt::format("\\x{:02X}", byte);
        else
            out += c;
    }
    return out;
}

} // namespace eng::text
