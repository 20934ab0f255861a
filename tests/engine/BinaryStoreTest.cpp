#include "engine/BinaryStore.h"
#include "engine/CheckedBinaryInputArchive.h"
#include "engine/Log.h"

#include "support/TempFolder.h"

#include <cereal/types/map.hpp>
#include <cereal/types/string.hpp>
#include <cereal/types/vector.hpp>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>

namespace fs = std::filesystem;

namespace {

enum class Difficulty { Easy, Normal, Hard };

struct SongScore {
    std::string song;
    int score = 0;
    float accuracy = 0;
    template <class Archive>
    void serialize(Archive& ar) {
        ar(song, score, accuracy);
    }
    bool operator==(const SongScore&) const = default;
};

struct Progress {
    static constexpr std::string_view storeTag = "Progress";
    static constexpr std::uint32_t storeVersion = 2;
    std::string player;
    int level = 0;
    double playSeconds = 0;
    Difficulty difficulty = Difficulty::Easy;
    std::vector<int> unlocked;
    std::vector<SongScore> scores;
    std::map<std::string, float> volumes;
    template <class Archive>
    void serialize(Archive& ar) {
        ar(player, level, playSeconds, difficulty, unlocked, scores, volumes);
    }
    bool operator==(const Progress&) const = default;
};

// The same layout under another name.
struct Options {
    static constexpr std::string_view storeTag = "Options";
    static constexpr std::uint32_t storeVersion = 2;
    Progress same;
    template <class Archive>
    void serialize(Archive& ar) {
        ar(same);
    }
};

// Progress as an older build stored it.
struct ProgressV1 {
    static constexpr std::string_view storeTag = "Progress";
    static constexpr std::uint32_t storeVersion = 1;
    Progress same;
    template <class Archive>
    void serialize(Archive& ar) {
        ar(same);
    }
};

Progress sample() {
    Progress p;
    p.player = "Người chơi MARKER";
    p.level = -7;
    p.playSeconds = 1234.5;
    p.difficulty = Difficulty::Hard;
    p.unlocked = {1, 2, 3, 40000};
    p.scores = {{"song-1", 98765, 0.93f}, {"", 0, 0}};
    p.volumes = {{"music", 0.8f}, {"effects", 0.25f}};
    return p;
}

std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

// Puts a little-endian 64-bit length at `at`, as the portable archive writes lengths here.
void putLength(std::string& bytes, std::size_t at, std::uint64_t length) {
    for (int i = 0; i < 8; ++i) bytes[at + i] = static_cast<char>((length >> (8 * i)) & 0xFF);
}

class BinaryStoreTest : public ::testing::Test {
protected:
    test::TempFolder tmp;
    eng::BinaryStore store{tmp.path()};
    fs::path file = tmp / "progress.dat";
    eng::LogCapture log;
};

TEST_F(BinaryStoreTest, ValuesComeBackAsSavedAndASaveReplacesTheRecord) {
    ASSERT_TRUE(store.save("progress", sample()));
    EXPECT_TRUE(fs::is_regular_file(file));
    EXPECT_FALSE(fs::exists(tmp / "progress.dat.tmp"));
    EXPECT_EQ(store.load<Progress>("progress"), sample());

    Progress changed = sample();
    changed.scores.clear();
    changed.player = "";
    ASSERT_TRUE(store.save("progress", changed));
    EXPECT_EQ(store.load<Progress>("progress"), changed);

    ASSERT_TRUE(store.save("saves/slot 1", Progress{}));
    EXPECT_EQ(store.load<Progress>("saves/slot 1"), Progress{});
}

TEST_F(BinaryStoreTest, RefusedKeysAndAMissingFolderStoreNothing) {
    for (std::string_view key : {"../escape", "/etc/x", "a//b", "", "a\\b"}) {
        EXPECT_FALSE(store.save(key, sample())) << key;
        EXPECT_FALSE(store.load<Progress>(key)) << key;
    }
    EXPECT_FALSE(fs::exists(tmp.path().parent_path() / "escape.dat"));

    eng::BinaryStore nowhere{""};
    EXPECT_FALSE(nowhere.save("progress", sample()));
    EXPECT_TRUE(log.contains("No data folder to keep progress.dat"));
}

TEST_F(BinaryStoreTest, AMissingFileReadsAsNothing) {
    EXPECT_FALSE(store.load<Progress>("progress"));
    EXPECT_TRUE(log.contains("No stored progress.dat"));
}

TEST_F(BinaryStoreTest, AnotherTypeOrVersionReadsAsNothing) {
    ASSERT_TRUE(store.save("progress", sample()));
    EXPECT_FALSE(store.load<Options>("progress"));
    EXPECT_TRUE(log.contains("progress.dat holds a Progress, not a Options"));
    EXPECT_FALSE(store.load<ProgressV1>("progress"));
    EXPECT_TRUE(log.contains("holds Progress version 2, expected version 1"));
    // The refused reads leave the record alone.
    EXPECT_EQ(store.load<Progress>("progress"), sample());
}

TEST_F(BinaryStoreTest, EveryTruncationReadsAsNothing) {
    ASSERT_TRUE(store.save("progress", sample()));
    const std::string whole = readBytes(file);
    for (std::size_t length = 0; length < whole.size(); ++length) {
        writeBytes(file, whole.substr(0, length));
        EXPECT_FALSE(store.load<Progress>("progress")) << "cut at " << length;
    }
    writeBytes(file, whole + "x");
    EXPECT_FALSE(store.load<Progress>("progress"));
    EXPECT_TRUE(log.contains("1 bytes left over"));
}

TEST_F(BinaryStoreTest, EveryDamagedByteReadsAsNothing) {
    ASSERT_TRUE(store.save("progress", sample()));
    const std::string whole = readBytes(file);
    for (std::size_t at = 0; at < whole.size(); ++at) {
        std::string damaged = whole;
        damaged[at] = static_cast<char>(damaged[at] ^ 0x5A);
        writeBytes(file, damaged);
        EXPECT_FALSE(store.load<Progress>("progress")) << "byte " << at;
    }
}

TEST_F(BinaryStoreTest, CorruptLengthsReadAsNothingWithoutAllocating) {
    ASSERT_TRUE(store.save("progress", sample()));
    const std::string whole = readBytes(file);
    // Every length field in the record: the tag's and the value's (both precede known text).
    const std::size_t tagLength = whole.find("Progress") - 8;
    const std::size_t valueLength = tagLength + 8 + std::strlen("Progress") + 4;
    for (std::size_t at : {tagLength, valueLength}) {
        for (std::uint64_t length : {std::numeric_limits<std::uint64_t>::max(), std::uint64_t{1} << 62,
                                     static_cast<std::uint64_t>(whole.size())}) {
            std::string damaged = whole;
            putLength(damaged, at, length);
            writeBytes(file, damaged);
            EXPECT_FALSE(store.load<Progress>("progress")) << "length at " << at << " set to " << length;
        }
    }
    EXPECT_TRUE(log.contains("is beyond the"));
}

TEST_F(BinaryStoreTest, ForeignFilesReadAsNothing) {
    for (const std::string& bytes : {std::string(), std::string("{\"level\": 3}"), std::string(1000, '\xFF')}) {
        writeBytes(file, bytes);
        EXPECT_FALSE(store.load<Progress>("progress"));
    }
    fs::remove(file);
    fs::create_directories(file);
    EXPECT_FALSE(store.load<Progress>("progress"));
    EXPECT_FALSE(store.save("progress", sample()));
}

// The value's own bytes have no checksum in front of the archive: a bad length there
// must fail as cleanly as one in the record.
TEST(CheckedBinaryInputArchive, RefusesLengthsBeyondTheBytesLeft) {
    std::ostringstream out(std::ios::binary);
    {
        cereal::PortableBinaryOutputArchive archive(out);
        archive(std::string("MARKER"), std::vector<double>{1.5, 2.5}, std::vector<std::string>{"a", "b"});
    }
    const std::string good = out.str();
    const std::size_t stringLength = good.find("MARKER") - 8;
    const std::size_t numbersLength = stringLength + 8 + 6;
    const std::size_t namesLength = numbersLength + 8 + 2 * sizeof(double);

    auto readBack = [](const std::string& bytes) {
        eng::CheckedBinaryInputArchive archive(bytes);
        std::string text;
        std::vector<double> numbers;
        std::vector<std::string> names;
        archive(text, numbers, names);
        archive.expectEnd();
        return numbers;
    };
    EXPECT_EQ(readBack(good), (std::vector<double>{1.5, 2.5}));
    for (std::size_t at : {stringLength, numbersLength, namesLength}) {
        std::string bad = good;
        putLength(bad, at, std::uint64_t{1} << 61);
        EXPECT_THROW(readBack(bad), cereal::Exception) << "length at " << at;
    }
    // A vector of 8-byte numbers whose count fits the bytes left but its contents do not.
    std::string bad = good;
    putLength(bad, numbersLength, bad.size() - numbersLength - 8);
    EXPECT_THROW(readBack(bad), cereal::Exception);
}

// A bool must read back as 0 or 1; any other byte in its place is damage, not "true".
TEST(CheckedBinaryInputArchive, RefusesABoolByteOtherThanZeroOrOne) {
    auto bytesOf = [](std::vector<std::uint8_t> flags) {
        std::ostringstream out(std::ios::binary);
        {
            cereal::PortableBinaryOutputArchive archive(out);
            archive(flags);
        }
        return out.str();
    };
    auto readBools = [](const std::string& bytes) {
        eng::CheckedBinaryInputArchive archive(bytes);
        std::vector<bool> flags;
        archive(flags);
        archive.expectEnd();
        return flags;
    };
    EXPECT_EQ(readBools(bytesOf({1, 0, 1})), (std::vector<bool>{true, false, true}));
    for (std::uint8_t bad : {2, 0x80, 0xFF}) {
        SCOPED_TRACE(int(bad));
        EXPECT_THROW(readBools(bytesOf({1, bad})), cereal::Exception);
    }
}

} // namespace
