/*
 * Mounts asset packs from zips and folders into a real engine's content, then checks which files
 * answer, what is logged and what stays on disk. The fixture writes a small base content to a temp
 * folder and starts an engine on it; tests add a pack and load through both the pack and the
 * content. A root mounted later hides earlier ones, so the "name" inside a template tells which
 * root it came from. Refusals are judged by the failed result, the reason given and, for zips,
 * mostly also by what is left behind.
 */
#include "engine/AssetPack.h"
#include "engine/ComponentTypes.h"
#include "engine/Content.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Template.h"
#include "engine/ZipExtract.h"

#include "support/TempFolder.h"

#include "support/ZipWriter.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using test::ZipEntry;
using test::writeZip;

// The name differs from BaseSong1 in the base content, so a test can tell the two copies of
// maps/Song1 apart.
const std::string kSongMap = R"({"name": "Song1Map", "components": [{"type": "PackTest.Marker"}]})";

struct Marker : eng::Component {};

class PackMountTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SetUp runs again for each test, but the type registry is reached without an engine; the
        // static makes the registration happen once per process.
        static const bool registered = [] {
            eng::ComponentTypes::add<Marker>("PackTest.Marker");
            return true;
        }();
        (void)registered;
        tmp.write("base/maps/Shipped.tmpl", R"({"name": "Shipped"})");
        tmp.write("base/maps/Song1.tmpl", R"({"name": "BaseSong1"})");
        eng::EngineConfig config;
        config.contentRoot = tmp / "base";
        config.dataDir = tmp / "data";
        engine = std::make_unique<eng::Engine>(config);
    }

    eng::Content& content() { return engine->content(); }
    fs::path cache() const { return eng::AssetPack::cacheFolderIn(tmp / "data"); }
    std::shared_ptr<eng::AssetPack> mount(const std::string& name, const fs::path& source) {
        return eng::AssetPack::mount(content(), name, source, cache());
    }
    // Files anywhere in the temp folder but the base content.
    bool anyFileNamed(const std::string& name) const {
        for (const auto& e : fs::recursive_directory_iterator(tmp.path()))
            if (e.path().filename() == name) return true;
        return false;
    }

    // Declared first so that it is destroyed last: the engine still has its content and data
    // folders while it shuts down.
    test::TempFolder tmp;
    std::unique_ptr<eng::Engine> engine;
    eng::LogCapture log;
};

TEST_F(PackMountTest, AZipPackIsUnpackedMountedFirstAndRemovedOnUnmount) {
    writeZip(tmp / "week1.zip", {{"maps/", "", ZipEntry::Kind::Folder},
                                 {"maps/Song1.tmpl", kSongMap},
                                 {"Level/Song1.json", R"({"bpm": 128})"},
                                 {"MusicData/Bài hát 1.txt", "utf-8 names pass"}});
    // This load must come before the mount. It puts the base copy in the cache, without which the
    // test could not notice a mount that leaves stale templates there.
    ASSERT_EQ(content().loadTemplate("maps/Song1")->tree()["name"], "BaseSong1");

    auto pack = mount("week1", tmp / "week1.zip");
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->root(), cache() / "week1");
    EXPECT_TRUE(fs::is_regular_file(cache() / "week1/MusicData/Bài hát 1.txt"));
    // Mounting dropped the cached base template: the pack's copy wins now.
    auto song = pack->loadTemplate("maps/Song1");
    ASSERT_NE(song, nullptr);
    EXPECT_EQ(song->tree()["name"], "Song1Map");
    // Compares the results themselves, not their names: the pack and the content must hand out the
    // same template.
    EXPECT_EQ(content().loadTemplate("maps/Song1"), song);
    EXPECT_EQ(content().loadData("Level/Song1")->json["bpm"], 128);

    // Unmounting must drop cached entries too. Song1 falls back to the base copy, while
    // Level/Song1 becomes null because the base has no such file.
    pack->unmount();
    EXPECT_FALSE(pack->mounted());
    EXPECT_FALSE(fs::exists(cache() / "week1"));
    EXPECT_EQ(content().loadTemplate("maps/Song1")->tree()["name"], "BaseSong1");
    EXPECT_EQ(content().loadData("Level/Song1"), nullptr);
    EXPECT_EQ(pack->loadTemplate("maps/Song1"), nullptr);
    EXPECT_TRUE(log.contains("Asset pack week1 is unloaded; cannot load maps/Song1"));
    // The template handed out before stays usable.
    EXPECT_EQ(song->tree()["name"], "Song1Map");
    // A second unmount has to be harmless, so callers need not track whether the pack is still
    // mounted.
    pack->unmount();
}

TEST_F(PackMountTest, AFolderPackIsMountedWhereItIsAndKeptOnUnmount) {
    tmp.write("packs/week2/maps/Song2.tmpl", R"({"name": "Song2Map"})");
    // The trailing slash gives the path an empty last component; the folder must be mounted all
    // the same.
    auto pack = mount("week2", tmp / "packs/week2/");
    ASSERT_NE(pack, nullptr);
    ASSERT_NE(pack->loadTemplate("maps/Song2"), nullptr);
    // The base content is not the pack's.
    EXPECT_EQ(pack->loadTemplate("maps/Shipped"), nullptr);
    EXPECT_TRUE(log.contains("Asset pack week2 has no template maps/Shipped"));
    EXPECT_NE(content().loadTemplate("maps/Shipped"), nullptr);

    pack->unmount();
    EXPECT_EQ(content().loadTemplate("maps/Song2"), nullptr);
    // Unmounting deletes the unpacked copy of a zip, but a folder pack is the caller's own source
    // and has to survive.
    EXPECT_TRUE(fs::is_regular_file(tmp / "packs/week2/maps/Song2.tmpl"));
}

// Both roots hold maps/Song2 and "other" is mounted last, so it wins in the content. The pack then
// returns null rather than a template that is not its own, with a message distinct from the one
// for a missing template.
TEST_F(PackMountTest, ALaterRootHidingThePacksTemplateIsNamedAsSuch) {
    tmp.write("packs/week2/maps/Song2.tmpl", R"({"name": "Song2Map"})");
    tmp.write("other/maps/Song2.tmpl", R"({"name": "Other"})");
    auto pack = mount("week2", tmp / "packs/week2");
    content().mount(tmp / "other");
    EXPECT_EQ(pack->loadTemplate("maps/Song2"), nullptr);
    EXPECT_TRUE(log.contains("Template maps/Song2 of asset pack week2 is hidden by a later content root"));
}

TEST_F(PackMountTest, UnknownComponentTypesInAPackAreLoggedAndSkipped) {
    writeZip(tmp / "week3.zip", {{"maps/Odd.tmpl", R"({"name": "Odd", "components": [
        {"type": "PackTest.NoSuchComponent"}, {"type": "PackTest.Marker"}],
        "children": [{"name": "Child", "components": [{"type": "system"}]}]})"}});
    auto pack = mount("week3", tmp / "week3.zip");
    ASSERT_NE(pack, nullptr);
    auto odd = pack->loadTemplate("maps/Odd");
    ASSERT_NE(odd, nullptr);

    eng::SceneObject* copy = odd->instantiate(*engine);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->get<Marker>(), nullptr);
    // The root object lists two components and one type is unknown, so one remains: the unknown
    // one is dropped without a placeholder. The "system" entry sits on the child, which shows that
    // children are checked as well.
    EXPECT_EQ(copy->components().size(), 1u);
    EXPECT_TRUE(log.contains("Unknown component type: PackTest.NoSuchComponent in maps/Odd"));
    EXPECT_TRUE(log.contains("Unknown component type: system in maps/Odd"));
}

TEST_F(PackMountTest, EntriesThatWouldLeaveThePackRefuseTheWholeZip) {
    // The absolute one points into this test's folder, so a fault would be seen, not spread.
    const std::vector<std::string> badNames = {
        "../evil.txt", "maps/../../evil.txt", "maps/..",         (tmp / "outside/evil.txt").string(),
        "C:/evil.txt", "C:evil.txt",          "maps\\..\\evil.txt", "maps//evil.txt",
        "./evil.txt",  "maps/./evil.txt",     "evil.txt:stream",
    };
    for (const std::string& bad : badNames) {
        SCOPED_TRACE(bad);
        // The valid entry comes first, so a refusal that came only after writing it would show up
        // as a leftover folder below.
        writeZip(tmp / "bad.zip", {{"maps/Song1.tmpl", kSongMap}, {bad, "escaped"}});
        // Without this, messages from the previous name would satisfy the log checks for the
        // current one.
        log.clear();
        EXPECT_EQ(mount("bad", tmp / "bad.zip"), nullptr);
        EXPECT_TRUE(log.contains("Asset pack bad refused: entry"));
        EXPECT_TRUE(log.contains("would be written outside the pack"));
        EXPECT_FALSE(fs::exists(cache() / "bad"));
        EXPECT_FALSE(fs::exists(cache() / "bad~partial"));
        EXPECT_FALSE(anyFileNamed("evil.txt"));
        EXPECT_EQ(content().loadTemplate("maps/Song1")->tree()["name"], "BaseSong1");
    }
}

TEST_F(PackMountTest, LinksOversizedAndDamagedZipsAreRefused) {
    struct Case {
        const char* what;
        std::vector<ZipEntry> entries;
        eng::ZipLimits limits;
        const char* problem;
    };
    // Each limit is exceeded alone. Three one-byte entries break the limit of 2 but stay far below
    // 1000 bytes; two files of 600 bytes make 1200, over 1000, though either would fit and 2
    // entries are within 10. In the last two cases the order decides the message: a file "maps"
    // blocks the folder needed later, while "maps/" followed by "maps" counts as a duplicate.
    const std::vector<Case> cases = {
        {"symlink", {{"maps/Song1.tmpl", kSongMap}, {"maps/link", "/etc/passwd", ZipEntry::Kind::Symlink}}, {},
         "entry \"maps/link\" is a link or special file"},
        {"too many entries", {{"a", "1"}, {"b", "2"}, {"c", "3"}}, {2, 1000}, "3 entries, more than the 2 allowed"},
        {"too many bytes", {{"a", std::string(600, 'a')}, {"b", std::string(600, 'b')}}, {10, 1000},
         "unpacks to more than 1000 bytes"},
        {"file then folder of one name", {{"maps", "x"}, {"maps/Song1.tmpl", kSongMap}}, {},
         "cannot create the folder for entry \"maps/Song1.tmpl\""},
        {"folder then file of one name", {{"maps/", "", ZipEntry::Kind::Folder}, {"maps", "x"}}, {},
         "entry \"maps\" appears twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeZip(tmp / "bad.zip", c.entries);
        std::string problem;
        EXPECT_FALSE(eng::extractZip(tmp / "bad.zip", tmp / "out", problem, c.limits));
        EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
        // The next case depends on this too: extraction refuses a target folder that exists
        // already.
        EXPECT_FALSE(fs::exists(tmp / "out"));
    }

    tmp.write("garbage.zip", "this is not a zip archive");
    EXPECT_EQ(mount("garbage", tmp / "garbage.zip"), nullptr);
    EXPECT_TRUE(log.contains("Asset pack garbage refused: cannot open"));

    writeZip(tmp / "damaged.zip", {{"maps/Song1.tmpl", kSongMap}, {"Level/data.txt", "PAYLOAD-PAYLOAD"}});
    std::string bytes;
    {
        // Binary mode keeps the bytes unchanged, and the inner scope closes the stream before the
        // file is written again.
        std::ifstream in(tmp / "damaged.zip", std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const auto at = bytes.find("PAYLOAD-PAYLOAD");
    // The text can be found in the raw archive only if the entry is stored uncompressed, so this
    // guards the premise of the test.
    ASSERT_NE(at, std::string::npos);
    // Turns PAYLOAD into PAYXOAD. The length stays the same, so the archive still opens and the
    // fault shows only when the entry's content is checked against its checksum.
    bytes[at + 3] = 'X';
    tmp.write("damaged.zip", bytes);
    EXPECT_EQ(mount("damaged", tmp / "damaged.zip"), nullptr);
    EXPECT_TRUE(log.contains("Asset pack damaged refused: entry \"Level/data.txt\" is damaged"));
    EXPECT_FALSE(fs::exists(cache() / "damaged"));
}

// Both mounts use the name week1, and so the same cache folder. The new zip must be found good
// before the old pack is touched; otherwise the failed mount would leave neither.
TEST_F(PackMountTest, ARefusedZipLeavesThePackMountedUnderItsNameAlone) {
    writeZip(tmp / "good.zip", {{"maps/Song1.tmpl", kSongMap}});
    writeZip(tmp / "bad.zip", {{"maps/Song1.tmpl", R"({"name": "Replaced"})"}, {"../evil.txt", "x"}});
    auto pack = mount("week1", tmp / "good.zip");
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(mount("week1", tmp / "bad.zip"), nullptr);
    ASSERT_NE(pack->loadTemplate("maps/Song1"), nullptr);
    EXPECT_EQ(pack->loadTemplate("maps/Song1")->tree()["name"], "Song1Map");
}

TEST_F(PackMountTest, BadNamesMissingSourcesAndNoDataFolderMountNothing) {
    writeZip(tmp / "week1.zip", {{"maps/Song1.tmpl", kSongMap}});
    // The name becomes a folder below the cache, as in cache/week1, so separators and dots that
    // climb are refused, and so are an empty name and a space.
    for (const std::string name : {"", "..", "a/b", "week 1", "../week1"}) {
        EXPECT_EQ(mount(name, tmp / "week1.zip"), nullptr) << name;
    }
    EXPECT_TRUE(log.contains("Refused asset pack name: a/b"));
    EXPECT_EQ(mount("week9", tmp / "week9.zip"), nullptr);
    EXPECT_TRUE(log.contains("Asset pack week9 not found at"));
    // Calls AssetPack::mount directly because the fixture's helper passes a cache folder that lies
    // in a real data folder.
    EXPECT_EQ(eng::AssetPack::mount(content(), "week1", tmp / "week1.zip", eng::AssetPack::cacheFolderIn("")), nullptr);
    EXPECT_TRUE(log.contains("Asset pack week1 cannot be unpacked: there is no data folder"));
    EXPECT_EQ(content().loadTemplate("maps/Song1")->tree()["name"], "BaseSong1");
}

TEST_F(PackMountTest, ExtractingNeverWritesIntoAFolderThatExists) {
    writeZip(tmp / "week1.zip", {{"maps/Song1.tmpl", kSongMap}});
    tmp.write("out/keep.txt", "mine");
    std::string problem;
    EXPECT_FALSE(eng::extractZip(tmp / "week1.zip", tmp / "out", problem));
    EXPECT_NE(problem.find("exists already"), std::string::npos);
    // The refusal must not clean up the target either, since the folder was there before the call.
    EXPECT_TRUE(fs::is_regular_file(tmp / "out/keep.txt"));
}

} // namespace
