/*
 * Feeds chart text to EventChart::Read and compares the marks it returns, with times turned from
 * milliseconds into seconds. Odd values inside a mark are converted, charts lacking usable
 * sections give an empty list in silence, and text that is no JSON object gives an empty list plus
 * a log line. The fixture's engine is there for its log, which is how the silent and the reported
 * cases are told apart.
 */
#include "content/EventChart.h"
#include "engine/Engine.h"

#include "engine/CallLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using tap::DataEventNote;
using tap::EventChart;

// A mark as "id tag time side", for comparing whole lists at once.
std::vector<std::string> shown(const std::vector<DataEventNote>& marks) {
    std::vector<std::string> out;
    for (const DataEventNote& m : marks) {
        // EXPECT, since a fatal ASSERT can't be used in a function that returns a value.
        EXPECT_FALSE(m.isTriggered);
        // std::to_string writes six decimals, so a mark at 250.5 ms compares as "0.250500" and
        // smaller float error is hidden.
        out.push_back(std::to_string(m.noteId) + " " + m.noteTag + " " + std::to_string(m.time) + " " +
                      (m.mustHitSection ? "hero" : "foe"));
    }
    return out;
}

// A chart of one section holding `marks`.
std::string oneSection(const std::string& marks) {
    // `marks` is pasted in as raw JSON: "[1000, 1]" makes sectionNotes [[1000, 1]], one mark with
    // two fields.
    return R"({"song": {"notes": [{"mustHitSection": true, "sectionNotes": [)" + marks + "]}]}}";
}

class EventChartTest : public ::testing::Test {
protected:
    eng::Engine engine{test::headless()};
};

TEST_F(EventChartTest, ReadsEveryMarkInChartOrderWithItsSectionsFlag) {
    const auto marks = EventChart::Read(R"({"song": {"bpm": 120, "notes": [
        {"mustHitSection": true, "sectionNotes": [[2500, 3, "hero"], [1500, 1, "boom"]]},
        {"sectionNotes": []},
        {"mustHitSection": true},
        {"mustHitSection": false, "sectionNotes": [[250.5, 7, "dad"]], "lengthInSteps": 16},
        {"mustHitSection": "TRUE", "sectionNotes": [[0, 2, "x"]]}]}, "extra": 1})",
                                        "events/stage");
    // The second word is the tag and the last the side, so "3 hero 2.500000 hero" has the tag
    // "hero" in a player section. The last section's flag is the text "TRUE", which reads as true.
    EXPECT_EQ(shown(marks), (std::vector<std::string>{"3 hero 2.500000 hero", "1 boom 1.500000 hero",
                                                      "7 dad 0.250500 foe", "2 x 0.000000 hero"}))
        << "marks keep chart order, not time order; empty or missing sectionNotes add nothing";
    EXPECT_EQ(marks[1].time, 1.5f);
    EXPECT_TRUE(engine.log().lines().empty());
}

TEST_F(EventChartTest, ReadsEachMarkLeniently) {
    struct Case {
        const char* mark;
        int id;
        const char* tag;
        float time;
    };
    // A missing or null tag becomes the text "null". Other values become their compact JSON text
    // without the double quotes: {"a": [1, "b"]} gives {a:[1,b]}, and an escaped quote leaves its
    // backslash behind. Numbers may come as text, and an id of 2.9 is cut to 2. An entry that is
    // no array still counts as a mark, with id 0 and time 0.
    const Case cases[] = {
        {R"([1000, 1, "hero"])", 1, "hero", 1},
        {"[1000, 1]", 1, "null", 1},
        {"[1000, 1, null]", 1, "null", 1},
        {"[1000, 1, 42]", 1, "42", 1},
        {"[1000, 1, 2.5]", 1, "2.5", 1},
        {"[1000, 1, true]", 1, "true", 1},
        {R"([1000, 1, "say \"hi\""])", 1, R"(say \hi\)", 1},
        {R"([1000, 1, {"a": [1, "b"]}])", 1, "{a:[1,b]}", 1},
        {R"([1000, 1, ""])", 1, "", 1},
        {R"(["250", "4", "t"])", 4, "t", 0.25f},
        {R"([-500, 2.9, "t"])", 2, "t", -0.5f},
        {"[]", 0, "null", 0},
        {R"("not a mark")", 0, "null", 0},
    };
    for (const Case& c : cases) {
        const auto marks = EventChart::Read(oneSection(c.mark), "events/case");
        ASSERT_EQ(marks.size(), 1u) << c.mark;
        EXPECT_EQ(marks[0].noteId, c.id) << c.mark;
        EXPECT_EQ(marks[0].noteTag, c.tag) << c.mark;
        EXPECT_FLOAT_EQ(marks[0].time, c.time) << c.mark;
        EXPECT_TRUE(marks[0].mustHitSection) << c.mark;
    }
}

TEST_F(EventChartTest, AChartWithoutSectionsHasNoMarksQuietly) {
    // Lists given as objects, and sections that are a number or null, are passed over like absent
    // ones.
    const char* texts[] = {
        "{}",
        R"({"song": null})",
        R"({"song": {}})",
        R"({"song": {"notes": []}})",
        R"({"song": {"notes": {"mustHitSection": true, "sectionNotes": [[1, 1, "a"]]}}})",
        R"({"song": {"notes": [{"sectionNotes": {"a": [1, 1, "a"]}}, 5, null]}})",
    };
    for (const char* text : texts) EXPECT_TRUE(EventChart::Read(text, "events/empty").empty()) << text;
    EXPECT_TRUE(engine.log().lines().empty());
}

TEST_F(EventChartTest, TextThatIsNotAChartObjectIsLoggedAndHasNoMarks) {
    struct Case {
        const char* text;
        const char* line;
    };
    const Case cases[] = {
        {R"({"song": {"notes": [)", "Event chart events/bad could not be read: invalid JSON"},
        {"", "Event chart events/bad could not be read: invalid JSON"},
        {R"("song": {"notes": []}})", "Event chart events/bad could not be read: invalid JSON"},
        {R"([{"song": {}}])", "Event chart events/bad could not be read: the root is not an object; it has no marks"},
        {"12", "Event chart events/bad could not be read: the root is not an object; it has no marks"},
    };
    for (const Case& c : cases) {
        // Several cases expect the same line and the log keeps earlier ones, so the growth by one
        // is what counts.
        const int before = engine.log().count(c.line);
        EXPECT_TRUE(EventChart::Read(c.text, "events/bad").empty()) << c.text;
        EXPECT_EQ(engine.log().count(c.line), before + 1) << c.text;
    }
}

} // namespace
