/*
 * Checks how JsonNode reads values of any kind leniently, and how parseJson and compactText turn
 * text into documents and back. The fixture parses one document with a key for each awkward kind
 * of value, and its cases look keys up and ask for a bool, a number, text or children. A value
 * that does not fit the question gives a plain default or a missing node instead of an exception.
 * The JsonText cases build documents of their own to cover refusal, key order, broken encoding and
 * nesting depth.
 */
#include "engine/Json.h"
#include "engine/JsonNode.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using eng::Json;
using eng::JsonNode;

class JsonNodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // A fatal failure in SetUp keeps the test body from running, so no case reads a
        // half-filled doc.
        ASSERT_TRUE(eng::parseJson(R"({
            "zero": 0, "one": 1, "empty": "", "sci": "1e1", "negText": "-2.5", "truncText": "7.9",
            "neg": -7.9, "yes": true, "no": false, "nothing": null, "emptyObject": {},
            "shout": "FaLsE", "trueText": "TRUE", "zeroText": "0", "quote": "a\"b", "list": [1, 2, 3],
            "huge": 1e300, "big": 9007199254740993, "padded": " 4 ", "word": "abc"
        })", doc, &error)) << error;
    }
    JsonNode node() const { return JsonNode(doc); }
    Json doc;
};

TEST_F(JsonNodeTest, BooleansFollowOneRule) {
    // Absent, null and false read false, and so does the text FaLsE, whatever its case. Numbers
    // and containers read true by being there, so 0 is true here, unlike in C++.
    const std::pair<const char*, bool> cases[] = {
        {"yes", true},   {"no", false},         {"zero", true},       {"zeroText", true},
        {"empty", false}, {"shout", false},     {"trueText", true},   {"word", true},
        {"emptyObject", true}, {"list", true},  {"nothing", false},   {"absent", false},
    };
    for (auto [key, expected] : cases) EXPECT_EQ(node()[key].asBool(), expected) << key;
}

TEST_F(JsonNodeTest, NumbersFromNumbersTextAndBooleans) {
    // Text is parsed as a number, exponent and outer spaces included: 1e1 gives 10 and the padded
    // 4 gives 4. What has no numeric reading gives 0.
    const std::pair<const char*, double> cases[] = {
        {"one", 1},       {"sci", 10},   {"negText", -2.5}, {"neg", -7.9},   {"padded", 4}, {"yes", 1},
        {"no", 0},        {"word", 0},   {"empty", 0},      {"nothing", 0},  {"emptyObject", 0},
        {"list", 0},      {"absent", 0},
    };
    for (auto [key, expected] : cases) EXPECT_DOUBLE_EQ(node()[key].asDouble(), expected) << key;
    EXPECT_FLOAT_EQ(node()["negText"].asFloat(), -2.5f);
}

TEST_F(JsonNodeTest, IntegersTruncateTowardZeroAndClamp) {
    EXPECT_EQ(node()["truncText"].asInt(), 7);
    // Rounding down would give -8 here.
    EXPECT_EQ(node()["neg"].asInt(), -7);
    EXPECT_EQ(node()["sci"].asInt(), 10);
    // The value is 2^53 + 1, which a double cannot hold; a detour through one would end in 992.
    EXPECT_EQ(node()["big"].asInt(), 9007199254740993LL); // not rounded through a double
    // Converting a double that is out of range to an integer is undefined in C++, so the clamp has
    // to come before the cast.
    EXPECT_EQ(node()["huge"].asInt(), std::numeric_limits<long long>::max());
    EXPECT_EQ(node()["huge"].asInt32(), std::numeric_limits<int>::max());
    // The unsigned value is 2^64 - 1, whose bits read as a signed number would be -1 and not the
    // maximum.
    const Json hugeNegative = -1e300, hugeUnsigned = 18446744073709551615ULL;
    EXPECT_EQ(JsonNode(hugeNegative).asInt32(), std::numeric_limits<int>::min());
    EXPECT_EQ(JsonNode(hugeUnsigned).asInt(), std::numeric_limits<long long>::max());
    EXPECT_EQ(node()["absent"].asInt32(), 0);
}

TEST_F(JsonNodeTest, MissingAndNullReadEmpty) {
    // Absent and null answer these reads alike; isMissing and isNull are what tell them apart.
    for (const char* key : {"absent", "nothing"}) {
        JsonNode n = node()[key];
        EXPECT_FALSE(n.exists()) << key;
        EXPECT_EQ(n.asText(), std::nullopt) << key;
        EXPECT_EQ(n.textOr("fallback"), "fallback") << key;
        EXPECT_EQ(n.compactText(), "null") << key;
        EXPECT_EQ(n.size(), 0u) << key;
    }
    EXPECT_TRUE(node()["absent"].isMissing());
    EXPECT_FALSE(node()["absent"].isNull());
    EXPECT_TRUE(node()["nothing"].isNull());
    EXPECT_FALSE(node()["nothing"].isMissing());
}

TEST_F(JsonNodeTest, NestedMissingLookupsNeverThrow) {
    // Covers a key that is absent, an index one past the end of a three-element list, a key asked
    // of an array, and an index or key asked of a plain value. Each gives a missing node that can
    // be looked into further.
    EXPECT_NO_THROW({
        EXPECT_TRUE(node()["a"]["b"][3].isMissing());
        EXPECT_TRUE(node()["list"][3].isMissing());
        EXPECT_TRUE(node()["list"]["x"].isMissing());
        EXPECT_TRUE(node()["zero"][0].isMissing());
        EXPECT_TRUE(node()["quote"]["x"].isMissing());
        EXPECT_TRUE(JsonNode()["a"][0]["b"].isMissing());
    });
    EXPECT_EQ(node()["list"][2].asInt(), 3);
}

TEST_F(JsonNodeTest, TextOfEachKindOfValue) {
    // asText gives the bare characters, while compactText gives JSON again, with quotes and
    // escapes.
    EXPECT_EQ(node()["quote"].asText(), "a\"b");
    EXPECT_EQ(node()["quote"].compactText(), R"("a\"b")");
    EXPECT_EQ(node()["neg"].asText(), "-7.9");
    EXPECT_EQ(node()["yes"].asText(), "true");
    EXPECT_EQ(node()["list"].asText(), "[1,2,3]");
    EXPECT_EQ(node()["empty"].textOr("fallback"), "");
}

TEST_F(JsonNodeTest, IteratesInDocumentOrder) {
    Json parsed;
    ASSERT_TRUE(eng::parseJson(R"({"b": 1, "a": [true, "x"], "c": 3})", parsed));
    JsonNode n(parsed);
    // Sorted keys would come out as a, b, c.
    EXPECT_EQ(n.keys(), (std::vector<std::string>{"b", "a", "c"}));
    auto values = n.items();
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(values[2].asInt(), 3);
    auto elements = n["a"].items();
    ASSERT_EQ(elements.size(), 2u);
    EXPECT_EQ(elements[1].asText(), "x");
    // An array has items but no keys, and a number has neither.
    EXPECT_TRUE(n["a"].keys().empty());
    EXPECT_TRUE(n["b"].items().empty());
}

TEST(JsonText, InvalidJsonIsReportedAndLeavesTargetAlone) {
    Json out = {{"kept", 1}};
    std::string error;
    EXPECT_FALSE(eng::parseJson("{\"a\": [1, 2", out, &error));
    EXPECT_NE(error.find("line 1"), std::string::npos) << error;
    // The JSON library starts its own messages with this tag, so parseJson must not pass them on
    // as they are.
    EXPECT_EQ(error.find("json.exception"), std::string::npos) << error;
    // A failed parse must not leave a partial value in the target.
    EXPECT_EQ(out, (Json{{"kept", 1}}));
    EXPECT_FALSE(eng::parseJson("", out));
    EXPECT_FALSE(eng::parseJson("{} trailing", out));
}

TEST(JsonText, WritingKeepsInsertionOrder) {
    Json doc;
    doc["zebra"] = 1;
    doc["apple"] = "x";
    doc["mango"] = Json::array({1.5, nullptr});
    // A map sorted by key would write apple first.
    EXPECT_EQ(eng::compactText(doc), R"({"zebra":1,"apple":"x","mango":[1.5,null]})");
}

TEST(JsonText, InvalidUtf8InStringDoesNotThrow) {
    // The byte 0xFF occurs nowhere in valid UTF-8, and the library's dump throws on it unless told
    // otherwise.
    Json broken = std::string("a\xFF");
    EXPECT_NO_THROW(EXPECT_FALSE(eng::compactText(broken).empty()));
}

TEST(JsonText, DocumentsNestedTooDeeplyAreRefusedBeforeTheyCanExhaustTheStack) {
    // nested(2) gives [[]], so the argument is the number of open levels at the deepest point.
    auto nested = [](std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    Json out;
    // Exactly 256 levels still pass; the limit is inclusive.
    EXPECT_TRUE(eng::parseJson(nested(256), out));
    std::string error;
    EXPECT_FALSE(eng::parseJson(nested(100000), out, &error));
    EXPECT_NE(error.find("nested deeper than 256 levels"), std::string::npos) << error;
    // The string holds 1000 brackets, an escaped quote and a brace. A depth count that ignored
    // strings would pass 256, and one that took the escaped quote for the end of the string would
    // count the brace.
    EXPECT_TRUE(eng::parseJson("[\"" + std::string(1000, '[') + "\\\"{\"]", out))
        << "brackets inside a string, an escaped quote among them, are text";
    // 1000 brackets + the quote + the brace = 1002; the backslash is gone after parsing.
    EXPECT_EQ(out[0].get<std::string>().size(), 1002u);
}

} // namespace
