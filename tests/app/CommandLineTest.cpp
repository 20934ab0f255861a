#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace {

using app::CommandLine;

TEST(CommandLineTest, ReadsEveryOptionInBothSpellings) {
    auto c = CommandLine::parse({"--headless", "--seconds", "2.5", "--step=0.01", "--seed", "7",
                                 "--data-dir=/tmp/x y", "--assets", "content"});
    EXPECT_TRUE(c.error.empty()) << c.error;
    EXPECT_TRUE(c.headless);
    EXPECT_DOUBLE_EQ(*c.seconds, 2.5);
    EXPECT_DOUBLE_EQ(c.frameStep, 0.01);
    EXPECT_EQ(c.seed, 7u);
    EXPECT_EQ(*c.dataDir, "/tmp/x y");
    EXPECT_EQ(*c.assets, "content");
}

TEST(CommandLineTest, RefusesWhatItDoesNotUnderstand) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    const Case cases[] = {
        {{"--seconds"}, "missing value for --seconds"},
        {{"--seconds", "ten"}, "expected a positive number for --seconds: ten"},
        {{"--step=-1"}, "expected a positive number for --step: -1"},
        {{"--seed", "1.5"}, "expected a whole number for --seed: 1.5"},
        {{"--fullscreen"}, "unknown option: --fullscreen"},
    };
    for (const auto& c : cases) EXPECT_EQ(CommandLine::parse(c.args).error, c.error);
}

} // namespace
