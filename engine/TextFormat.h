#pragma once
#include <optional>
#include <string>
#include <string_view>

// Number and text formats that must read and print the same on every machine: no locale,
// no library-version drift.
namespace eng::text {

// Invariant number text: optional sign ('+' accepted), digits, point, exponent. Surrounding
// ASCII whitespace is ignored; anything else left over, an overflow or a non-finite value
// ("inf", "nan") gives none.
std::optional<double> parseDouble(std::string_view text);
// Whole numbers only ("7.9" gives none).
std::optional<long long> parseInt(std::string_view text);

// Non-finite values print as "NaN", "Infinity" and "-Infinity" in the three formats below,
// and a negative zero prints as "0".

// "#,##0": whole number, halves away from zero, groups of three ("1,234,567", "-3").
std::string groupDigits(double value, std::string_view separator);
// Shortest text with up to significantDigits (1..17) significant digits and no trailing zeros:
// "0.1", "3", "1234.5". Exponent form below 1E-05 and from 1E+<significantDigits> up,
// written with a capital E and at least two exponent digits: "1E+20", "2.5E-07".
std::string formatGeneral(double value, int significantDigits = 15);
// "0.#" with maxDecimals (0..20) optional decimals: halves away from zero, trailing zeros and a
// bare point dropped ("2.5", "3", "0.3"). Rounding works on the value's first 15 significant
// digits, as people read it, so 0.15 gives "0.2" although the double is just below it.
std::string formatFixedUpTo(double value, int maxDecimals);

// Unicode simple case mapping of UTF-8 text ("đệ" <-> "ĐỆ"). Bytes that are not valid UTF-8
// are copied through unchanged.
std::string toUpper(std::string_view utf8);
std::string toLower(std::string_view utf8);
bool containsIgnoreCase(std::string_view haystack, std::string_view needle);

// Text safe to put in a log line: control bytes (below 0x20 and 0x7F) become \xNN; everything
// else, UTF-8 included, is kept.
std::string escapeControlBytes(std::string_view text);

} // namespace eng::text
