/*
 * Passes argument lists to CommandLine::parse and checks the fields or the error text that comes
 * back. A refused argument is reported as text in `error`, so the accepting tests check first that
 * it is empty and print it when it is not.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace {

using app::CommandLine;

TEST(CommandLineTest, ReadsEveryOptionInBothSpellings) {
    // Mixes `--name value` with `--name=value`. The arguments are already split, so the space in
    // "/tmp/x y" belongs to the value and must survive.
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

TEST(CommandLineTest, PicksTheSceneAndTheFrameToKeep) {
    auto c = CommandLine::parse({"--scene", "Battle", "--screenshot=out/shot.png", "--frames", "30"});
    EXPECT_TRUE(c.error.empty()) << c.error;
    EXPECT_EQ(*c.scene, "Battle");
    EXPECT_EQ(*c.screenshot, "out/shot.png");
    EXPECT_EQ(c.frames, 30);

    // Leaving out --frames gives 2 frames, and leaving out --scene leaves the scene unset instead
    // of filling in a name.
    auto defaults = CommandLine::parse({"--screenshot", "shot.png"});
    EXPECT_FALSE(defaults.scene) << "the showcase";
    EXPECT_EQ(defaults.frames, 2);
}

TEST(CommandLineTest, ReadsTheStandInOptions) {
    // --dev takes no value: the --commands right after it must still be read as an option with
    // "run.txt" as its own value.
    auto c = CommandLine::parse({"--ads=never", "--dev", "--commands", "run.txt", "--packs", "weeks",
                                 "--pack-server", "https://packs.test", "--debug-keys"});
    EXPECT_TRUE(c.error.empty()) << c.error;
    EXPECT_EQ(c.ads, "never");
    EXPECT_TRUE(c.dev);
    EXPECT_TRUE(c.debugKeys);
    EXPECT_EQ(*c.commands, "run.txt");
    EXPECT_EQ(*c.packs, "weeks");
    EXPECT_EQ(*c.packServer, "https://packs.test");
    auto defaults = CommandLine::parse({});
    EXPECT_EQ(defaults.ads, "fill");
    EXPECT_FALSE(defaults.dev) << "a development build only when asked for";
    EXPECT_FALSE(defaults.debugKeys) << "the keyboard plays the lanes unless asked otherwise";
}

TEST(CommandLineTest, RefusesWhatItDoesNotUnderstand) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // Whole messages are compared. They name the option and repeat a value that was refused, so
    // `--seconds ten` ends in "--seconds: ten". Nothing after the equals sign counts as a missing
    // value, as `--scene=` shows.
    const Case cases[] = {
        {{"--seconds"}, "missing value for --seconds"},
        {{"--seconds", "ten"}, "expected a positive number for --seconds: ten"},
        {{"--step=-1"}, "expected a positive number for --step: -1"},
        {{"--seed", "1.5"}, "expected a whole number for --seed: 1.5"},
        {{"--fullscreen"}, "unknown option: --fullscreen"},
        {{"--frames", "0"}, "expected a whole number of frames above 0 for --frames: 0"},
        {{"--frames=2.5"}, "expected a whole number of frames above 0 for --frames: 2.5"},
        {{"--screenshot"}, "missing value for --screenshot"},
        {{"--scene="}, "missing value for --scene"},
        {{"--ads", "sometimes"}, "expected fill, never or fail for --ads: sometimes"},
        {{"--commands="}, "missing value for --commands"},
    };
    for (const auto& c : cases) EXPECT_EQ(CommandLine::parse(c.args).error, c.error);
}

} // namespace
