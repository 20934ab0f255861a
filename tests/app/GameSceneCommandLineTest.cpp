/*
 * Checks how the parser reads the battle options, which defaults it gives them and which values it
 * refuses.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using app::CommandLine;

TEST(GameSceneCommandLineTest, ReadsTheBattleOptions) {
    auto c = CommandLine::parse({"--song", "neon_alley", "--difficulty=hard", "--autoplay=80"});
    EXPECT_TRUE(c.error.empty()) << c.error;
    EXPECT_EQ(*c.song, "neon_alley");
    EXPECT_EQ(c.difficulty, "hard");
    EXPECT_DOUBLE_EQ(*c.autoplayMs, 80);

    // The autoplay offset has three cases: unset without the option, 0 for a bare `--autoplay`,
    // and the number when one is given, such as 80 above.
    auto defaults = CommandLine::parse({"--song", "tutorial", "--autoplay", "--headless"});
    EXPECT_TRUE(defaults.error.empty()) << defaults.error;
    EXPECT_EQ(defaults.difficulty, "normal");
    EXPECT_DOUBLE_EQ(*defaults.autoplayMs, 0) << "a following option is never taken as the offset";
    EXPECT_TRUE(defaults.headless);
    EXPECT_FALSE(CommandLine::parse({"--song", "tutorial"}).autoplayMs) << "nobody touches";
}

TEST(GameSceneCommandLineTest, RefusesBadBattleOptions) {
    // "nan" is listed because the standard number conversions accept it, so checking only that the
    // text converts would let it through.
    const std::vector<std::vector<std::string>> bad = {
        {"--difficulty", "extreme"}, {"--difficulty"}, {"--song"}, {"--song="}, {"--autoplay=soon"}, {"--autoplay=nan"},
    };
    for (const auto& args : bad) EXPECT_FALSE(CommandLine::parse(args).error.empty()) << args.front();
}

} // namespace
