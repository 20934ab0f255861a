/*
 * Tests the debug console, which runs typed command lines, and the commands file, which runs such
 * lines at given frames. The console splits a line into a name and an optional whole number, calls
 * the handler registered under that name, and reports by its return value and the log. The
 * commands file is parsed into entries sorted by frame and then scheduled on an engine, where each
 * entry goes to the console found among the services. Bad lines and throwing handlers are logged
 * and do not stop the rest.
 */
#include "engine/Engine.h"
#include "platform/ConsoleCommandFile.h"
#include "platform/DebugConsole.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

// The handlers write what they received into calls, so a test can tell kc without a number from kc
// 0.
class DebugConsoleTest : public ::testing::Test {
protected:
    void SetUp() override {
        console.add("kc", "Khong chet",
                    [this](std::optional<int> v) { calls.push_back(v ? "kc " + std::to_string(*v) : "kc"); });
        console.add("sc", "Swap Character", [this](std::optional<int>) { calls.push_back("sc"); });
    }

    platform::DebugConsole console;
    Calls calls;
    eng::LogCapture log;
};

TEST_F(DebugConsoleTest, LinesAreParsedIntoACommandAndAnOptionalWholeNumber) {
    struct Case {
        std::string line;
        bool runs;
        std::string call;    // what the handler got
        std::string logged;  // for a refused line
    };
    // Signs are accepted and +7 arrives as 7. A fraction or a number too large for int, such as
    // 99999999999, is refused like plain text. Names are case-sensitive, so KC is unknown.
    const std::vector<Case> cases = {
        {"kc", true, "kc", ""},
        {"kc 0", true, "kc 0", ""},
        {"  kc\t-1  ", true, "kc -1", ""},
        {"kc +7", true, "kc 7", ""},
        {"sc", true, "sc", ""},
        {"kc x", false, "", "Console command kc expects a whole number: kc x"},
        {"kc 1.5", false, "", "expects a whole number"},
        {"kc 99999999999", false, "", "expects a whole number"},
        {"kc 1 2", false, "", "takes at most one whole number"},
        {"KC 0", false, "", "Unknown console command: KC"},
        {"zz", false, "", "Unknown console command: zz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Cleared for each case, or a message left by an earlier refusal could satisfy a later
        // check.
        calls.clear();
        log.clear();
        EXPECT_EQ(console.execute(c.line), c.runs);
        EXPECT_EQ(calls, c.runs ? Calls{c.call} : Calls{});
        if (!c.runs) {
            EXPECT_TRUE(log.contains(c.logged));
        }
    }
}

TEST_F(DebugConsoleTest, BlankLinesDoNothing) {
    // Nothing ran, so the answer is false, but unlike a bad line a blank one is not logged.
    EXPECT_FALSE(console.execute(""));
    EXPECT_FALSE(console.execute("   \t"));
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(DebugConsoleTest, RegisteringANameAgainReplacesItsCommand) {
    console.add("kc", "Khong chet 2", [this](std::optional<int>) { calls.push_back("new kc"); });
    // A line is split at whitespace, so a name with a space could never be called. It is refused,
    // and the count stays at two.
    console.add("two words", "refused", {});
    ASSERT_EQ(console.commands().size(), 2u);
    // The replacement keeps the place of the command it replaces, first in the list.
    EXPECT_EQ(console.commands()[0].description, "Khong chet 2");
    EXPECT_TRUE(log.contains("Console command name refused"));
    console.execute("kc 1");
    EXPECT_EQ(calls, Calls{"new kc"});
}

TEST_F(DebugConsoleTest, AThrowingHandlerIsLogged) {
    console.add("boom", "", [](std::optional<int>) { throw std::runtime_error("no battle"); });
    EXPECT_FALSE(console.execute("boom"));
    EXPECT_TRUE(log.contains("Console command boom failed: no battle"));

    // Whatever it throws: a command of the commands file runs inside the frame loop.
    console.add("odd", "", [](std::optional<int>) { throw 42; });
    // A thrown int carries no message text, so only the command's name and the failure are
    // expected in the log.
    EXPECT_FALSE(console.execute("odd"));
    EXPECT_TRUE(log.contains("Console command odd failed"));
}

TEST(ConsoleCommandFile, LinesGiveAFrameAndACommand) {
    eng::LogCapture log;
    const auto file = platform::ConsoleCommandFile::parse(
        "# a headless run\n"
        "120 kc 0\n"
        "\n"
        "   30 sc\r\n"
        "abc kc\n"
        "40\n"
        "-5 kc\n"
        "30 kc -1");
    // Sorted by frame, and entries for the same frame keep their file order: sc stands before kc
    // -1 in frame 30.
    ASSERT_EQ(file.entries().size(), 3u);
    EXPECT_EQ(file.entries()[0].frame, 30u);
    EXPECT_EQ(file.entries()[0].command, "sc");
    EXPECT_EQ(file.entries()[1].frame, 30u);
    EXPECT_EQ(file.entries()[1].command, "kc -1");
    EXPECT_EQ(file.entries()[2].frame, 120u);
    EXPECT_EQ(file.entries()[2].command, "kc 0");
    // Line numbers count from 1 and include comments and blank lines. The three refused lines have
    // no valid frame, no command, and a negative frame.
    EXPECT_TRUE(log.contains("Commands file line 5 skipped"));
    EXPECT_TRUE(log.contains("Commands file line 6 skipped"));
    EXPECT_TRUE(log.contains("Commands file line 7 skipped"));
}

TEST(ConsoleCommandFile, AByteOrderMarkCostsNoCommand) {
    eng::LogCapture log;
    // The literal is split because a hex escape takes in every hex digit after it: without the
    // break, the 5 would become part of the last escape.
    const auto file = platform::ConsoleCommandFile::parse("\xEF\xBB\xBF" "5 kc 0\r\n6 sc\r\n");
    ASSERT_EQ(file.entries().size(), 2u);
    EXPECT_EQ(file.entries()[0].frame, 5u);
    EXPECT_EQ(file.entries()[0].command, "kc 0");
    EXPECT_FALSE(log.contains("skipped"));
}

TEST(ConsoleCommandFile, CommandsRunThroughTheConsoleServiceAtTheirFrames) {
    eng::Engine engine;
    auto console = std::make_shared<platform::DebugConsole>();
    engine.services().set<platform::DebugConsole>(console);
    Calls calls;
    console->add("kc", "", [&](std::optional<int> v) {
        calls.push_back(std::to_string(engine.time().frameCount()) + ": kc " + std::to_string(v.value_or(-99)));
    });
    // The parsed file is a temporary that is gone after this statement, so the scheduled calls
    // cannot rely on it. The first step is frame 1, which is where the entry for frame 0 runs. The
    // -99 in the result stands for no number.
    platform::ConsoleCommandFile::parse("0 kc 1\n3 kc 2\n3 kc 3\n5 kc\n").schedule(engine);
    engine.step(10);
    EXPECT_EQ(calls, (Calls{"1: kc 1", "3: kc 2", "3: kc 3", "5: kc -99"}));
}

TEST(ConsoleCommandFile, AnUnreadableFileIsLogged) {
    eng::LogCapture log;
    EXPECT_FALSE(platform::ConsoleCommandFile::read("/nonexistent/commands.txt"));
    EXPECT_TRUE(log.contains("Cannot read the commands file /nonexistent/commands.txt"));
}

} // namespace
