/*
 * Checks two rules for relative paths against tables of accepted and refused names, then the
 * logging variants of both. Content paths are the strict kind, with plain ASCII names, while
 * data-folder names also allow spaces and accented letters. Neither lets a path be absolute, climb
 * or contain empty segments.
 */
#include "engine/Paths.h"

#include "engine/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace eng::paths;
using namespace std::string_literals;

struct PathCase {
    std::string text;
    bool accepted;
};

TEST(Paths, ContentPathRule) {
    // The s suffix keeps all three bytes of "a\0b". Without it the string would end at the zero
    // byte and become "a", which is accepted.
    const PathCase cases[] = {
        {"maps/x", true},    {"Level/song-1.json", true}, {"a", true},        {"A_b.c-d/e9", true},
        {"../x", false},     {"/etc/passwd", false},      {"a/../../b", false}, {"a//b", false},
        {"", false},         {"a/", false},               {"a\\b", false},    {".", false},
        {"..", false},       {"a/./b", false},            {"x/..", false},    {"a b", false},
        {"Bài", false},      {"a\0b"s, false},            {"a:b", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isContentPath(c.text), c.accepted) << c.text;
}

TEST(Paths, ContentIdIsOneSegment) {
    EXPECT_TRUE(isContentId("song-1"));
    EXPECT_FALSE(isContentId("maps/x"));
    EXPECT_FALSE(isContentId(""));
    EXPECT_FALSE(isContentId(".."));
}

TEST(Paths, DataNameRule) {
    // Dots are refused as whole segments only: "a..b" and ".hidden" pass, "a/." and ".." do not.
    const PathCase cases[] = {
        {"Bài hát 1.mp3", true}, {"MusicData/x y.mp3", true}, {"a..b", true},    {".hidden", true},
        {"settings.json", true}, {"", false},                 {"../x", false},   {"a/../b", false},
        {"..", false},           {"/abs", false},             {"a\\b", false},   {"a\0b"s, false},
        {"a//b", false},         {"./a", false},              {"a/.", false},    {"a/", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isDataName(c.text), c.accepted) << c.text;
}

TEST(Paths, ChecksLogRefusalsWithEscapedBytes) {
    eng::LogCapture capture;
    EXPECT_TRUE(checkContentPath("maps/x"));
    EXPECT_TRUE(checkDataName("MusicData/x y.mp3"));
    EXPECT_TRUE(capture.lines().empty());

    EXPECT_FALSE(checkContentPath("../x"));
    EXPECT_TRUE(capture.contains("Refused content path: ../x"));
    EXPECT_FALSE(checkDataName("bad\0name\n"s));
    EXPECT_TRUE(capture.contains("Refused data-folder name: bad\\x00name\\x0A"));
    for (const auto& line : capture.lines()) {
        EXPECT_EQ(line.level, eng::LogLevel::Warning);
        // The set is a std::string so that the zero byte is part of it; as a plain literal it
        // would be empty and the check would prove nothing.
        EXPECT_EQ(line.text.find_first_of("\0\n"s), std::string::npos) << line.text;
    }
}

} // namespace
