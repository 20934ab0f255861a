/*
 * Checks that remote values load by themselves after construction and become readable as text once
 * ready. The desktop class reads one JSON object from a local file or, when a URL is configured,
 * over HTTP; a failed load is logged and leaves it not ready. The tests construct it, step the
 * engine and then read isReady(), value() and the captured log. The fake skips loading and becomes
 * ready at a frame that the test picks.
 */
#include "support/TempFolder.h"

#include "engine/Engine.h"
#include "engine/FakeHttp.h"
#include "engine/Http.h"
#include "platform/DesktopRemoteValues.h"
#include "platform/FakeRemoteValues.h"

#include <gtest/gtest.h>

namespace {

using platform::DesktopRemoteValues;
using platform::JsonSource;

class DesktopRemoteValuesTest : public ::testing::Test {
protected:
    // Passes no URL, so the values come from the file in the temporary folder.
    JsonSource fileSource() { return JsonSource("Remote values", data.path(), DesktopRemoteValues::kFileName); }

    test::TempFolder data;
    eng::Engine engine;
    eng::LogCapture log;
};

TEST_F(DesktopRemoteValuesTest, ValuesFromTheLocalFileAreReadyInALaterFrame) {
    // Covers each kind of JSON value. Strings lose their quotes, numbers and booleans become their
    // text, and an object stays compact JSON. A null reads as empty text, the same as a missing
    // name, so callers cannot tell the two apart.
    data.write(
        DesktopRemoteValues::kFileName,
        R"({"TBTAVIDEO":"10","DBSIZE":2.5,"ISBINGAME":1,"flag":true,"maColor":"#A0DDFF","nested":{"a":1},"none":null})");
    // The file must be written before this line, since construction starts the load and there is
    // no separate fetch call.
    DesktopRemoteValues values(engine, fileSource());
    EXPECT_FALSE(values.isReady());
    EXPECT_EQ(values.value("TBTAVIDEO"), "");
    engine.step();
    ASSERT_TRUE(values.isReady());
    EXPECT_EQ(values.value("TBTAVIDEO"), "10");
    EXPECT_EQ(values.value("DBSIZE"), "2.5");
    EXPECT_EQ(values.value("ISBINGAME"), "1");
    EXPECT_EQ(values.value("flag"), "true");
    EXPECT_EQ(values.value("maColor"), "#A0DDFF");
    EXPECT_EQ(values.value("nested"), R"({"a":1})");
    EXPECT_EQ(values.value("none"), "");
    EXPECT_EQ(values.value("missing"), "");
}

TEST_F(DesktopRemoteValuesTest, ABadOrMissingDocumentIsNeverReady) {
    struct Case {
        const char* name;
        std::optional<std::string> file;
        // A part of the message that tells the causes apart; isReady() is false for all of them.
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"missing", std::nullopt, "remote_values.json"},
        {"not JSON", "<html>offline</html>", "is not valid JSON"},
        {"not an object", "[1,2]", "expected an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(data / DesktopRemoteValues::kFileName);
        if (c.file) data.write(DesktopRemoteValues::kFileName, *c.file);
        // Without this, a message from an earlier case could satisfy the check below.
        log.clear();
        DesktopRemoteValues values(engine, fileSource());
        engine.step(3);
        EXPECT_FALSE(values.isReady());
        EXPECT_TRUE(log.contains(c.logged));
    }
}

TEST_F(DesktopRemoteValuesTest, AConfiguredUrlIsFetchedInstead) {
    auto http = std::make_shared<eng::FakeHttp>();
    eng::installHttp(engine, http);
    // A decoy: reading "10" below proves that the URL was used, and the offline object shows that
    // a failed request does not fall back to this file.
    data.write(DesktopRemoteValues::kFileName, R"({"TBTAVIDEO":"local"})");
    http->reply("GET", "http://values.test/app", 200, R"({"TBTAVIDEO":"10"})", 2);
    http->failConnection("GET", "http://values.test/offline");

    DesktopRemoteValues fetched(engine, JsonSource("Remote values", data.path(), DesktopRemoteValues::kFileName,
                                                   "http://values.test/app", http));
    DesktopRemoteValues offline(engine, JsonSource("Remote values", data.path(), DesktopRemoteValues::kFileName,
                                                   "http://values.test/offline", http));
    // The reply is set to take 2 frames, so one step is too early, and two more are enough.
    engine.step();
    EXPECT_FALSE(fetched.isReady());
    engine.step(2);
    ASSERT_TRUE(fetched.isReady());
    EXPECT_EQ(fetched.value("TBTAVIDEO"), "10");
    EXPECT_FALSE(offline.isReady());
    EXPECT_TRUE(log.contains("cannot fetch http://values.test/offline"));
}

TEST(FakeRemoteValues, BecomeReadyAtTheChosenFrame) {
    eng::Engine engine;
    platform::FakeRemoteValues values(engine);
    // Setting a value does not make it readable: value() gives empty text until the fake is ready,
    // as the desktop class does.
    values.set("TBTAVIDEO", "10");
    engine.step(5);
    EXPECT_FALSE(values.isReady()) << "never ready until a frame is chosen";
    values.readyAtFrame(8);
    // Frames 6 and 7 are still too early; the single step after them reaches frame 8.
    engine.step(2);
    EXPECT_FALSE(values.isReady());
    EXPECT_EQ(values.value("TBTAVIDEO"), "");
    engine.step();
    EXPECT_TRUE(values.isReady());
    EXPECT_EQ(values.value("TBTAVIDEO"), "10");
    EXPECT_EQ(values.value("DBSIZE"), "");
}

} // namespace
