/*
 * Saves values through tap::BinaryFileStore and loads them back, checking both the returned value
 * and the files on disk. The fixture points an engine at a "data" folder inside a temporary one,
 * and the store, reached through its static current, puts its files there. A key becomes a
 * relative path with ".dat" added. A load that cannot give a value returns nullopt, while a save
 * that fails returns false and logs why. One test builds its own engine without a data folder.
 */
#include "core/BinaryFileStore.h"
#include "engine/Engine.h"
#include "engine/Log.h"

#include "engine/CallLog.h"
#include "support/TempFolder.h"

#include <cereal/types/string.hpp>
#include <cereal/types/vector.hpp>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The main saved value. It mixes a fixed-size field with two of variable length, so a longer or
// shorter value changes the file size. The defaulted operator== lets a loaded optional be compared
// directly with the value saved.
struct Progress {
    static constexpr std::string_view storeTag = "StoredTest.Progress";
    static constexpr std::uint32_t storeVersion = 1;
    int level = 0;
    std::string name;
    std::vector<int> scores;
    template <class Archive>
    void serialize(Archive& ar) {
        ar(level, name, scores);
    }
    bool operator==(const Progress&) const = default;
};

// A second type with the same storeVersion as Progress but another storeTag, so the tag is what
// tells their files apart. It needs no operator== because the test only asks whether a value came
// back.
struct Inventory {
    static constexpr std::string_view storeTag = "StoredTest.Inventory";
    static constexpr std::uint32_t storeVersion = 1;
    int coins = 0;
    template <class Archive>
    void serialize(Archive& ar) {
        ar(coins);
    }
};

// Binary mode keeps the bytes exactly as stored. A file that cannot be opened gives an empty
// string, so callers assert that the save worked before comparing.
std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every file below the folder but the engine's own settings, relative to the folder.
std::vector<std::string> storedFiles(const fs::path& folder) {
    std::vector<std::string> out;
    // The iterator throws if the folder does not exist, so an empty result means the folder was
    // there and held nothing but settings.
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (!entry.is_directory() && entry.path().filename() != "settings.json")
            out.push_back(fs::relative(entry.path(), folder).string());
    return out;
}

class StoredBinaryFileTest : public ::testing::Test {
protected:
    static eng::EngineConfig config(const fs::path& dataDir) {
        eng::EngineConfig c = test::headless();
        c.dataDir = dataDir;
        return c;
    }

    // The data folder, and one level up, where an escaping key would land.
    test::TempFolder outer;
    fs::path dataDir = outer / "data";
    // Declared after outer and dataDir because it is built from them. Members are destroyed in
    // reverse order, so the engine is gone before the temporary folder object.
    eng::Engine e{config(dataDir)};
    tap::BinaryFileStore& store = tap::BinaryFileStore::current;
    const Progress saved{7, "Tuần 1", {100, 250, 0}};
};

// A slash in the key makes a subfolder, so "saves/slot 1" lands in saves/slot 1.dat. Spaces and
// non-ASCII letters stay as they are, and the empty key falls back to gamedata.dat.
TEST_F(StoredBinaryFileTest, ObjectsComeBackFromTheFileTheirKeyNames) {
    const struct {
        std::string key;
        const char* file;
    } cases[] = {
        {"progress", "progress.dat"},
        {"saves/slot 1", "saves/slot 1.dat"},
        {"Bài hát", "Bài hát.dat"},
        {"", "gamedata.dat"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(store.SaveObject(saved, c.key)) << c.file;
        // No frame is stepped between the save and this check, so the file must exist by the time
        // SaveObject returns.
        EXPECT_TRUE(fs::is_regular_file(dataDir / c.file)) << c.file;
        EXPECT_EQ(store.LoadObject<Progress>(c.key), saved) << c.file;
    }
    EXPECT_EQ(store.LoadObject<Progress>(), saved) << "no key is the empty key";
}

TEST_F(StoredBinaryFileTest, AMissingKeyReadsAsNoneAndCreatesNothing) {
    EXPECT_EQ(store.LoadObject<Progress>("never saved"), std::nullopt);
    EXPECT_EQ(store.LoadObject<Progress>(), std::nullopt);
    // Runs a frame so that a file created later than the load call itself would also be seen.
    e.step();
    EXPECT_EQ(storedFiles(dataDir), std::vector<std::string>{});
}

TEST_F(StoredBinaryFileTest, AShorterValueReplacesALongerOneWhole) {
    const Progress longer{99, std::string(10000, 'x'), std::vector<int>(500, 3)};
    ASSERT_TRUE(store.SaveObject(longer, "progress"));
    ASSERT_TRUE(store.SaveObject(saved, "progress"));
    // The same value under an unused key gives the reference bytes. The comparison below relies on
    // the file content depending on the value and not on the key.
    ASSERT_TRUE(store.SaveObject(saved, "fresh"));

    EXPECT_EQ(readBytes(dataDir / "progress.dat"), readBytes(dataDir / "fresh.dat"))
        << "no bytes of the longer value are left behind";
    EXPECT_EQ(store.LoadObject<Progress>("progress"), saved);
    EXPECT_FALSE(fs::exists(dataDir / "progress.dat.tmp"));
}

TEST_F(StoredBinaryFileTest, ADamagedOrForeignFileReadsAsNone) {
    ASSERT_TRUE(store.SaveObject(saved, "progress"));
    const std::string good = readBytes(dataDir / "progress.dat");
    std::string flipped = good;
    // The mask is not zero, so the XOR is sure to change the byte, whatever it held.
    flipped[flipped.size() / 2] ^= 0x5A;
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"text", "level=7\n"},
        {"cut in half", good.substr(0, good.size() / 2)},
        {"one byte changed", flipped},
    };
    for (const auto& c : cases) {
        // Writes to the path progress.dat has under dataDir, going around the store so that the
        // bytes are exactly those of the case.
        outer.write("data/progress.dat", c.bytes);
        EXPECT_EQ(store.LoadObject<Progress>("progress"), std::nullopt) << c.what;
    }

    // The loop left a damaged file behind, so a good one is saved first. Otherwise the load as
    // Inventory would fail for the damage and not for the type.
    ASSERT_TRUE(store.SaveObject(saved, "progress"));
    eng::LogCapture cap;
    EXPECT_FALSE(store.LoadObject<Inventory>("progress").has_value()) << "a value of another type";
    EXPECT_TRUE(cap.contains("Stored progress.dat holds a StoredTest.Progress, not a StoredTest.Inventory"));
}

TEST_F(StoredBinaryFileTest, KeysOutsideTheDataFolderAreRefusedAndWriteNothing) {
    // The last key is given its length of 3 because a plain literal would end at the null
    // character and become "a", an ordinary key.
    const std::string keys[] = {"../x", "/tmp/x", "a\\b", "a//b", "./x", "x/", std::string("a\0b", 3)};
    for (const std::string& key : keys) {
        // A new capture for each key, so a message logged for an earlier key cannot satisfy the
        // check.
        eng::LogCapture cap;
        EXPECT_FALSE(store.SaveObject(saved, key)) << key;
        EXPECT_TRUE(cap.contains("Refused data-folder name: ")) << key;
        EXPECT_EQ(store.LoadObject<Progress>(key), std::nullopt) << key;
    }
    eng::LogCapture cap;
    store.SaveObject(saved, "../x");
    EXPECT_TRUE(cap.contains("Refused data-folder name: ../x"));
    // Lists the outer folder, not dataDir, because "../x" resolved from data would land beside it.
    EXPECT_EQ(storedFiles(outer.path()), std::vector<std::string>{});
}

TEST_F(StoredBinaryFileTest, AFailedWriteIsReportedToTheCaller) {
    // A directory already holding the target name makes the write fail without touching
    // permissions. The temporary file must be gone afterwards too.
    fs::create_directories(dataDir / "blocked.dat");
    eng::LogCapture cap;
    EXPECT_FALSE(store.SaveObject(saved, "blocked"));
    EXPECT_TRUE(cap.contains("Cannot save blocked.dat: "));
    EXPECT_FALSE(fs::exists(dataDir / "blocked.dat.tmp"));
}

// Uses no fixture because StoredBinaryFileTest sets a data folder. The save passes no key, which
// is why the message names gamedata.dat.
TEST(StoredBinaryFileNoFolderTest, AnEngineWithoutADataFolderSavesNothing) {
    eng::Engine e(test::headless());
    eng::LogCapture cap;
    EXPECT_FALSE(tap::BinaryFileStore::current.SaveObject(Progress{1, "a", {}}));
    EXPECT_TRUE(cap.contains("No data folder to keep gamedata.dat in"));
    EXPECT_EQ(tap::BinaryFileStore::current.LoadObject<Progress>(), std::nullopt);
}

} // namespace
