/*
 * Checks the UI text component mainly through the quad it emits: placement, colour, texture reuse,
 * scaling, measuring, best fit, partial display and template fields. The fixture gives each test
 * an engine with a canvas, and its helper adds a label with a rectangle and lays the canvas out.
 * Tests then draw into a fresh list and look at the quad's corners and texture. The text's colour
 * is in the pixels while its alpha is on the quad, which decides which changes need a new texture.
 */
#include "engine/Canvas.h"
#include "engine/CanvasScaler.h"
#include "engine/Engine.h"
#include "engine/Font.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Template.h"
#include "engine/Text.h"
#include "engine/UiSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

namespace {

using eng::Vec2;

class TextComponentTest : public ::testing::Test {
protected:
    void SetUp() override {
        canvas = e.createObject("Canvas");
        canvas->add<eng::Canvas>();
    }

    // A text whose rectangle is `size`, its centre at `centre` (canvas units from the bottom left).
    eng::Text* label(const std::string& content, Vec2 size = {400, 100}, Vec2 centre = {300, 500}) {
        eng::SceneObject* o = e.createObject("Label", canvas);
        auto* rt = o->add<eng::RectTransform>();
        // With both anchors at the bottom left corner, the size delta is the size itself and the
        // position does not depend on how large the canvas is.
        rt->setAnchors({0, 0}, {0, 0});
        rt->setSizeDelta(size);
        rt->setAnchoredPosition(centre);
        auto* text = o->add<eng::Text>();
        text->setText(content);
        // No test here steps the engine, so the layout has to be run by hand.
        eng::ui(e).forceLayout();
        return text;
    }

    static eng::DrawList drawn(const eng::Text& text) {
        eng::DrawList out;
        text.draw(out);
        return out;
    }

    // Takes the expected height from the default font itself, so the tests need no fixed pixel
    // numbers for it.
    int fontHeight(int size) {
        return eng::Font::open(*eng::Font::locate(e.content(), eng::Text::kDefaultFont), size)->height();
    }

    eng::Engine e;
    eng::SceneObject* canvas = nullptr;
};

TEST_F(TextComponentTest, DrawsOneQuadAtTheTopLeftOfItsRectangle) {
    eng::Text* text = label("Cần mạng để chơi");
    text->setColor({1, 0, 0, 0.5f});
    const eng::DrawList out = drawn(*text);
    ASSERT_EQ(out.quads().size(), 1u);
    const eng::DrawQuad& q = out.quads()[0];
    ASSERT_NE(q.texture, nullptr);
    ASSERT_TRUE(q.texture->pixels);
    // The red is already in the pixels, so the quad is white; tinting it red as well would apply
    // the colour twice.
    EXPECT_EQ(q.color, (eng::Color{1, 1, 1, 0.5f})) << "the alpha fades the quad";

    const eng::UiRect screen = text->rectTransform()->screenRect();
    // Corners run from the bottom left (0) to the bottom right, top right and top left (3), with y
    // pointing up.
    EXPECT_EQ(q.corners[3], (Vec2{screen.x, screen.y + screen.height}));
    EXPECT_EQ(q.corners[1].x - q.corners[0].x, q.texture->width) << "one texel per pixel";
    EXPECT_EQ(q.corners[3].y - q.corners[0].y, q.texture->height);
    EXPECT_EQ(q.texture->height, fontHeight(text->fontSize()));

    // The pixels carry the text's colour at full strength.
    const auto* px = static_cast<const std::uint8_t*>(q.texture->pixels.get());
    int inked = 0;
    for (int i = 0; i < q.texture->width * q.texture->height; ++i)
        if (px[i * 4 + 3] == 255) {
            ++inked;
            EXPECT_EQ(px[i * 4], 255);
            EXPECT_EQ(px[i * 4 + 1], 0);
        }
    EXPECT_GT(inked, 0);
}

TEST_F(TextComponentTest, AlignmentPlacesTheTextInsideTheRectangle) {
    eng::Text* text = label("giữa");
    text->setAlignment({eng::HorizontalAlign::Center, eng::VerticalAlign::Middle});
    const eng::DrawQuad q = drawn(*text).quads().at(0);
    const eng::UiRect screen = text->rectTransform()->screenRect();
    // The midpoint of two opposite corners. The tolerance of 1 pixel in these checks leaves room
    // for rounding.
    const Vec2 centre{(q.corners[0].x + q.corners[2].x) / 2, (q.corners[0].y + q.corners[2].y) / 2};
    EXPECT_NEAR(centre.x, screen.x + screen.width / 2, 1);
    EXPECT_NEAR(centre.y, screen.y + screen.height / 2, 1);

    text->setAlignment({eng::HorizontalAlign::Right, eng::VerticalAlign::Bottom});
    const eng::DrawQuad r = drawn(*text).quads().at(0);
    EXPECT_NEAR(r.corners[2].x, screen.x + screen.width, 1);
    EXPECT_NEAR(r.corners[0].y, screen.y, 1);
}

TEST_F(TextComponentTest, PixelsAreReusedUntilWhatTheTextShowsChanges) {
    eng::Text* text = label("điểm");
    // Whether two draws return the same texture tells if the text was rasterised in between.
    const auto first = drawn(*text).quads().at(0).texture;
    EXPECT_EQ(drawn(*text).quads().at(0).texture, first);

    text->rectTransform()->setAnchoredPosition({100, 200});
    eng::ui(e).forceLayout();
    const eng::DrawQuad moved = drawn(*text).quads().at(0);
    EXPECT_EQ(moved.texture, first) << "moving does not rasterise again";
    // The rectangle is 400 x 100 around {100, 200}, so its left edge is at 100 - 200 = -100 and
    // its top at 200 + 50 = 250.
    EXPECT_EQ(moved.corners[3], (Vec2{-100, 250}));

    text->setAlpha(0.3f);
    EXPECT_EQ(drawn(*text).quads().at(0).texture, first) << "a fade does not rasterise again";

    const struct {
        const char* change;
        std::function<void()> apply;
    } changes[] = {
        {"text", [&] { text->setText("điểm số"); }},
        {"colour", [&] { text->setColor({0, 1, 0, 0.3f}); }},
        {"size", [&] { text->setFontSize(30); }},
        {"rectangle", [&] { text->rectTransform()->setSizeDelta({500, 100}); }},
        {"scale", [&] { text->object().setLocalScale({2, 2, 1}); }},
    };
    auto last = first;
    // The changes add up, and each image is compared with the one just before it, so each change
    // has to cause a new texture by itself.
    for (const auto& c : changes) {
        c.apply();
        const auto now = drawn(*text).quads().at(0).texture;
        EXPECT_NE(now, last) << c.change;
        last = now;
    }
}

TEST_F(TextComponentTest, AMovingTextIsNotRasterisedAgainOnAScaledCanvas) {
    // 1.6875 pixels per unit: where a row of a scrolled list lands, its pose picks
    // up float noise that must not count as a new scale.
    canvas->add<eng::CanvasScaler>();
    // Created after the scaler was added, so the first texture is already made for the scaled
    // canvas and the loop starts from a settled state.
    eng::Text* text = label("điểm số");
    auto last = drawn(*text).quads().at(0).texture;
    int rasterised = 0;
    for (int i = 1; i <= 300; ++i) {
        // Uneven steps give fractional positions, and with them a different rounding error in the
        // pose at each of the 300 places.
        text->rectTransform()->setAnchoredPosition({300 + 1.37f * float(i), 500 + 13.71f * float(i)});
        const auto now = drawn(*text).quads().at(0).texture;
        rasterised += now != last;
        last = now;
    }
    EXPECT_EQ(rasterised, 0);
}

TEST_F(TextComponentTest, RasterisesAtTheScreenScale) {
    eng::Text* text = label("Aa");
    const int plain = drawn(*text).quads().at(0).texture->height;
    text->object().setLocalScale({2, 2, 1});
    const eng::DrawQuad q = drawn(*text).quads().at(0);
    // Doubling the scale rasterises at twice the font size instead of stretching the smaller
    // image.
    EXPECT_EQ(q.texture->height, fontHeight(2 * text->fontSize()));
    // An independent check against the unscaled texture, which would notice if the scale had no
    // effect on the height.
    EXPECT_GT(q.texture->height, plain * 3 / 2);
    EXPECT_EQ(q.corners[3].y - q.corners[0].y, q.texture->height) << "still one texel per pixel";
}

TEST_F(TextComponentTest, PreferredSizeGrowsWithTheText) {
    eng::Text* text = label("ab");
    const Vec2 two = text->preferredSize();
    text->setText("abcd");
    const Vec2 four = text->preferredSize();
    EXPECT_GT(four.x, two.x);
    EXPECT_EQ(four.y, two.y);
    text->setText("abcd\nef");
    // The width is that of the widest line, and "ef" is shorter than "abcd", so only the height
    // grows.
    EXPECT_EQ(text->preferredSize().x, four.x);
    EXPECT_GT(text->preferredSize().y, four.y);

    text->setText("một hai ba bốn năm sáu bảy tám");
    const Vec2 oneLine = text->preferredSize();
    text->setWrap(true);
    // Half the width of the single line forces at least one break.
    text->rectTransform()->setSizeDelta({oneLine.x / 2, 100});
    const Vec2 wrapped = text->preferredSize();
    EXPECT_LE(wrapped.x, oneLine.x / 2);
    EXPECT_GT(wrapped.y, oneLine.y);

    // Measuring uses the whole text, so the layout around it stays still while characters appear.
    text->setVisibleCharacters(3);
    EXPECT_EQ(text->preferredSize(), wrapped) << "typing does not change the size";
}

TEST_F(TextComponentTest, BestFitShrinksTheTextIntoItsRectangle) {
    eng::Text* text = label("Một dòng chữ rất dài không vừa khung", {300, 60});
    text->setFontSize(60);
    // Makes sure that the text is too wide at size 60, or there would be nothing to shrink.
    EXPECT_GT(text->preferredSize().x, 300);
    text->setBestFit(true);
    text->setMinSize(8);
    text->setMaxSize(60);
    const Vec2 fitted = text->preferredSize();
    EXPECT_LE(fitted.x, 300);
    EXPECT_LE(fitted.y, 60);
    // A lower bound as well: a search that simply settled for the minimum size of 8 should fall
    // short of it.
    EXPECT_GT(fitted.x, 200) << "the largest size that fits, not any";
    const eng::DrawQuad q = drawn(*text).quads().at(0);
    EXPECT_LE(q.corners[1].x - q.corners[0].x, 300);
}

TEST_F(TextComponentTest, VisibleCharactersTypeTheTextWithoutMovingIt) {
    eng::Text* text = label("<color=#FF0000>Xin</color> chào");
    // Tags do not count: "Xin chào" has 8 characters, with "à" counted as one although it takes
    // several bytes. With rich text off, the 15 and 8 characters of the two tags count too, which
    // gives 31.
    EXPECT_EQ(text->characterCount(), 8);
    const eng::DrawQuad whole = drawn(*text).quads().at(0);
    text->setVisibleCharacters(3);
    const eng::DrawQuad typed = drawn(*text).quads().at(0);
    // The top left corner stays put while the texture covers only the characters shown so far.
    EXPECT_EQ(typed.corners[3], whole.corners[3]);
    EXPECT_LT(typed.texture->width, whole.texture->width);
    text->setVisibleCharacters(0);
    EXPECT_TRUE(drawn(*text).quads().empty());
    // A negative count shows everything, whereas 0 shows nothing.
    text->setVisibleCharacters(-1);
    EXPECT_EQ(drawn(*text).quads().at(0).texture->width, whole.texture->width);

    text->setRichText(false);
    EXPECT_EQ(text->characterCount(), 31);
}

TEST_F(TextComponentTest, MissingFontIsLoggedOnceAndDrawsNothing) {
    eng::LogCapture cap;
    eng::Text* a = label("một");
    eng::Text* b = label("hai");
    for (eng::Text* t : {a, b}) {
        t->setFont("fonts/TextComponentTestNoSuchFace");
        EXPECT_TRUE(drawn(*t).quads().empty());
        EXPECT_EQ(t->preferredSize(), (Vec2{0, 0}));
    }
    // Both labels draw and measure with the missing font, yet there is one line in all: the report
    // is not repeated per text or per call.
    EXPECT_EQ(cap.count("fonts/TextComponentTestNoSuchFace"), 1);
}

TEST_F(TextComponentTest, NothingToDrawWithoutTextRectangleOrAlpha) {
    EXPECT_TRUE(drawn(*label("")).quads().empty());
    eng::Text* faded = label("x");
    faded->setAlpha(0);
    EXPECT_TRUE(drawn(*faded).quads().empty());
    // Has no RectTransform, so there is no place to draw it, but it can still be measured.
    eng::Text* loose = e.createObject("Loose", canvas)->add<eng::Text>();
    loose->setText("x");
    EXPECT_TRUE(drawn(*loose).quads().empty());
    EXPECT_EQ(loose->preferredSize().y, fontHeight(loose->fontSize())) << "unbounded without a rectangle";
}

TEST_F(TextComponentTest, TextsDoNotCatchTheirTouches) {
    eng::Text* text = label("chạm");
    EXPECT_FALSE(text->raycastTarget());
    // The ray goes through the middle of the label and hits nothing, so a label lying on a button
    // leaves the touch to the button.
    EXPECT_EQ(eng::ui(e).raycast(text->rectTransform()->screenRect().center()), nullptr);
}

TEST_F(TextComponentTest, TemplateFieldsSetTheText) {
    eng::registerUiTypes();
    eng::Text::registerType();
    // The alignment names the vertical part first, while TextAlignment takes the horizontal one
    // first.
    const auto json = eng::Json::parse(R"({"components":[{"type":"RectTransform"},{"type":"Text",
        "text":"Chào <color=#00FF00>bạn</color>","fontSize":30,"color":[0,0,1,0.5],"alignment":"bottom right",
        "bestFit":true,"minSize":12,"maxSize":48,"richText":false,"wrap":true,"lineSpacing":1.25,
        "raycastTarget":true}]})");
    const eng::Text* text = eng::Template("test/Label", json).instantiate(e, canvas)->get<eng::Text>();
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), "Chào <color=#00FF00>bạn</color>");
    EXPECT_EQ(text->fontSize(), 30);
    EXPECT_EQ(text->color(), (eng::Color{0, 0, 1, 0.5f}));
    EXPECT_EQ(text->alignment(), (eng::TextAlignment{eng::HorizontalAlign::Right, eng::VerticalAlign::Bottom}));
    EXPECT_TRUE(text->bestFit());
    EXPECT_EQ(text->minSize(), 12);
    EXPECT_EQ(text->maxSize(), 48);
    EXPECT_FALSE(text->richText());
    EXPECT_TRUE(text->wrap());
    EXPECT_EQ(text->lineSpacing(), 1.25f);
    EXPECT_TRUE(text->raycastTarget());

    eng::LogCapture cap;
    // Wrong values fall back to the defaults: the number 5 is not turned into the text "5". The
    // log names the object by its path, and "Object" is the name of a node that has none.
    const auto bad = eng::Json::parse(R"({"components":[{"type":"Text","text":5,"alignment":"sideways"}]})");
    const eng::Text* plain = eng::Template("test/Bad", bad).instantiate(e, canvas)->get<eng::Text>();
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->text(), "");
    EXPECT_EQ(plain->alignment(), eng::TextAlignment{});
    EXPECT_TRUE(cap.contains("text of Canvas/Object in test/Bad is not a text"));
    EXPECT_TRUE(cap.contains("alignment of Canvas/Object in test/Bad is not one of top left"));
}

} // namespace
