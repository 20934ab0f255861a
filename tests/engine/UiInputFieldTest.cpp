/*
 * Drives a text field with typed text, key presses and clicks, then checks what it holds, what its
 * label and placeholder show and which events it sends. The fixture wires one field to two text
 * children and records its change and end-of-edit events in two vectors. Text reaches the field
 * only while it has focus, so a test clicks or focuses it first, types, and ends the edit before
 * it returns.
 */
#include "engine/Input.h"
#include "engine/InputField.h"
#include "engine/Template.h"
#include "engine/Text.h"
#include "UiFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A search field 400 x 80 at (340, 1500) with its label and placeholder, and a
// button-sized image elsewhere to press.
class UiInputFieldTest : public test::UiFixture {
protected:
    UiInputFieldTest() {
        eng::Canvas* c = canvas("Search");
        eng::RectTransform* rt = box(*c, "Field", {340, 1500, 400, 80});
        image(rt);
        field = rt->object().add<eng::InputField>();
        label = fill(rt->object(), "Label")->object().add<eng::Text>();
        hint = fill(rt->object(), "Hint")->object().add<eng::Text>();
        hint->setText("Tìm bài hát");
        field->setTextComponent(label);
        field->setPlaceholder(hint);
        image(box(*c, "Elsewhere", {0, 0, 200, 200}));
        field->changed().connect([this](const std::string& t) { changes.push_back(t); });
        field->editEnded().connect([this](const std::string& t) { ended.push_back(t); });
    }

    // The text is queued first and read by the field in the frame that follows, so one call gives
    // at most one change event here, however many characters it holds.
    void type(const std::string& utf8) {
        e.input().keys().typeText(utf8);
        e.step();
    }
    // Down and up fall in separate frames, so two calls in a row count as two presses of the same
    // key.
    void press(eng::Key key) {
        e.input().keys().keyDown(key);
        e.step();
        e.input().keys().keyUp(key);
        e.step();
    }

    eng::InputField* field;
    eng::Text* label;
    eng::Text* hint;
    // These go before the engine, which lives in the base class, while the listeners still point
    // at them. A test must therefore end an open edit itself.
    std::vector<std::string> changes, ended;
};

TEST_F(UiInputFieldTest, AFocusedFieldTakesTypedTextAndEndsTheEditOnReturn) {
    type("ignored");
    EXPECT_EQ(field->text(), "") << "not focused yet";
    EXPECT_TRUE(hint->enabled());

    ASSERT_TRUE(eng::uiClick(e, "Search/Field"));
    EXPECT_TRUE(field->isFocused());
    type("Cần");
    type(" mạng");
    EXPECT_EQ(field->text(), "Cần mạng");
    EXPECT_EQ(label->text(), "Cần mạng");
    EXPECT_FALSE(hint->enabled()) << "the placeholder hides once there is text";
    press(eng::Key::Backspace);
    press(eng::Key::Backspace);
    EXPECT_EQ(field->text(), "Cần mạ") << "one character at a time, whatever its length in bytes";
    // One entry for each frame that changed the text: two typed pieces, then two Backspaces.
    // Return adds none.
    EXPECT_EQ(changes, (std::vector<std::string>{"Cần", "Cần mạng", "Cần mạn", "Cần mạ"}));
    EXPECT_TRUE(ended.empty());

    press(eng::Key::Return);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"Cần mạ"});
    type("more");
    EXPECT_EQ(field->text(), "Cần mạ");
}

TEST_F(UiInputFieldTest, APressElsewhereEndsTheEdit) {
    ASSERT_TRUE(eng::uiClick(e, "Search/Field"));
    type("abc");
    EXPECT_TRUE(eng::uiClick(e, "Search/Field")) << "a press on the field itself keeps it";
    EXPECT_TRUE(ended.empty());
    EXPECT_TRUE(eng::uiClick(e, "Search/Elsewhere"));
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"abc"});

    // Hiding a focused field ends its edit too.
    ASSERT_TRUE(eng::uiClick(e, "Search/Field"));
    // Ends the edit at once, with no frame in between; the text is still "abc", so that is
    // reported a second time.
    field->object().setActive(false);
    EXPECT_EQ(ended.size(), 2u);
    EXPECT_EQ(eng::ui(e).focused(), nullptr);
}

TEST_F(UiInputFieldTest, TextIsKeptWholeLimitedAndFreeOfControlCharacters) {
    const struct {
        // Counts characters, not bytes: with 3, "chơi bài" gives "chơ", which is four bytes long.
        // 0 means no limit.
        int limit;
        // The first literal is split because a hex escape would otherwise swallow the letters b
        // and c that follow. In the second, 0xff and 0xfe never occur in UTF-8 and the last two
        // bytes begin a three-byte character that never ends, so all four are dropped.
        std::string typed, text;
    } cases[] = {
        {0, "a\x01" "b\x7f" "c\td\n", "abcd"},
        {0, "x\xff\xfey\xe1\xba", "xy"},
        {3, "chơi bài", "chơ"},
        {0, "bài hát", "bài hát"},
    };
    for (const auto& c : cases) {
        field->setTextWithoutNotify("");
        field->setCharacterLimit(c.limit);
        field->focus();
        type(c.typed);
        EXPECT_EQ(field->text(), c.text) << c.typed;
        field->blur();
    }
    // The last case left "bài hát" in the field, so the new limit applies to text already there.
    field->setCharacterLimit(2);
    EXPECT_EQ(field->text(), "bà") << "a lower limit cuts the text";
    changes.clear();
    // The limit of 2 holds for text set from code too: "quiet" is stored as "qu". Setting "qu"
    // next therefore changes nothing.
    field->setTextWithoutNotify("quiet");
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(label->text(), "qu");
    field->setText("qu");
    EXPECT_TRUE(changes.empty()) << "no change, no event";
}

TEST_F(UiInputFieldTest, AFieldThatIsNotInteractableTakesNoFocus) {
    field->setInteractable(false);
    // The click still counts as having reached the field; only the focus is refused.
    EXPECT_TRUE(eng::uiClick(e, "Search/Field"));
    EXPECT_FALSE(field->isFocused());
}

TEST_F(UiInputFieldTest, TemplatesWireTheField) {
    const eng::Template t("test/Search", eng::Json::parse(R"({
        "name": "Box",
        "components": [{"type": "RectTransform"},
                       {"type": "InputField", "text": "bài", "characterLimit": 20, "textComponent": "#/Label",
                        "placeholder": "#/Hint"}],
        "children": [{"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
                     {"name": "Hint", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]
    })"));
    // The paths starting with "#" lead from the new copy to its own children, so the wiring must
    // find the copy's Label and Hint, not those of the fixture's field.
    eng::SceneObject* o = t.instantiate(e, &ui().canvases()[0]->object());
    const auto* f = o->get<eng::InputField>();
    EXPECT_EQ(f->text(), "bài");
    EXPECT_EQ(f->characterLimit(), 20);
    EXPECT_EQ(f->textComponent(), o->findChild("Label")->get<eng::Text>());
    EXPECT_EQ(f->textComponent()->text(), "bài");
    EXPECT_FALSE(f->placeholder()->enabled());
}

} // namespace

namespace {

TEST_F(UiInputFieldTest, TypedTagsAreShownAsTypedNotAsColours) {
    ASSERT_TRUE(eng::uiClick(e, "Search/Field"));
    type("<color=#FF0000>x</color>");
    EXPECT_EQ(label->text(), "<color=#FF0000>x</color>");
    // The field leaves rich text off on its label; otherwise the typed tags would be taken as
    // markup and vanish from view.
    EXPECT_FALSE(label->richText());
    field->blur();  // the fixture's recorders go before its engine
}

} // namespace
