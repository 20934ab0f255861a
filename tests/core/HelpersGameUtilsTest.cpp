/*
 * Checks the small text, list and animator helpers of GameUtils, mostly with tables that pair an
 * input with its exact expected result. The helpers are static and keep no state between the calls
 * made here, so the cases can be reordered or extended freely. Only the animator test needs an
 * engine, because its component has to sit on a scene object.
 */
#include "core/GameUtils.h"
#include "engine/Animator.h"
#include "engine/CallLog.h"
#include "engine/Json.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using tap::GameUtils;

// Minutes and seconds are padded to two digits, but hours are not: 3665 is 1 h, 1 min and 5 s and
// reads 1:01:05. Any negative input reads the same as zero.
TEST(HelpersGameUtilsTest, ClockTexts) {
    const struct {
        int in;
        const char* out;
    } cases[] = {
        {5, "05"},      {30, "30"},         {59, "59"},       {60, "01:00"},   {65, "01:05"},
        {600, "10:00"}, {3599, "59:59"},    {3605, "1:05"},   {3665, "1:01:05"}, {0, "00"},
        {-1, "00"},     {-3665, "00"},
    };
    for (const auto& c : cases) EXPECT_EQ(GameUtils::FormatClock(c.in), c.out) << c.in;
}

// Parts that are zero are dropped except the seconds, which always appear: 90061 is 86400 + 3600 +
// 60 + 1 and shows all four, while 86400 shows only the day and 0sec.
TEST(HelpersGameUtilsTest, DurationTexts) {
    const struct {
        int in;
        const char* out;
    } cases[] = {
        {59, "59sec"},  {3725, "1h 2m 5sec"}, {90061, "1d 1h 1m 1sec"}, {0, "0sec"},
        {60, "1m 0sec"}, {86400, "1d 0sec"},
        // Negative parts are left out; only the seconds keep their sign.
        {-5, "-5sec"},  {-65, "-5sec"},
    };
    for (const auto& c : cases) EXPECT_EQ(GameUtils::FormatDuration(c.in), c.out) << c.in;
}

TEST(HelpersGameUtilsTest, ContainsIgnoreCaseComparesWholeItems) {
    const std::vector<std::string> items{"xyz", "AbC"};
    EXPECT_TRUE(GameUtils::ContainsIgnoreCase(items, "abc"));
    EXPECT_TRUE(GameUtils::ContainsIgnoreCase(items, "XYZ"));
    EXPECT_FALSE(GameUtils::ContainsIgnoreCase(items, "ab")) << "equality, not a substring";
    EXPECT_FALSE(GameUtils::ContainsIgnoreCase({}, "abc"));
    // These letters lie outside ASCII, so a byte-wise lowercase would not match them.
    const std::array<std::string, 1> vietnamese{"ĐỆ"};
    EXPECT_TRUE(GameUtils::ContainsIgnoreCase(vietnamese, "đệ"));
}

TEST(HelpersGameUtilsTest, AnimatorParameterByExactName) {
    eng::Engine e{test::headless()};
    auto* animator = e.createObject("Hero")->add<eng::Animator>();
    EXPECT_FALSE(GameUtils::HasAnimatorParameter("Hit", nullptr));
    EXPECT_FALSE(GameUtils::HasAnimatorParameter("Hit", animator)) << "no controller yet";

    animator->setController(eng::AnimatorController::fromJson(
        "test/hero",
        eng::Json::parse(R"({"parameters": [{"name": "Hit", "type": "trigger"}, {"name": "Speed", "type": "float"}],
                             "states": [{"name": "Idle"}]})"),
        nullptr));
    EXPECT_TRUE(GameUtils::HasAnimatorParameter("Hit", animator));
    EXPECT_TRUE(GameUtils::HasAnimatorParameter("Speed", animator));
    // Parameter names are case-sensitive, unlike the list search above.
    EXPECT_FALSE(GameUtils::HasAnimatorParameter("hit", animator));
    EXPECT_FALSE(GameUtils::HasAnimatorParameter("Run", animator));
}

} // namespace
