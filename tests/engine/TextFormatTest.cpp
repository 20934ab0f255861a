/*
 * Checks the helpers that parse and format numbers, change case, search text and escape bytes for
 * logs. The tests are independent calls that compare inputs with fixed results, without shared
 * state. Numbers use a dot as decimal sign, rounding follows the decimal digits a person would
 * read, and text is UTF-8 whose invalid bytes pass through case mapping unchanged.
 */
#include "engine/TextFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace eng::text;

TEST(TextFormat, ParseDoubleIsInvariantAndStrict) {
    // An empty optional means that the text was refused. The whole input has to be a number apart
    // from blanks around it, so "12abc" does not yield 12, and "1e400", too large for a double,
    // does not become infinity.
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"1e1", 10},      {"-2.5", -2.5},       {"+2.5", 2.5},         {" \t3\n", 3},  {".5", 0.5},
        {"1,5", {}},      {"1.5.2", {}},        {"12abc", {}},         {"", {}},       {"  ", {}},
        {"+-1", {}},      {"++1", {}},          {"0x10", {}},          {"inf", {}},    {"nan", {}},
        {"1e400", {}},    {"abc", {}},
    };
    for (auto [text, expected] : cases) EXPECT_EQ(parseDouble(text), expected) << '"' << text << '"';
}

TEST(TextFormat, ParseIntTakesWholeNumbersOnly) {
    EXPECT_EQ(parseInt(" +42 "), 42);
    EXPECT_EQ(parseInt("-8"), -8);
    EXPECT_EQ(parseInt("7.9"), std::nullopt);
    EXPECT_EQ(parseInt("1e3"), std::nullopt);
    // Twenty digits do not fit in 64 bits; the result is empty rather than wrapped or clamped.
    EXPECT_EQ(parseInt("99999999999999999999"), std::nullopt);
    EXPECT_EQ(parseInt("-"), std::nullopt);
}

TEST(TextFormat, GroupDigitsRoundsHalvesAwayFromZero) {
    // 999.5 carries into a new group, and -0.4 loses its sign along with its fraction, so "-0" is
    // not printed.
    const std::pair<double, const char*> cases[] = {
        {1234567, "1,234,567"}, {0, "0"},         {2.5, "3"},        {-2.5, "-3"},     {-1234.4, "-1,234"},
        {999.5, "1,000"},       {100, "100"},     {-0.4, "0"},       {1e15, "1,000,000,000,000,000"},
        {2.4999999999999996, "3"}, // reads as 2.5 to a person
    };
    for (auto [value, expected] : cases) EXPECT_EQ(groupDigits(value, ","), expected) << value;
    EXPECT_EQ(groupDigits(1234567, "."), "1.234.567");
    EXPECT_EQ(groupDigits(1234, " "), "1 234");
}

TEST(TextFormat, FormatGeneralIsShortest) {
    // 15 significant digits are kept by default, which turns 0.1 + 0.2 into 0.3; asking for 17
    // brings the stored error back. 0.0001 is still written plainly, while 1e-5 takes an exponent
    // of at least two digits.
    const std::pair<double, const char*> cases[] = {
        {0.1, "0.1"},         {3, "3"},          {1234.5, "1234.5"}, {1.0 / 3, "0.333333333333333"},
        {1e20, "1E+20"},      {1e-5, "1E-05"},   {0.0001, "0.0001"}, {2.5e-7, "2.5E-07"},
        {-0.0, "0"},          {-12.25, "-12.25"}, {0.1 + 0.2, "0.3"},
    };
    for (auto [value, expected] : cases) EXPECT_EQ(formatGeneral(value), expected) << value;
    // 1234.5 has four digits before the point, more than the 3 allowed, so it switches to an
    // exponent.
    EXPECT_EQ(formatGeneral(1234.5, 3), "1.23E+03");
    EXPECT_EQ(formatGeneral(0.1 + 0.2, 17), "0.30000000000000004");
    EXPECT_EQ(formatGeneral(std::numeric_limits<double>::quiet_NaN()), "NaN");
    EXPECT_EQ(formatGeneral(-INFINITY), "-Infinity");
}

TEST(TextFormat, FormatFixedUpToDropsTrailingZeros) {
    struct Case {
        double value;
        int decimals;
        const char* expected;
    };
    // 1.005 is stored slightly below its written value, so rounding the binary number would give
    // 1; going by the decimal digits gives 1.01.
    const Case cases[] = {
        {2.5, 1, "2.5"},    {3.0, 1, "3"},      {0.25, 1, "0.3"},  {0.15, 1, "0.2"},   {2.96, 1, "3"},
        {-2.25, 1, "-2.3"}, {-0.04, 1, "0"},    {1.005, 2, "1.01"}, {123.456, 0, "123"}, {0.5, 0, "1"},
        {9.999, 2, "10"},   {0.001, 3, "0.001"}, {1e-20, 2, "0"},  {12.5, 5, "12.5"},
    };
    for (auto [value, decimals, expected] : cases) EXPECT_EQ(formatFixedUpTo(value, decimals), expected) << value;
    EXPECT_EQ(formatFixedUpTo(INFINITY, 1), "Infinity");
}

TEST(TextFormat, CaseMappingCoversVietnamese) {
    EXPECT_EQ(toUpper("ơ"), "Ơ");
    EXPECT_EQ(toUpper("đ"), "Đ");
    EXPECT_EQ(toUpper("ệ"), "Ệ");
    EXPECT_EQ(toUpper("Bài hát số một"), "BÀI HÁT SỐ MỘT");
    EXPECT_EQ(toLower("ĐƯỜNG PHỐ"), "đường phố");
    EXPECT_EQ(toLower("Straße"), "straße");
}

TEST(TextFormat, CaseMappingKeepsInvalidBytes) {
    // The literal is split after \xFF because the b would otherwise be read as another hex digit.
    // The length of 5 is passed because the text contains a NUL.
    const std::string broken("a\xFF" "b\0\xC3", 5); // stray byte, NUL, cut-off sequence
    EXPECT_EQ(toUpper(broken), std::string("A\xFF" "B\0\xC3", 5));
    EXPECT_EQ(toLower("\xED\xA0\x80Z"), "\xED\xA0\x80z"); // encoded surrogate
}

TEST(TextFormat, ContainsIgnoreCase) {
    EXPECT_TRUE(containsIgnoreCase("Bài Hát ĐÊM Nay", "hát đêm"));
    EXPECT_TRUE(containsIgnoreCase("abc", ""));
    EXPECT_FALSE(containsIgnoreCase("abc", "abd"));
    EXPECT_FALSE(containsIgnoreCase("", "a"));
}

TEST(TextFormat, EscapeControlBytesForLogs) {
    // Control bytes become \x and two hex digits, 0x7F included, while the bytes of accented
    // letters stay as they are.
    EXPECT_EQ(escapeControlBytes(std::string("a\0b\n\x7F", 5)), "a\\x00b\\x0A\\x7F");
    EXPECT_EQ(escapeControlBytes("Bài hát 1.mp3"), "Bài hát 1.mp3");
}

} // namespace
