/*
 * Checks the renaming of short chart keys to full ones, first key by key through fullKey, then
 * over whole JSON trees through expand. Trees are compared by their dumped text, so the order of
 * members counts as well as their values.
 */
#include "content/ChartKeys.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using tap::ChartKeys;

// A parse failure is reported with the parser's message but does not stop the test, which goes on
// with whatever the JSON holds.
eng::Json parsed(const std::string& text) {
    eng::Json json;
    std::string error;
    EXPECT_TRUE(eng::parseJson(text, json, &error)) << error;
    return json;
}

TEST(ChartKeysTest, EveryShortKeyNamesItsFullKeyAndOtherKeysStay) {
    const struct {
        const char* key;
        const char* full;
    } cases[] = {
        {"a1", "singer"},     {"b1", "start_time"}, {"c1", "min_length"},     {"d1", "max_length"},
        {"e1", "num_note"},   {"f1", "mustHitSection"}, {"g1", "track_1"},    {"h1", "note_id"},
        {"i1", "sub_size_y"}, {"k1", "size_y"},     {"l1", "extra_notes"},    {"n1", "length"},
        {"o1", "notes"},      {"p1", "num"},        {"q1", "note_tag"},
        // Not short keys: gaps in the table, other case, longer words holding one.
        {"j1", "j1"},         {"m1", "m1"},         {"B1", "B1"},             {"b1x", "b1x"},
        {"xb1", "xb1"},       {"", ""},             {"start_time", "start_time"},
    };
    for (const auto& c : cases) EXPECT_EQ(ChartKeys::fullKey(c.key), c.full) << c.key;
}

// The values are chosen to look like short keys: "o1" as a singer and the number 1e1 must survive,
// which a plain text replacement would break. Keys inside the segment_name object are renamed too.
TEST(ChartKeysTest, KeysAreRenamedAtEveryDepthWhileValuesStay) {
    const eng::Json expanded = ChartKeys::expand(parsed(R"({
        "songName": "a1 and b1", "a1": "o1", "bpm": 1e1,
        "g1": [{"segment_name": {"k1": "n1"}, "o1": [[
            {"b1": 1.5, "q1": "q1", "o1": [{"h1": 2}], "l1": [{"i1": 0.5}]}
        ]]}]
    })"));
    const eng::Json expected = parsed(R"({
        "songName": "a1 and b1", "singer": "o1", "bpm": 1e1,
        "track_1": [{"segment_name": {"size_y": "n1"}, "notes": [[
            {"start_time": 1.5, "note_tag": "q1", "notes": [{"note_id": 2}], "extra_notes": [{"sub_size_y": 0.5}]}
        ]]}]
    })");
    EXPECT_EQ(expanded.dump(), expected.dump());
}

// In the first case b1 opens the object and start_time closes it: the result keeps the first
// position but takes the later value, giving start_time 2 ahead of bpm.
TEST(ChartKeysTest, WhenBothFormsAreGivenTheLaterMemberWinsInTheFirstPlace) {
    const struct {
        const char* text;
        const char* expanded;
    } cases[] = {
        {R"({"b1": 1, "bpm": 9, "start_time": 2})", R"({"start_time":2,"bpm":9})"},
        {R"({"start_time": 2, "bpm": 9, "b1": 1})", R"({"start_time":1,"bpm":9})"},
        {R"([[{"notes": [1], "o1": [2]}]])", R"([[{"notes":[2]}]])"},
    };
    for (const auto& c : cases) EXPECT_EQ(ChartKeys::expand(parsed(c.text)).dump(), c.expanded) << c.text;
}

} // namespace
