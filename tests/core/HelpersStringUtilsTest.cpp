/*
 * Checks the two ways of stripping accents and the grouping of large numbers.
 * ConvertStringToUnUnicode replaces only the letters of a Vietnamese table, while convertToUnSign3
 * removes combining marks in general, so ñ stays in the first and becomes n in the second. Number
 * formatting is tested through both getNumberDot and FormatThousands, which must agree.
 */
#include "core/GameUtils.h"
#include "core/StringUtils.h"
#include "engine/CallLog.h"
#include "engine/TextFormat.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using tap::StringUtils;

// Every letter the search keys strip, in order, and the base letter of each.
constexpr const char* kLetters =
    "áàảãạâấầẩẫậăắằẳẵặđéèẻẽẹêếềểễệíìỉĩịóòỏõọôốồổỗộơớờởỡợúùủũụưứừửữựýỳỷỹỵ";
// Position by position the base of the letter above: 17 a, 1 d, 11 e, 5 i, 17 o, 11 u and 5 y, 67
// in all. A letter added to one string needs its partner in the other.
constexpr const char* kBases = "aaaaaaaaaaaaaaaaadeeeeeeeeeeeiiiiiooooooooooooooooouuuuuuuuuuuyyyyy";

TEST(HelpersStringUtilsTest, UnUnicodeStripsEveryVietnameseLetterInBothCases) {
    ASSERT_EQ(std::string(kBases).size(), 67u);
    EXPECT_EQ(StringUtils::ConvertStringToUnUnicode(kLetters), kBases);
    EXPECT_EQ(StringUtils::ConvertStringToUnUnicode(eng::text::toUpper(kLetters)), eng::text::toUpper(kBases));
}

TEST(HelpersStringUtilsTest, UnUnicodeExamples) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"Đường Về", "Duong Ve"},
        {"Tiếng Việt xịn", "Tieng Viet xin"},
        {"Hello, World! 123", "Hello, World! 123"},
        {"", ""},
        // Only the Vietnamese table is stripped; other accented letters stay.
        {"Façade ñ ü ö", "Façade ñ ü ö"},
    };
    for (const auto& c : cases) EXPECT_EQ(StringUtils::ConvertStringToUnUnicode(c.in), c.out) << c.in;
}

// Đ has no decomposition in Unicode, so removing marks alone would leave it; the first case
// demands a plain D.
TEST(HelpersStringUtilsTest, UnSign3DropsEveryCombiningMark) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"Đường Về", "Duong Ve"},
        {"Crème brûlée ñ", "Creme brulee n"},
        {"e\xCC\x81", "e"},  // already decomposed
        {"plain text", "plain text"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(StringUtils::convertToUnSign3(c.in), c.out) << c.in;
}

TEST(HelpersStringUtilsTest, NumbersRoundHalfAwayFromZeroAndGroupByThree) {
    // Neither function takes an engine, yet the separator follows the engine's config, so one is
    // alive during the calls.
    eng::Engine e{test::headless()};
    const struct {
        double in;
        const char* out;
    } cases[] = {
        {2.5, "3"},         {-2.5, "-3"},         {0, "0"},         {0.4, "0"},
        {999, "999"},       {1000, "1,000"},      {1234.4, "1,234"}, {1234567, "1,234,567"},
        {-1234567.5, "-1,234,568"},
    };
    // Rounding comes before grouping: -1234567.5 becomes -1234568 and then -1,234,568. The pair
    // 2.5 and -2.5 rules out rounding halves to even, which would give 2 and -2.
    for (const auto& c : cases) {
        EXPECT_EQ(StringUtils::getNumberDot(c.in), c.out) << c.in;
        EXPECT_EQ(tap::GameUtils::FormatThousands(c.in), c.out) << c.in;
    }
}

TEST(HelpersStringUtilsTest, NumbersUseTheEnginesGroupSeparator) {
    eng::EngineConfig config = test::headless();
    config.groupSeparator = ".";
    eng::Engine e{config};
    EXPECT_EQ(StringUtils::getNumberDot(1234567), "1.234.567");
    EXPECT_EQ(tap::GameUtils::FormatThousands(-1000), "-1.000");
}

} // namespace
