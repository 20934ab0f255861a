/*
 * Checks how note mappings are parsed and looked up: which entry replaces a note's id and tag, and
 * which template a tagged note is drawn with. The mappings come from JSON text parsed against an
 * engine's content, where four note templates are registered up front so that "res:" references
 * resolve. Lookups go by id, tag and side, and a miss gives null. Bad entries are expected to be
 * logged and to map nothing.
 */
#include "content/ContentComponents.h"
#include "content/NoteMappingData.h"
#include "content/NoteThemeData.h"
#include "engine/Content.h"
#include "engine/Engine.h"
#include "engine/Json.h"
#include "engine/Template.h"

#include "engine/CallLog.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using tap::NoteMappingData;

class StageNoteMappingTest : public ::testing::Test {
protected:
    // Registered before a test parses a mapping, since references to templates are resolved
    // through this content.
    StageNoteMappingTest() {
        tap::registerContentComponents();
        for (const char* note : {"notes/bomb", "notes/bombLong", "notes/arrow", "notes/flat"})
            engine.content().addTemplate(note, eng::Json{{"name", note}});
    }

    NoteMappingData mapping(const char* json) {
        return NoteMappingData::fromJson(engine.content(), eng::Json::parse(json), "mapping/test");
    }

    // Turns a null template into the text "none", so the table below can hold plain strings for
    // both outcomes.
    static std::string pathOf(const std::shared_ptr<const eng::Template>& t) { return t ? t->path() : "none"; }

    // Declared before the engine and therefore destroyed after it, so the folder outlives the
    // engine that may have it mounted.
    test::TempFolder tmp;
    eng::Engine engine{test::headless()};
};

// As the cases show, noteType 1 matches notes that need not be hit, 2 those that must be, and 0
// both. Id 2 therefore maps to 30 or 20 depending on mustHit, though both entries have the same
// tag. The id "3" given as text is read as the number 3, and that entry wins over the later one
// because it comes first.
TEST_F(StageNoteMappingTest, RemappingTakesTheFirstEntryOfTheNotesIdTagAndSide) {
    const NoteMappingData data = mapping(R"({"list": [
        {"id": 2, "mappingId": 20, "tag": "", "mappingTag": "fromOpponentRows", "noteType": 1},
        {"id": 2, "mappingId": 30, "tag": "", "mappingTag": "fromPlayerRows", "noteType": 2},
        {"id": "3", "mappingId": 31, "tag": "x", "noteType": 0},
        {"id": 3, "mappingId": 32, "tag": "x", "noteType": 0},
        {"id": 4, "mappingId": 40, "tag": "gone", "noteType": 2}
    ]})");
    const struct {
        int id;
        const char* tag;
        bool mustHit;
        int mappedId;  // -1: no entry
        const char* mappedTag;
    } cases[] = {
        {2, "", true, 30, "fromPlayerRows"},
        {2, "", false, 20, "fromOpponentRows"},
        {3, "x", true, 31, ""},
        {3, "x", false, 31, ""},
        {3, "X", true, -1, ""},
        {3, "", true, -1, ""},
        {2, "x", true, -1, ""},
        {4, "gone", false, -1, ""},
        {4, "gone", true, 40, ""},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(std::to_string(tc.id) + " '" + tc.tag + "' " + (tc.mustHit ? "must hit" : "not"));
        const tap::NoteMappingItem* item = data.GetMappingItem(tc.id, tc.tag, tc.mustHit);
        // An expected miss ends here, as there is no item whose fields could be compared.
        if (tc.mappedId < 0) {
            EXPECT_EQ(item, nullptr);
            continue;
        }
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->mappingId, tc.mappedId);
        EXPECT_EQ(item->mappingTag, tc.mappedTag) << "an empty mapped tag removes the note's tag";
    }
}

// A long note takes templateLong, and "arrow" has none, so its long notes get no template from the
// mapping. "flat" is marked isShortNoteOnly, which makes a long note use the short template even
// though templateLong is given. Its noteType 2 limits it to player notes, while entries without a
// noteType serve both sides.
TEST_F(StageNoteMappingTest, TaggedNotesGetTheirTemplateByLengthAndSide) {
    const NoteMappingData data = mapping(R"({"listNoteTemplate": [
        {"id": 5, "tag": "bomb", "template": "res:notes/bomb", "templateLong": "res:notes/bombLong"},
        {"id": 6, "tag": "arrow", "template": "res:notes/arrow"},
        {"id": 7, "tag": "flat", "template": "res:notes/flat", "templateLong": "res:notes/bombLong",
         "isShortNoteOnly": "True", "noteType": 2}
    ]})");
    const struct {
        int id;
        const char* tag;
        bool isPlayerNote, isLong;
        const char* templatePath;
    } cases[] = {
        {5, "bomb", false, false, "notes/bomb"},
        {5, "bomb", true, true, "notes/bombLong"},
        {6, "arrow", true, false, "notes/arrow"},
        {6, "arrow", true, true, "none"},  // the standard long note is used
        {7, "flat", true, true, "notes/flat"},
        {7, "flat", false, false, "none"},
        {5, "", true, false, "none"},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(std::to_string(tc.id) + " " + tc.tag + (tc.isPlayerNote ? " player" : " opponent") +
                     (tc.isLong ? " long" : " short"));
        EXPECT_EQ(pathOf(data.GetNoteTemplate(tc.id, tc.tag, tc.isPlayerNote, tc.isLong)), tc.templatePath);
    }
    // GetNoteTemplate gives only the template, so a caller needs the whole entry to learn that a
    // long note is to be drawn short. The flag is given as the text "True" here and is false when
    // left out, as for "bomb".
    const tap::NoteMappingTemplate* flat = data.GetNoteTemplateData(7, "flat", true);
    ASSERT_NE(flat, nullptr);
    EXPECT_TRUE(flat->isShortNoteOnly) << "the note is drawn short";
    EXPECT_FALSE(data.GetNoteTemplateData(5, "bomb", true)->isShortNoteOnly);
}

// The template "notes/bomb" is registered, yet the reference is refused because it lacks the
// "res:" prefix. The long one has the prefix but names nothing that exists. Either way the lookup
// gives null and the log tells why.
TEST_F(StageNoteMappingTest, BadContentIsLoggedAndMapsNothing) {
    const NoteMappingData data = mapping(R"({"listNoteTemplate": [
        {"id": 1, "tag": "a", "template": "notes/bomb", "templateLong": "res:notes/missing"}
    ]})");
    EXPECT_EQ(data.GetNoteTemplate(1, "a", true, false), nullptr);
    EXPECT_EQ(data.GetNoteTemplate(1, "a", true, true), nullptr);
    EXPECT_TRUE(engine.log().contains(
        "[NoteMappingData] template of mapping/test is not a \"res:\" template reference: \"notes/bomb\""));
    EXPECT_TRUE(engine.log().contains("notes/missing"));

    // A document that is not an object gives an empty mapping and not an exception, so a caller
    // can use the result as it is.
    EXPECT_TRUE(mapping("[1, 2]").list.empty());
    EXPECT_TRUE(engine.log().contains("[NoteMappingData] mapping/test is not an object: no note is mapped"));

    EXPECT_EQ(NoteMappingData::load(engine.content(), "mapping/none"), nullptr);
    tmp.write("mapping/one.json", R"({"list": [{"id": 1, "mappingId": 9}]})");
    engine.content().mount(tmp.path());
    const auto loaded = NoteMappingData::load(engine.content(), "mapping/one");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetMappingItem(1, "", false)->mappingId, 9);
}

// The tap line is a path into the skin itself and resolves to the child of this instance, whereas
// the two notes are references to templates that have not been built.
TEST_F(StageNoteMappingTest, ANoteSkinNamesItsTapLineAndNoteTemplates) {
    eng::SceneObject* skin =
        eng::Template("notes/skin", eng::Json::parse(R"({"name": "Skin",
            "components": [{"type": "NoteThemeData", "tapArea": "#/Tap",
                            "shortNote": "res:notes/arrow", "longNote": "res:notes/bombLong"}],
            "children": [{"name": "Tap"}]})"))
            .instantiate(engine);
    const tap::NoteThemeData& theme = *skin->get<tap::NoteThemeData>();
    EXPECT_EQ(theme.tapArea.get(), skin->find("Tap"));
    EXPECT_EQ(pathOf(theme.shortNote), "notes/arrow");
    EXPECT_EQ(pathOf(theme.longNote), "notes/bombLong");
}

} // namespace
