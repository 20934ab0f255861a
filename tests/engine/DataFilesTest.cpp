/*
 * Checks reading, writing and removing files by name below one data folder, with emphasis on what
 * a failed or interrupted write leaves behind. Results are verified past the class under test,
 * through contentOf() and the filesystem. A write goes to a neighbouring file with ".tmp" appended
 * and is then renamed over the target, and the crash test stops it between those two steps. Names
 * that could leave the folder are refused by every operation.
 */
#include "engine/DataFiles.h"
#include "engine/Log.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class DataFilesTest : public ::testing::Test {
protected:
    // Reads the raw bytes without going through DataFiles. A file that cannot be opened gives an
    // empty string, so compare against non-empty text when existence matters.
    static std::string contentOf(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    test::TempFolder tmp;
    // One level down, so a name that escaped the data folder would land in tmp itself.
    fs::path root = tmp / "data";
    // Declared after `root`, which it is built from.
    eng::DataFiles files{root};
};

TEST_F(DataFilesTest, TextAndBytesRoundTripUnderTheDataFolder) {
    // Non-ASCII letters and mixed line ends would reveal any text conversion. The byte sample
    // likewise holds a zero, 0xFF and a line feed.
    const std::string text = "{\"song\":\"Tuần 1\"}\n\r\nend";
    const std::vector<std::uint8_t> bytes = {0x89, 'P', 'N', 'G', 0x00, 0xFF, 0x0A};

    ASSERT_TRUE(files.writeText("x.json", text));
    // The MusicData folder does not exist yet; writing creates it.
    ASSERT_TRUE(files.writeBytes("MusicData/Bài hát 1.mp3", bytes));
    ASSERT_TRUE(files.writeText("empty.txt", ""));

    EXPECT_EQ(files.readText("x.json"), text);
    EXPECT_EQ(files.readBytes("MusicData/Bài hát 1.mp3"), bytes);
    // An empty file reads as an empty string, which is distinct from the nullopt of an unreadable
    // one.
    EXPECT_EQ(files.readText("empty.txt"), "");
    EXPECT_EQ(contentOf(root / "MusicData" / "Bài hát 1.mp3").size(), bytes.size());
    EXPECT_TRUE(files.exists("x.json"));
    EXPECT_TRUE(files.exists("MusicData/Bài hát 1.mp3"));
    EXPECT_FALSE(files.exists("MusicData")) << "a folder is not a file";
    EXPECT_EQ(files.pathOf("MusicData/Bài hát 1.mp3"), root / "MusicData" / "Bài hát 1.mp3");

    // Shorter text shows that the file is replaced as a whole, with no tail of the old content
    // left.
    ASSERT_TRUE(files.writeText("x.json", "shorter"));
    EXPECT_EQ(files.readText("x.json"), "shorter");
    EXPECT_FALSE(fs::exists(root / "x.json.tmp"));
}

TEST_F(DataFilesTest, RemoveLeavesNoFileAndAcceptsAMissingOne) {
    ASSERT_TRUE(files.writeText("promo/banner.png", "img"));
    EXPECT_TRUE(files.remove("promo/banner.png"));
    EXPECT_FALSE(files.exists("promo/banner.png"));
    // Removing reports whether the file is gone afterwards, so a second removal succeeds too.
    EXPECT_TRUE(files.remove("promo/banner.png"));
    EXPECT_FALSE(files.remove("promo")) << "a folder is not removed as a file";
    EXPECT_TRUE(fs::is_directory(root / "promo"));
}

TEST_F(DataFilesTest, MissingOrUnreadableFileReadsAsNothingWithALogLine) {
    ASSERT_TRUE(files.writeText("folder/inside.txt", "x"));
    // A missing file and a folder in its place fail alike, with nullopt and a log line, so callers
    // can use value_or() for a default.
    for (const char* name : {"absent.json", "folder"}) {
        SCOPED_TRACE(name);
        eng::LogCapture log;
        EXPECT_EQ(files.readText(name), std::nullopt);
        EXPECT_EQ(files.readBytes(name), std::nullopt);
        EXPECT_TRUE(log.contains(std::string("Cannot read data file ") + name));
        EXPECT_EQ(files.readText(name).value_or(""), "");
    }
}

TEST_F(DataFilesTest, NamesOutsideTheDataFolderAreRefusedAndTouchNothing) {
    // The folder must exist for the final is_empty() check, which throws on a missing path.
    fs::create_directories(root);
    tmp.write("outside.txt", "keep");
    // Strings with explicit length are needed for the last name, whose embedded zero byte a C
    // string would cut off. Two of the names lead from `root` to the outside.txt written above, so
    // a write or removal that slipped through would change that file.
    const std::vector<std::string> refused = {"../outside.txt", "/etc/passwd", "a/../../outside.txt", "", "a//b",
                                              "a\\b", "./x", std::string("a\0b", 3)};
    for (const auto& name : refused) {
        SCOPED_TRACE(name);
        eng::LogCapture log;
        EXPECT_FALSE(files.exists(name));
        EXPECT_EQ(files.readText(name), std::nullopt);
        EXPECT_EQ(files.readBytes(name), std::nullopt);
        EXPECT_FALSE(files.writeText(name, "overwritten"));
        EXPECT_FALSE(files.remove(name));
        EXPECT_EQ(files.pathOf(name), std::nullopt);
        EXPECT_TRUE(log.contains("Refused data-folder name"));
    }
    EXPECT_EQ(contentOf(tmp / "outside.txt"), "keep");
    EXPECT_TRUE(fs::is_empty(root));
}

TEST_F(DataFilesTest, WithoutADataFolderEveryNameIsRefused) {
    // With an empty root, a plain join would give the relative path "x.json" and write into the
    // working directory. The last check makes sure that it did not.
    eng::DataFiles none{fs::path()};
    eng::LogCapture log;
    EXPECT_FALSE(none.writeText("x.json", "{}"));
    EXPECT_EQ(none.readText("x.json"), std::nullopt);
    EXPECT_FALSE(none.exists("x.json"));
    EXPECT_TRUE(log.contains("No data folder"));
    EXPECT_FALSE(fs::exists("x.json"));
}

TEST_F(DataFilesTest, CrashBetweenWriteAndRenameLeavesThePreviousFileWhole) {
    ASSERT_TRUE(files.writeText("gamedata.dat", "old content"));
    std::string seenAtRename;
    // The hook runs once the temporary file is written and before the rename. Returning false
    // abandons the write at that point, leaving the .tmp file as a dead process would.
    files.setBeforeRenameHook([&] {
        seenAtRename = contentOf(root / "gamedata.dat");
        return false;  // the process dies here
    });
    EXPECT_FALSE(files.writeText("gamedata.dat", "new content, longer than the old"));
    EXPECT_EQ(seenAtRename, "old content") << "the new bytes went somewhere else first";
    EXPECT_EQ(contentOf(root / "gamedata.dat.tmp"), "new content, longer than the old");

    // After the "restart": the old file reads whole; the next write replaces it and the leftover.
    eng::DataFiles restarted{root};
    // The fresh object has no hook, so its write runs through to the rename. The leftover .tmp is
    // neither read as data nor in the way of the next write.
    EXPECT_EQ(restarted.readText("gamedata.dat"), "old content");
    ASSERT_TRUE(restarted.writeText("gamedata.dat", "next"));
    EXPECT_EQ(restarted.readText("gamedata.dat"), "next");
    EXPECT_FALSE(fs::exists(root / "gamedata.dat.tmp"));
}

TEST_F(DataFilesTest, FailedWriteKeepsTheOldFileAndLeavesNoTemporaryFile) {
    ASSERT_TRUE(files.writeText("taken/inside.txt", "x"));
    eng::LogCapture log;
    // Two different obstacles: here the target name is taken by a folder, and in the next call the
    // parent is a regular file, so no folder can be made there.
    EXPECT_FALSE(files.writeText("taken", "a folder is in the way"));
    EXPECT_FALSE(files.writeText("taken/inside.txt/deeper", "a file is in the way"));
    EXPECT_TRUE(log.contains("Cannot write data file taken"));
    EXPECT_EQ(files.readText("taken/inside.txt"), "x");
    EXPECT_FALSE(fs::exists(root / "taken.tmp"));
}

} // namespace
