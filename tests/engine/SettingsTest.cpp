/*
 * Checks a settings store that holds typed values in memory and writes them to one JSON file on
 * flush, and the functions that choose and create the data folder. The fixtures share a base that
 * gives every test its own temporary folder. Tests of saved values open a second store on the same
 * path, because only that shows what reached the disk. Where a message is expected while a store
 * loads, the log capture is created before the store, since loading happens in the constructor.
 */
#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/Settings.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>

namespace fs = std::filesystem;

namespace {

// A fresh folder per test, removed afterwards.
class FileFixture : public ::testing::Test {
protected:
    // The stream closes on return, so the text is in the file before a test opens a store on it.
    static void writeText(const fs::path& file, const std::string& text) {
        std::ofstream out(file, std::ios::binary);
        out << text;
    }
    static std::string readText(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Must stay declared before folder, which is initialised from it.
    test::TempFolder tmp;
    fs::path folder = tmp.path();
};

class SettingsTest : public FileFixture {
protected:
    fs::path file() const { return folder / "settings.json"; }
    // Where a store moves a file it cannot use, next to the settings file itself.
    fs::path corrupt() const { return folder / "settings.json.corrupt"; }
};

// Keys are built at run time from ids and player-facing names.
const std::string spacedKey = "best score Tuần 1 \"hard\"";
// Backslash, tab and newline all have to be escaped in JSON, so this key checks the escaping of
// keys as well as values.
const std::string escapedKey = "path\\to\tlevel\n{}";

TEST_F(SettingsTest, ValuesSurviveANewStoreOnTheSameFile) {
    {
        // The inner scope destroys this store before the reload, so the values read below can only
        // come from the file.
        eng::Settings s(file());
        s.setInt(spacedKey, 98765);
        s.setFloat("volume", 0.8f);
        s.setString(escapedKey, "Xin chào \"bạn\"");
        s.setInt("", -4);
        ASSERT_TRUE(s.flush());
    }
    eng::Settings reloaded(file());
    EXPECT_EQ(reloaded.getInt(spacedKey), 98765);
    EXPECT_EQ(reloaded.getFloat("volume"), 0.8f);
    EXPECT_EQ(reloaded.getString(escapedKey), "Xin chào \"bạn\"");
    EXPECT_EQ(reloaded.getInt(""), -4);
    // Loading alone does not count as a change.
    EXPECT_FALSE(reloaded.dirty());

    // The file keeps the documented shape so it can be read by hand.
    auto doc = nlohmann::ordered_json::parse(readText(file()));
    EXPECT_EQ(doc["version"], 1);
    EXPECT_EQ(doc["values"][spacedKey]["type"], "int");
    EXPECT_EQ(doc["values"][spacedKey]["value"], 98765);
    EXPECT_EQ(doc["values"]["volume"]["type"], "float");
    EXPECT_EQ(doc["values"][escapedKey]["type"], "string");
}

TEST_F(SettingsTest, FloatsRoundTripBitForBit) {
    // Values that suffer first when a float is written with too few digits or parsed loosely. The
    // last one, the next float above 1, is about 1.00000012 and would come back as 1 from six
    // digits.
    const float values[] = {0.1f,
                            1.0f / 3.0f,
                            -0.0f,
                            123456.789f,
                            std::numeric_limits<float>::epsilon(),
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::lowest(),
                            std::nextafter(1.0f, 2.0f)};
    {
        eng::Settings s(file());
        for (std::size_t i = 0; i < std::size(values); ++i) s.setFloat("f" + std::to_string(i), values[i]);
        ASSERT_TRUE(s.flush());
    }
    eng::Settings reloaded(file());
    for (std::size_t i = 0; i < std::size(values); ++i) {
        // The default 42 is not among the values, so a key lost on the way fails the comparison.
        float read = reloaded.getFloat("f" + std::to_string(i), 42.0f);
        // Compares bits because == treats -0.0f and 0.0f as equal and would miss a lost sign.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(read), std::bit_cast<std::uint32_t>(values[i])) << "value " << values[i];
    }
}

TEST_F(SettingsTest, WritesWaitForFlushAndCostOneFileWrite) {
    eng::Settings s(file());
    EXPECT_FALSE(s.dirty());
    // Forty changes to one key leave 39 as the final value and still cost a single write below.
    for (int i = 0; i < 40; ++i) s.setInt("counter", i);
    s.setFloat("volume", 0.5f);
    s.setString("name", "Bo");
    s.remove("name");
    EXPECT_TRUE(s.dirty());
    EXPECT_EQ(s.fileWrites(), 0);
    // Setters and remove change memory only. The file first appears at the flush.
    EXPECT_FALSE(fs::exists(file()));

    EXPECT_TRUE(s.flush());
    EXPECT_EQ(s.fileWrites(), 1);
    EXPECT_FALSE(s.dirty());

    // With nothing pending, flush reports success but does not write, so the count stays at 1.
    EXPECT_TRUE(s.flush());
    EXPECT_EQ(s.fileWrites(), 1);

    // save only marks the store as dirty, even when no value changed. The write itself comes with
    // the next flush and brings the count to 2.
    s.save();
    EXPECT_TRUE(s.dirty());
    EXPECT_TRUE(s.flush());
    EXPECT_EQ(s.fileWrites(), 2);
    EXPECT_EQ(eng::Settings(file()).getInt("counter"), 39);
}

// The destructor does not flush, so whoever owns a store must flush it before letting it go or
// lose the changes.
TEST_F(SettingsTest, DestructorLeavesUnflushedChangesUnwritten) {
    {
        eng::Settings s(file());
        s.setInt("a", 1);
    }
    EXPECT_FALSE(fs::exists(file()));
}

TEST_F(SettingsTest, ReadingWithAnotherTypeGivesTheDefault) {
    eng::Settings s(file());
    s.setInt("k", 3);
    // There is no conversion between types: the stored int 3 read as a float gives the caller's
    // 7.5, not 3.0.
    EXPECT_EQ(s.getFloat("k", 7.5f), 7.5f);
    EXPECT_EQ(s.getString("k", "none"), "none");

    // Setting a key with another type replaces both the value and its type, so the int is no
    // longer readable.
    s.setString("k", "three");
    EXPECT_EQ(s.getInt("k", -1), -1);
    EXPECT_EQ(s.getString("k"), "three");
    ASSERT_TRUE(s.flush());

    // The type is stored, so a reload does not turn it into something else.
    eng::Settings reloaded(file());
    EXPECT_EQ(reloaded.getInt("k", -1), -1);
    EXPECT_EQ(reloaded.getString("k"), "three");
}

TEST_F(SettingsTest, RemoveForgetsTheKeyOnDiskToo) {
    eng::Settings s(file());
    s.setInt("gone", 1);
    s.setInt("kept", 2);
    s.remove("gone");
    // Removing a key that was never set is accepted and leaves the other keys alone.
    s.remove("never set");
    EXPECT_FALSE(s.has("gone"));
    EXPECT_TRUE(s.has("kept"));
    EXPECT_EQ(s.getInt("gone", 9), 9);
    ASSERT_TRUE(s.flush());

    eng::Settings reloaded(file());
    EXPECT_FALSE(reloaded.has("gone"));
    EXPECT_EQ(reloaded.getInt("kept"), 2);
}

TEST_F(SettingsTest, BadInputIsRefusedOrKeptWithoutThrowing) {
    eng::LogCapture cap;
    eng::Settings s(file());
    s.setFloat("speed", 1.5f);
    // A non-finite value is refused: an existing key keeps its old value, here 1.5, and a new key
    // such as "offset" is not created.
    s.setFloat("speed", std::numeric_limits<float>::quiet_NaN());
    s.setFloat("offset", std::numeric_limits<float>::infinity());
    EXPECT_EQ(s.getFloat("speed"), 1.5f);
    EXPECT_FALSE(s.has("offset"));
    EXPECT_TRUE(cap.contains("non-finite"));

    // Bytes that are not UTF-8 must not stop the rest being saved.
    s.setString("broken \xff key", "broken \xfe value");
    ASSERT_TRUE(s.flush());
    EXPECT_EQ(eng::Settings(file()).getFloat("speed"), 1.5f);
}

// One unusable file. The name becomes part of the test's name, so it must be unique and use only
// letters, digits and underscores.
struct CorruptCase {
    const char* name;
    const char* text;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// CorruptCase. Without it a failure would show the raw bytes of the struct instead of the case
// name.
void PrintTo(const CorruptCase& c, std::ostream* os) { *os << c.name; }

class SettingsCorruptTest : public SettingsTest, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(SettingsCorruptTest, IsMovedAsideAndTheStoreStartsFromDefaults) {
    // An older file already sits at the target name, which shows that the move replaces it and the
    // newest damaged file is the one kept.
    writeText(corrupt(), "older corrupt file");
    writeText(file(), GetParam().text);

    eng::LogCapture cap;
    eng::Settings s(file());

    EXPECT_FALSE(s.has("a"));
    EXPECT_EQ(s.getInt("a", 5), 5);
    // The damaged file is moved, not copied, so its own path is free for the next save.
    EXPECT_FALSE(fs::exists(file()));
    EXPECT_EQ(readText(corrupt()), GetParam().text);
    bool logged = false;
    for (const auto& line : cap.lines()) {
        logged |= line.level == eng::LogLevel::Error && line.text.find(file().string()) != std::string::npos &&
                  line.text.find(corrupt().string()) != std::string::npos;
    }
    EXPECT_TRUE(logged) << "no error line naming both paths";

    // The next save starts a fresh, valid file.
    s.setInt("a", 1);
    ASSERT_TRUE(s.flush());
    EXPECT_EQ(eng::Settings(file()).getInt("a"), 1);
}

// The cases go from text that does not parse, through a wrong outer shape, to a bad entry of a
// known type, and one such entry condemns the whole file. The range cases are 4294967296, which is
// 2 to the power 32 and does not fit a 32-bit int, and 1e300, where the largest float is about
// 3.4e38.
const CorruptCase corruptCases[] = {
    {"Empty", ""},
    {"Truncated", R"({"version":1,"values":{"a":{"typ)"},
    {"NotJson", "volume=3"},
    {"BadUtf8", "{\"version\":1,\"values\":{\"\xff\":1}}"},
    {"TopLevelArray", R"([1,2])"},
    {"NoVersion", R"({"values":{}})"},
    {"OtherVersion", R"({"version":7,"values":{}})"},
    {"NoValues", R"({"version":1})"},
    {"ValuesArray", R"({"version":1,"values":[]})"},
    {"EntryNotObject", R"({"version":1,"values":{"a":3}})"},
    {"EntryNoValue", R"({"version":1,"values":{"a":{"type":"int"}}})"},
    {"TypeNotString", R"({"version":1,"values":{"a":{"type":1,"value":1}}})"},
    {"IntHoldsString", R"({"version":1,"values":{"a":{"type":"int","value":"3"}}})"},
    {"IntHoldsFraction", R"({"version":1,"values":{"a":{"type":"int","value":1.5}}})"},
    {"IntTooBig", R"({"version":1,"values":{"a":{"type":"int","value":4294967296}}})"},
    {"FloatTooBig", R"({"version":1,"values":{"a":{"type":"float","value":1e300}}})"},
    {"StringHoldsNumber", R"({"version":1,"values":{"a":{"type":"string","value":2}}})"},
};

// The lambda ends each test's name with the case name, as in
// Files/SettingsCorruptTest.IsMovedAsideAndTheStoreStartsFromDefaults/Truncated, so a single case
// can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(Files, SettingsCorruptTest, ::testing::ValuesIn(corruptCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The brackets are balanced, 100000 of each, so the text is well-formed JSON and its depth, not a
// syntax error, has to be what gets it refused.
TEST_F(SettingsTest, AFileNestedTooDeeplyIsMovedAsideNotACrash) {
    // The bad value is quoted in the log line, which would recurse through every level.
    writeText(file(), R"({"version":1,"values":{"a":{"type":"int","value":)" + std::string(100000, '[') +
                          std::string(100000, ']') + "}}}");
    eng::LogCapture cap;
    eng::Settings s(file());
    EXPECT_FALSE(fs::exists(file()));
    EXPECT_TRUE(cap.contains("nested deeper than"));
}

TEST_F(SettingsTest, UnreadableFolderInPlaceOfTheFileIsMovedAside) {
    // A folder at the file's path can be neither read nor replaced by a plain file, so it has to
    // be moved away whole before the flush below can work.
    fs::create_directories(file());
    eng::LogCapture cap;
    eng::Settings s(file());
    EXPECT_TRUE(fs::is_directory(corrupt()));
    EXPECT_TRUE(cap.contains(corrupt().string()));
    s.setInt("a", 1);
    EXPECT_TRUE(s.flush());
}

// An entry of unknown type costs only that entry, unlike a bad value of a known type, which costs
// the whole file. The neighbours load and the file stays where it is.
TEST_F(SettingsTest, EntriesOfUnknownTypeAreSkippedWithAWarning) {
    writeText(file(), R"({"version":1,"values":{
        "a":{"type":"int","value":4},
        "b":{"type":"colour","value":"red"},
        "c":{"type":"float","value":2}}})");
    eng::LogCapture cap;
    eng::Settings s(file());
    EXPECT_EQ(s.getInt("a"), 4);
    EXPECT_FALSE(s.has("b"));
    // The file holds the JSON integer 2, which is accepted for a float entry.
    EXPECT_EQ(s.getFloat("c"), 2.0f);
    EXPECT_EQ(cap.count("colour"), 1);
    EXPECT_FALSE(fs::exists(corrupt()));
}

TEST_F(SettingsTest, LeftoverTemporaryFromACrashedWriteIsIgnored) {
    {
        eng::Settings s(file());
        s.setInt("level", 3);
        ASSERT_TRUE(s.flush());
    }
    // The name a write interrupted halfway would leave behind, holding text cut off in the middle
    // of an entry.
    const fs::path leftover = folder / "settings.json.tmp";
    writeText(leftover, R"({"version":1,"values":{"level":{"ty)");

    eng::LogCapture cap;
    eng::Settings s(file());
    EXPECT_EQ(s.getInt("level"), 3);
    // The leftover is not even mentioned in the log, because the settings file itself is whole.
    EXPECT_TRUE(cap.lines().empty());

    s.setInt("level", 4);
    ASSERT_TRUE(s.flush());
    // The next successful save also gets rid of the leftover.
    EXPECT_FALSE(fs::exists(leftover));
    EXPECT_EQ(eng::Settings(file()).getInt("level"), 4);
}

TEST_F(SettingsTest, FailedWriteIsLoggedAndRetriedAtTheNextFlush) {
    const fs::path blocker = folder / "data";
    // A plain file stands where a parent folder is needed, so creating the folders fails for every
    // user. Taking away write permission would not stop a test run as root.
    const fs::path nested = blocker / "deeper" / "settings.json";
    writeText(blocker, "a file where the folder should be");

    eng::LogCapture cap;
    eng::Settings s(nested);
    s.setInt("a", 1);
    EXPECT_FALSE(s.flush());
    // A failed flush keeps the changes pending, which is what lets the later flush write them
    // without setting the value again.
    EXPECT_TRUE(s.dirty());
    EXPECT_EQ(s.fileWrites(), 0);
    EXPECT_TRUE(cap.contains(nested.string()));

    // Once the way is clear the missing folders are created.
    fs::remove(blocker);
    EXPECT_TRUE(s.flush());
    EXPECT_FALSE(s.dirty());
    EXPECT_EQ(s.fileWrites(), 1);
    EXPECT_EQ(eng::Settings(nested).getInt("a"), 1);
}

TEST_F(SettingsTest, AWriteThatKeepsFailingIsLoggedOnceUntilItWorksAgain) {
    const fs::path blocker = folder / "data";
    const fs::path nested = blocker / "settings.json";
    writeText(blocker, "a file where the folder should be");

    eng::LogCapture cap;
    eng::Settings s(nested);
    s.setInt("a", 1);
    // Stands for a game loop that flushes every frame. Each call fails and says so by its result,
    // but only the first one logs.
    for (int frame = 0; frame < 60; ++frame) EXPECT_FALSE(s.flush());
    EXPECT_EQ(cap.count("could not save"), 1) << "a second of frames, one line";

    fs::remove(blocker);
    EXPECT_TRUE(s.flush());
    // The first success after a failure is logged too, and from then on a new failure is reported
    // again.
    EXPECT_TRUE(cap.contains("saved " + nested.string() + " again"));
    // By now this path is a folder with the saved file in it, and plain remove refuses a folder
    // that is not empty.
    fs::remove_all(blocker);
    writeText(blocker, "in the way again");
    s.setInt("a", 2);
    EXPECT_FALSE(s.flush());
    EXPECT_EQ(cap.count("could not save"), 2) << "a new failure is told again";
}

TEST_F(SettingsTest, MemoryOnlyStoreNeverTouchesTheDisk) {
    const fs::path previous = fs::current_path();
    // Makes the temporary folder the working folder, so a file written under a relative name would
    // land there and fail the emptiness check at the end.
    fs::current_path(folder);
    {
        eng::Settings s("");
        s.setInt("a", 1);
        s.setString("b", "x");
        EXPECT_TRUE(s.flush());
        EXPECT_FALSE(s.dirty());
        EXPECT_EQ(s.fileWrites(), 0);
        EXPECT_EQ(s.getInt("a"), 1);
    }
    // The working folder belongs to the whole process, so it is put back before the temporary
    // folder is deleted and other tests run.
    fs::current_path(previous);
    EXPECT_TRUE(fs::is_empty(folder));
}

// The data folder is where the settings file lives; its tests share the folder fixture.
class DataFolderTest : public FileFixture {
protected:
    void SetUp() override {
        FileFixture::SetUp();
        save("XDG_DATA_HOME", savedXdg);
        save("HOME", savedHome);
    }
    // Environment variables outlive the fixture and would otherwise leak into later tests in the
    // same process.
    void TearDown() override {
        restore("XDG_DATA_HOME", savedXdg);
        restore("HOME", savedHome);
        FileFixture::TearDown();
    }

    // Null means the variable is absent, which is kept apart from one that is set to an empty
    // text.
    static void setOrUnset(const char* name, const char* value) {
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }

private:
    static void save(const char* name, std::optional<std::string>& slot) {
        const char* value = std::getenv(name);
        // Copies the text, because the pointer from getenv may stop being valid once setenv
        // changes the variable.
        if (value) slot = value;
    }
    static void restore(const char* name, const std::optional<std::string>& slot) {
        setOrUnset(name, slot ? slot->c_str() : nullptr);
    }

    std::optional<std::string> savedXdg;
    std::optional<std::string> savedHome;
};

TEST_F(DataFolderTest, PrecedenceIsOptionThenXdgThenHome) {
    struct Case {
        std::optional<std::string> option;
        const char* xdg;
        const char* home;
        fs::path expected;
    };
    // An option is used exactly as given, even when relative, while the two environment variables
    // only name a base to which further folders are added. A relative XDG_DATA_HOME is passed over
    // in favour of HOME.
    const Case cases[] = {
        {"/opt/data", "/xdg", "/home/p", "/opt/data"},
        {"relative/data", "/xdg", "/home/p", "relative/data"},
        {std::nullopt, "/xdg", "/home/p", "/xdg/tapline"},
        {std::nullopt, "", "/home/p", "/home/p/.local/share/tapline"},
        {std::nullopt, nullptr, "/home/p", "/home/p/.local/share/tapline"},
        {std::nullopt, "not/absolute", "/home/p", "/home/p/.local/share/tapline"},
        {"", "/xdg", "/home/p", "/xdg/tapline"},
    };
    for (const Case& c : cases) {
        // Both variables are set or unset for every row, so nothing carries over from the row
        // before.
        setOrUnset("XDG_DATA_HOME", c.xdg);
        setOrUnset("HOME", c.home);
        EXPECT_EQ(eng::resolveDataFolder(c.option), c.expected)
            << "option " << c.option.value_or("(none)") << ", XDG_DATA_HOME " << (c.xdg ? c.xdg : "(unset)");
    }
}

TEST_F(DataFolderTest, WithoutXdgOrHomeFallsBackToARelativeFolderWithAWarning) {
    setOrUnset("XDG_DATA_HOME", nullptr);
    setOrUnset("HOME", nullptr);
    eng::LogCapture cap;
    EXPECT_EQ(eng::resolveDataFolder(std::nullopt), "tapline");
    EXPECT_TRUE(cap.contains("HOME"));
}

TEST_F(DataFolderTest, EnsureFolderCreatesMissingFoldersAndReportsBlockedOnes) {
    const fs::path nested = folder / "a" / "b" / "tapline";
    EXPECT_TRUE(eng::ensureFolder(nested));
    EXPECT_TRUE(fs::is_directory(nested));
    // A folder that already exists counts as success, so the call can be repeated.
    EXPECT_TRUE(eng::ensureFolder(nested));

    const fs::path blocker = folder / "file";
    writeText(blocker, "x");
    eng::LogCapture cap;
    // A plain file is refused both as the folder itself and as a parent of it.
    EXPECT_FALSE(eng::ensureFolder(blocker));
    EXPECT_FALSE(eng::ensureFolder(blocker / "below"));
    // The second path begins with the first, so both refusals match this text and the count is 2.
    EXPECT_EQ(cap.count(blocker.string()), 2);
}

} // namespace
