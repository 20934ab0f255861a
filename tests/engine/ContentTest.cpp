/*
 * Checks how content is found, cached and released, using real files in a temporary folder. Each
 * test writes its files below `base` first, then calls start() to build an engine on that root,
 * and loads by a path without an extension through content(). Loads are compared by pointer where
 * sharing matters and by value where the winning source matters. Work that the engine defers, such
 * as async loads and releasing unused entries, completes only when the test calls step(). Failures
 * come back as null or empty results, so a LogCapture opened just before the calls checks the
 * reason.
 */
#include "engine/Content.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Template.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

namespace fs = std::filesystem;
using eng::Json;

namespace {

// An engine whose content root is a fresh folder, removed afterwards.
class ContentTest : public ::testing::Test {
protected:
    // Only the folder is made here. The engine waits for start(), so that a test can lay out its
    // files and choose its configuration first.
    void SetUp() override { fs::create_directories(base); }

    // Builds a new engine and may be called repeatedly in one test. The old engine is destroyed
    // before its successor is constructed, so two never exist at once, and references taken from
    // an earlier start() are dangling afterwards. Each call also begins with an empty content
    // cache.
    eng::Engine& start(int asyncFrames = 1) {
        engine.reset();
        eng::EngineConfig config;
        config.contentRoot = base;
        config.asyncFrames = asyncFrames;
        engine = std::make_unique<eng::Engine>(config);
        return *engine;
    }
    // Dereferences `engine` unchecked, so start() must have been called before.
    eng::Content& content() { return engine->content(); }

    // Creates missing parent folders and replaces a file that already exists. Binary mode keeps
    // zero bytes and line ends as given. The stream is a temporary, so the file is flushed and
    // closed before write() returns and a load on the next line sees all of it.
    static void write(const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    // Declaration order matters here: `folder` and `base` are computed from `tmp`, and `engine`,
    // being last, is destroyed first, while its content folder still exists.
    test::TempFolder tmp;
    fs::path folder = tmp.path();
    fs::path base = folder / "base";
    std::unique_ptr<eng::Engine> engine;
};

TEST_F(ContentTest, EachKindLoadsByPathAndIsShared) {
    write(base / "Level/song-hard.txt", "notes");
    write(base / "Level/song-hard.json", "{}");
    // The length is passed explicitly because a plain literal would end at the zero byte and store
    // one byte instead of three.
    write(base / "Audio/click.bytes", std::string("\x01\0\x02", 3));
    write(base / "maps/Stage1.json", R"({"bpm": 120})");
    write(base / "ui/Panel.tmpl", R"({"name": "Panel", "children": [{"name": "Title"}]})");
    eng::Engine& e = start();

    // Both a .txt and a .json exist under this path. Getting "notes" rather than "{}" shows that
    // loadText prefers the .txt.
    auto text = content().loadText("Level/song-hard");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->path, "Level/song-hard");
    EXPECT_EQ(text->text, "notes");
    EXPECT_EQ(content().loadText("Level/song-hard"), text);
    // With no .txt present, text loading falls back to other extensions and returns the raw file,
    // unparsed for .json and with its zero byte kept for .bytes.
    EXPECT_EQ(content().loadText("maps/Stage1")->text, R"({"bpm": 120})");
    EXPECT_EQ(content().loadText("Audio/click")->text, std::string("\x01\0\x02", 3));

    auto data = content().loadData("maps/Stage1");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->json["bpm"], 120);
    EXPECT_EQ(content().loadData("maps/Stage1"), data);
    // The path exists only as .bytes, which loadText accepts but loadData does not.
    EXPECT_EQ(content().loadData("Audio/click"), nullptr);

    auto panel = content().loadTemplate("ui/Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(content().loadTemplate("ui/Panel"), panel);
    eng::SceneObject* o = panel->instantiate(e);
    EXPECT_EQ(o->name(), "Panel");
    EXPECT_NE(o->findChild("Title"), nullptr);

    // The capture starts after the failed loadData above, so the check for an empty log covers
    // only exists() and locate().
    eng::LogCapture cap;
    for (const char* path : {"Level/song-hard", "Audio/click", "maps/Stage1", "ui/Panel"})
        EXPECT_TRUE(content().exists(path)) << path;
    EXPECT_FALSE(content().exists("ui/Nope"));
    // locate() searches only the extensions it is given: .wav misses and .bytes matches, and with
    // .wav alone the same path yields nothing.
    EXPECT_EQ(content().locate("Audio/click", {".wav", ".bytes"}), base / "Audio/click.bytes");
    EXPECT_EQ(content().locate("Audio/click", {".wav"}), std::nullopt);
    // Asking whether something is there is not a failure.
    EXPECT_TRUE(cap.lines().empty());
}

TEST_F(ContentTest, RegisteredTemplatesWinOverFiles) {
    write(base / "ui/Panel.tmpl", R"({"name": "FromFile"})");
    eng::Engine& e = start();
    // The key is the same as that of the file on disk, so the name of the instance tells which
    // source was used.
    content().addTemplate("ui/Panel", {{"name", "FromCode"}});
    content().addTemplate("code/Only", {{"name", "Only"}});
    EXPECT_EQ(content().loadTemplate("ui/Panel")->instantiate(e)->name(), "FromCode");
    EXPECT_TRUE(content().exists("code/Only"));

    // The shared pointer returned here dies at the end of the statement, leaving just the
    // registration to keep the template alive. A template loaded from a file would be dropped by
    // the release in this situation; a registered one must survive, since there is no file to
    // reload it from.
    std::weak_ptr<const eng::Template> registered = content().loadTemplate("code/Only");
    content().releaseUnused();
    e.step();
    EXPECT_FALSE(registered.expired());

    eng::LogCapture cap;
    // Registration follows the same path rules as loading, and a template must be a JSON object. A
    // refused entry is not stored, so exists() stays false for it.
    content().addTemplate("../x", Json::object());
    content().addTemplate("ui/List", Json::array());
    EXPECT_TRUE(cap.contains("Refused content path: ../x"));
    EXPECT_TRUE(cap.contains("Template ui/List is not a JSON object"));
    EXPECT_FALSE(content().exists("ui/List"));
}

TEST_F(ContentTest, MountedRootWinsAndUnmountRestores) {
    write(base / "a.txt", "base");
    write(base / "b.txt", "base only");
    write(folder / "pack1/a.txt", "pack1");
    write(folder / "pack2/a.txt", "pack2");
    start();
    // Dereferences the result directly, so it suits only paths that some root provides.
    auto text = [&](const char* path) { return content().loadText(path)->text; };

    EXPECT_EQ(text("a"), "base");
    // "a" has just been loaded from the base root. The next load must return the pack's text, so a
    // mount may not leave the earlier result in use for that path.
    content().mount(folder / "pack1");
    auto fromPack1 = content().loadText("a");
    EXPECT_EQ(fromPack1->text, "pack1");
    // pack1 has no b.txt, so the search goes on to the base root: a mounted root overrides single
    // files, not the whole tree.
    EXPECT_EQ(text("b"), "base only");
    content().mount(folder / "pack2");
    EXPECT_EQ(text("a"), "pack2");
    // Mounting again brings a root back to the front.
    content().mount(folder / "pack1/");
    EXPECT_EQ(text("a"), "pack1");

    // One unmount is enough although pack1 was mounted twice. The second mount, spelled with a
    // trailing slash, moved the existing entry rather than adding another; otherwise "a" would
    // still read "pack1" here.
    EXPECT_TRUE(content().unmount(folder / "pack1"));
    EXPECT_EQ(text("a"), "pack2");
    EXPECT_TRUE(content().unmount(folder / "pack2/"));
    EXPECT_EQ(text("a"), "base");
    // Unmounting reports false for a root that is no longer mounted, and also for the base root,
    // which cannot be removed.
    EXPECT_FALSE(content().unmount(folder / "pack2"));
    EXPECT_FALSE(content().unmount(base));
    // What was handed out stays valid.
    EXPECT_EQ(fromPack1->text, "pack1");
}

TEST_F(ContentTest, RefusedAndMissingPathsYieldNothingWithALogLine) {
    write(base / "a.txt", "a");
    start();
    // Covers a parent step, an absolute path, an empty segment, a trailing slash, a backslash, an
    // empty path and a dot segment. Paths are refused by their form, before it matters whether a
    // file exists: "./a" would otherwise reach a.txt.
    for (const char* path : {"../x", "/etc/passwd", "a//b", "a/", "a\\b", "", "./a"}) {
        SCOPED_TRACE(path);
        // A new capture for each path makes the count exact: five calls follow, and each must log
        // its refusal once.
        eng::LogCapture cap;
        EXPECT_EQ(content().loadText(path), nullptr);
        EXPECT_EQ(content().loadData(path), nullptr);
        EXPECT_EQ(content().loadTemplate(path), nullptr);
        EXPECT_FALSE(content().exists(path));
        EXPECT_EQ(content().locate(path, {".txt"}), std::nullopt);
        EXPECT_EQ(cap.count("Refused content path"), 5);
    }

    // This path is well formed but has no file, so each of the three loads logs a different
    // message from the refusals above.
    eng::LogCapture cap;
    EXPECT_EQ(content().loadText("nope/x"), nullptr);
    EXPECT_EQ(content().loadData("nope/x"), nullptr);
    EXPECT_EQ(content().loadTemplate("nope/x"), nullptr);
    EXPECT_EQ(cap.count("Content not found: nope/x"), 3);
}

TEST_F(ContentTest, SymlinksMayNotLeaveTheRoot) {
    write(folder / "outside/secret.txt", "secret");
    write(base / "inside/real.txt", "real");
    // One link leads to a folder outside the root and the other to a file inside it. What counts
    // is where a link resolves to, not that it is a link, so "alias" loads and "escape/secret"
    // does not.
    fs::create_directory_symlink(folder / "outside", base / "escape");
    fs::create_symlink(base / "inside/real.txt", base / "alias.txt");
    start();

    eng::LogCapture cap;
    EXPECT_EQ(content().loadText("escape/secret"), nullptr);
    EXPECT_FALSE(content().exists("escape/secret"));
    EXPECT_TRUE(cap.contains("Content path leaves its root: escape/secret"));
    ASSERT_NE(content().loadText("alias"), nullptr);
    EXPECT_EQ(content().loadText("alias")->text, "real");
}

TEST_F(ContentTest, InvalidJsonIsLoggedWithThePathAndNotCached) {
    write(base / "maps/Broken.json", R"({"bpm": 120,,})");
    write(base / "ui/Broken.tmpl", "{");
    write(base / "ui/List.tmpl", "[1, 2]");
    start();

    // "Broken" files fail to parse, while ui/List parses but is an array, so it gets its own
    // message. For a parse error the log also gives the position.
    eng::LogCapture cap;
    EXPECT_EQ(content().loadData("maps/Broken"), nullptr);
    EXPECT_EQ(content().loadTemplate("ui/Broken"), nullptr);
    EXPECT_EQ(content().loadTemplate("ui/List"), nullptr);
    EXPECT_TRUE(cap.contains("Invalid JSON in maps/Broken"));
    EXPECT_TRUE(cap.contains("line 1"));
    EXPECT_TRUE(cap.contains("Invalid JSON in ui/Broken"));
    EXPECT_TRUE(cap.contains("Template ui/List is not a JSON object"));
    // As text it is still fine.
    EXPECT_NE(content().loadText("maps/Broken"), nullptr);

    // Repairs the file under the same path without restarting the engine. The load succeeds only
    // because the earlier failure was not remembered.
    write(base / "maps/Broken.json", R"({"bpm": 120})");
    ASSERT_NE(content().loadData("maps/Broken"), nullptr);
    EXPECT_EQ(content().loadData("maps/Broken")->json["bpm"], 120);
}

TEST_F(ContentTest, ATemplateNestedTooDeeplyIsRefusedNotACrash) {
    // A pack's template whose child entry is a bracket tower: the copy would quote it in a log line.
    write(base / "ui/Tower.tmpl", R"({"children": [)" + std::string(100000, '[') + std::string(100000, ']') + "]}");
    // The brackets are balanced, so the text is valid JSON apart from its depth of over 100000
    // levels. The loader has to refuse it by depth, since recursive handling of such a value could
    // exhaust the stack.
    eng::Engine& e = start();
    eng::LogCapture cap;
    auto tower = content().loadTemplate("ui/Tower");
    // Runs only if the template was wrongly accepted, so that the crash itself would show and not
    // just a failed null check.
    if (tower) tower->instantiate(e);
    EXPECT_EQ(tower, nullptr);
    EXPECT_TRUE(cap.contains("Invalid JSON in ui/Tower"));
}

TEST_F(ContentTest, AsyncLoadsFinishAfterTheConfiguredFrames) {
    write(base / "a.txt", "a");
    write(base / "maps/Stage1.json", "[1]");
    write(base / "ui/Panel.tmpl", R"({"name": "Panel"})");
    struct Case {
        int configured;
        int frames;
    };
    // A load configured for 0 frames still takes one step, so a caller never finds it done right
    // after asking.
    for (const Case c : {Case{3, 3}, Case{1, 1}, Case{0, 1}}) {
        SCOPED_TRACE(c.configured);
        eng::Engine& e = start(c.configured);
        auto text = content().loadTextAsync("a");
        auto data = content().loadDataAsync("maps/Stage1");
        auto tmpl = content().loadTemplateAsync("ui/Panel");
        // A missing file does not finish early: the operation runs for the same frames as the
        // others and then ends with an empty result.
        auto missing = content().loadTextAsync("nope");
        for (int frame = 0; frame < c.frames; ++frame) {
            // Checked before each step. With three frames the progress reads 0, 1/3 and 2/3, and
            // reaches 1 only after the third step.
            EXPECT_FALSE(text->isDone());
            EXPECT_FALSE(missing->isDone());
            EXPECT_FLOAT_EQ(text->progress(), float(frame) / float(c.frames));
            e.step();
        }
        ASSERT_TRUE(text->isDone());
        EXPECT_FLOAT_EQ(text->progress(), 1.0f);
        ASSERT_TRUE(text->result());
        // The result is dereferenced twice, first to get the shared asset pointer and then the
        // asset, so its presence is asserted first.
        EXPECT_EQ((*text->result())->text, "a");
        ASSERT_TRUE(data->isDone() && data->result());
        EXPECT_EQ((*data->result())->json, eng::Json::parse("[1]"));
        ASSERT_TRUE(tmpl->isDone() && tmpl->result());
        EXPECT_EQ((*tmpl->result())->path(), "ui/Panel");
        EXPECT_TRUE(missing->isDone());
        EXPECT_FALSE(missing->result());
        // The loaded asset is the shared cached one.
        EXPECT_EQ(*text->result(), content().loadText("a"));
    }
}

TEST_F(ContentTest, ReleaseUnusedDropsEntriesNobodyHolds) {
    write(base / "held.txt", "held");
    write(base / "loose.txt", "loose");
    write(base / "maps/Loose.json", "{}");
    write(base / "ui/Loose.tmpl", "{}");
    eng::Engine& e = start();

    // "held" keeps a strong pointer. The others are watched through weak pointers, which do not
    // count as use and show when the cache lets go.
    auto held = content().loadText("held");
    std::weak_ptr<const eng::TextAsset> text = content().loadText("loose");
    std::weak_ptr<const eng::DataAsset> data = content().loadData("maps/Loose");
    std::weak_ptr<const eng::Template> tmpl = content().loadTemplate("ui/Loose");
    ASSERT_FALSE(text.expired());

    // The release is deferred: nothing expires until the next step, so code in the same frame can
    // still pick up a cached entry.
    auto op = content().releaseUnused();
    EXPECT_FALSE(op->isDone());
    EXPECT_FALSE(text.expired());
    e.step();
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(text.expired());
    EXPECT_TRUE(data.expired());
    EXPECT_TRUE(tmpl.expired());
    // The entry in use stayed cached, so the same pointer comes back. The dropped one is simply
    // read from its file again.
    EXPECT_EQ(content().loadText("held"), held);
    EXPECT_EQ(content().loadText("loose")->text, "loose");
}

} // namespace
