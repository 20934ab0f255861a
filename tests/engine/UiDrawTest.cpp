/*
 * Checks the quads that canvases put into a draw list: their order, corners, texture coordinates,
 * texture and colour. Most tests build images under a canvas from the base fixture and read the
 * list it returns. The last one loads sprites from files through templates and does the layout and
 * drawing itself. Screen y grows upwards while texture v grows downwards, so the lower corners of
 * a quad have the larger v.
 */
#include "engine/CanvasScaler.h"
#include "engine/Log.h"
#include "engine/RawImage.h"
#include "engine/Template.h"
#include "support/TempFolder.h"
#include "UiFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

namespace {

using eng::Color;
using eng::Vec2;

using Corners = std::array<Vec2, 4>;

// Gives the corners in the order quads use: lower left, lower right, upper right, upper left. {20,
// 40, 200, 100} becomes (20, 40), (220, 40), (220, 140), (20, 140).
Corners cornersOf(eng::UiRect r) { return {r.min(), Vec2{r.x + r.width, r.y}, r.max(), Vec2{r.x, r.y + r.height}}; }

// Serves both pixel corners and texture coordinates, with the same tolerance.
void expectCorners(const Corners& got, const Corners& want, const char* what) {
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, 1e-3) << what << " corner " << i;
        EXPECT_NEAR(got[i].y, want[i].y, 1e-3) << what << " corner " << i;
    }
}

// A 200 x 100 texture with a sprite on its lower-left quarter.
std::shared_ptr<const eng::Sprite> quarterSprite() {
    // Only the size is filled in, as the tests compare texture pointers and coordinates and never
    // look at pixels. The sprite shares ownership, so the texture lives as long as the sprite.
    auto texture = std::make_shared<eng::Texture>();
    texture->width = 200;
    texture->height = 100;
    auto s = std::make_shared<eng::Sprite>();
    s->texture = texture;
    s->x = 0;
    s->y = 0;
    s->width = 100;
    s->height = 50;
    return s;
}

class UiDrawTest : public test::UiFixture {};

// A parent is drawn before its child, and the child before the parent's next sibling, so later
// quads cover earlier ones. The top canvas is made first but drawn last. An inactive object, a
// disabled image, an image with zero alpha and an inactive canvas add no quad at all.
TEST_F(UiDrawTest, CanvasesDrawBySortingOrderEachInHierarchyOrder) {
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1}, grey{.5f, .5f, .5f, 1};
    eng::Canvas* top = canvas("Top", 10);
    eng::Canvas* bottom = canvas("Bottom", 0);
    image(box(*top, "Over", {0, 0, 10, 10}))->setColor(red);
    eng::RectTransform* panel = box(*bottom, "Panel", {0, 0, 100, 100});
    image(panel)->setColor(green);
    image(box(*panel, "Child", {0, 0, 10, 10}))->setColor(blue);
    image(box(*bottom, "Later", {0, 0, 10, 10}))->setColor(grey);
    image(box(*bottom, "Hidden", {0, 0, 10, 10}))->object().setActive(false);
    image(box(*bottom, "Off", {0, 0, 10, 10}))->setEnabled(false);
    image(box(*bottom, "Clear", {0, 0, 10, 10}))->setAlpha(0);
    canvas("Inactive", 5)->object().setActive(false);

    const eng::DrawList list = drawn();
    ASSERT_EQ(list.quads().size(), 4u);
    EXPECT_EQ(list.quads()[0].color, green);
    EXPECT_EQ(list.quads()[1].color, blue);
    EXPECT_EQ(list.quads()[2].color, grey);
    EXPECT_EQ(list.quads()[3].color, red);
}

TEST_F(UiDrawTest, AnImageDrawsItsSpriteOrASolidQuadOverItsRectangle) {
    eng::Canvas* c = canvas("Hud");
    c->object().add<eng::CanvasScaler>()->setReferenceResolution({540, 960});
    // Half the screen's pixels per unit: 100 x 50 units at (10, 20) are 200 x 100 pixels at (20, 40).
    eng::Image* img = image(box(*c, "Icon", {10, 20, 100, 50}));
    img->setColor({1, 1, 1, 0.5f});
    const auto sprite = quarterSprite();
    const eng::UiRect px{20, 40, 200, 100};

    // The sprite covers u from 0 to 0.5 and v from 1 up to 0.5. A fill cuts the rectangle and the
    // coordinates by the same share, so the picture is cropped and not squeezed: 0.25 across gives
    // 200 * 0.25 = 50 pixels and u up to 0.125, and 0.5 upwards gives 50 pixels and v up to 0.75.
    const struct {
        const char* what;
        bool withSprite;
        eng::ImageFill fill;
        float amount;
        bool preserveAspect;
        eng::UiRect corners;
        std::array<Vec2, 4> uvs;
    } cases[] = {
        {"solid", false, eng::ImageFill::Whole, 1, false, px, {Vec2{0, 1}, {1, 1}, {1, 0}, {0, 0}}},
        {"sprite", true, eng::ImageFill::Whole, 1, false, px, {Vec2{0, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0.5f}}},
        {"horizontal fill", true, eng::ImageFill::Horizontal, 0.25f, false, {20, 40, 50, 100},
         {Vec2{0, 1}, {0.125f, 1}, {0.125f, 0.5f}, {0, 0.5f}}},
        {"vertical fill", true, eng::ImageFill::Vertical, 0.5f, false, {20, 40, 200, 50},
         {Vec2{0, 1}, {0.5f, 1}, {0.5f, 0.75f}, {0, 0.75f}}},
        {"fill amount alone does nothing", true, eng::ImageFill::Whole, 0.5f, false, px,
         {Vec2{0, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0.5f}}},
    };
    // One image goes through all the cases, so each has to set all four properties; a value left
    // out would carry over from the case before.
    for (const auto& k : cases) {
        img->setSprite(k.withSprite ? sprite : nullptr);
        img->setFill(k.fill);
        img->setFillAmount(k.amount);
        img->setPreserveAspect(k.preserveAspect);
        const eng::DrawList list = drawn();
        ASSERT_EQ(list.quads().size(), 1u) << k.what;
        const eng::DrawQuad& q = list.quads()[0];
        // Without a sprite the quad is still drawn, with no texture and the plain colour.
        EXPECT_EQ(q.texture, k.withSprite ? sprite->texture : nullptr) << k.what;
        EXPECT_EQ(q.color, (Color{1, 1, 1, 0.5f})) << k.what;
        expectCorners(q.corners, cornersOf(k.corners), k.what);
        expectCorners(q.uvs, k.uvs, k.what);
    }

    // A 100 x 50 sprite kept at its shape in a square, around the pivot.
    img->setFill(eng::ImageFill::Whole);
    img->setPreserveAspect(true);
    img->setSprite(sprite);
    img->rectTransform()->setSizeDelta({100, 100});
    img->rectTransform()->setPivot({0.5f, 0.5f});
    // Read back after the size and pivot have changed, because the pivot decides where the
    // rectangle lies around its anchored position.
    const eng::UiRect square = img->rectTransform()->screenRect();
    // The square is 100 units or 200 pixels a side. A 2:1 sprite fits its width and is 100 pixels
    // high, which leaves 50 below it and 50 above.
    expectCorners(drawn().quads()[0].corners, cornersOf({square.x, square.y + 50, 200, 100}), "preserved aspect");
    // The sprite's own size, not affected by the square it is drawn in.
    EXPECT_EQ(img->preferredSize(), (Vec2{100, 50}));
}

// Unlike an image without a sprite, a raw image without a texture adds no quad.
TEST_F(UiDrawTest, ARawImageDrawsItsTextureArea) {
    eng::Canvas* c = canvas("Hud");
    auto* raw = box(*c, "Photo", {0, 0, 64, 32})->object().add<eng::RawImage>();
    EXPECT_TRUE(drawn().quads().empty()) << "nothing without a texture";
    auto texture = std::make_shared<eng::Texture>();
    texture->width = 640;
    texture->height = 320;
    raw->setTexture(texture);
    raw->setUvRect({0.5f, 0, 0.5f, 0.5f});
    const eng::DrawList list = drawn();
    ASSERT_EQ(list.quads().size(), 1u);
    EXPECT_EQ(list.quads()[0].texture, texture);
    // The area is the right half and the lower half of the texture. It is given from the bottom,
    // so its 0 to 0.5 in height turns into v from 1 up to 0.5.
    expectCorners(list.quads()[0].uvs, {Vec2{0.5f, 1}, {1, 1}, {1, 0.5f}, {0.5f, 0.5f}}, "raw");
    // The size of the whole texture, although only a quarter of it is shown.
    EXPECT_EQ(raw->preferredSize(), (Vec2{640, 320}));
}

// The image bytes contain zeros, so the string is built with an explicit length; without it, it
// would end at the first zero.
TEST(UiImageFieldsTest, SpritesComeFromContentAndAMissingOneShowsNothing) {
    // A 4 x 2 red image, and a frame list for its left half.
    const std::string png(
        "\x89PNG\r\n\x1a\n\x00\x00\x00\x0dIHDR\x00\x00\x00\x04\x00\x00\x00\x02\x08\x06\x00\x00\x00\x7f\xa8\x7d\x63"
        "\x00\x00\x00\x12IDAT\x78\x9c\x63\xf8\xcf\xc0\xf0\x1f\x19\x33\xa0\x0b\x00\x00\x0f\x21\x0f\xf1\x04\x37\xc6\x9f"
        "\x00\x00\x00\x00IEND\xae\x42\x60\x82",
        75);
    // Declared before the engine so that it is destroyed after it, and the files outlive
    // everything that may read them.
    test::TempFolder tmp;
    tmp.write("ui/red.png", png);
    tmp.write("ui/icons.png", png);
    // The same picture is written twice, but only this one has a frame list beside it, which lets
    // a reference pick a part of it after the # sign.
    tmp.write("ui/icons.atlas.json", R"({"frames":[{"name":"left","x":0,"y":0,"w":2,"h":2}]})");
    eng::EngineConfig config;
    config.contentRoot = tmp.path();
    eng::Engine e(config);
    // This test does not use the UI fixture, so it registers the component types itself before any
    // template names them.
    eng::registerUiTypes();
    eng::SceneObject* canvas = e.createObject("Canvas");
    canvas->add<eng::Canvas>();

    // The fields are pasted in right behind the type, so a caller's text has to begin with a
    // comma.
    auto make = [&](const std::string& fields) {
        const auto json = eng::Json::parse(R"({"name":"Icon","components":[{"type":"RectTransform"},)"
                                           R"({"type":"Image")" + fields + "}]}");
        return eng::Template("test/Icon", json).instantiate(e, canvas)->get<eng::Image>();
    };
    const eng::Image* whole = make(R"(,"sprite":"res:ui/red","color":[1,0,0,0.5],"fill":"horizontal")");
    ASSERT_TRUE(whole->sprite());
    // A reference without # takes the whole picture, 4 wide; the named frame below is 2 wide.
    EXPECT_EQ(whole->sprite()->width, 4);
    EXPECT_EQ(whole->color(), (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(whole->fill(), eng::ImageFill::Horizontal);
    const eng::Image* left =
        make(R"(,"sprite":"res:ui/icons#left","fillAmount":0.3,"preserveAspect":true,"raycastTarget":false)");
    ASSERT_TRUE(left->sprite());
    EXPECT_EQ(left->sprite()->width, 2);
    EXPECT_FLOAT_EQ(left->fillAmount(), 0.3f);
    EXPECT_TRUE(left->preserveAspect());
    EXPECT_FALSE(left->raycastTarget());

    eng::LogCapture cap;
    const eng::Image* missing = make(R"(,"sprite":"res:ui/none","alpha":0.5)");
    EXPECT_FALSE(missing->sprite());
    // A sprite that cannot be found does not stop the remaining fields from being read.
    EXPECT_FLOAT_EQ(missing->alpha(), 0.5f);
    EXPECT_TRUE(cap.contains("sprite res:ui/none of Canvas/Icon in test/Icon does not resolve; nothing is shown"));
    // Two separate faults in one image, each with its own log line: a reference without the res:
    // prefix and an unknown fill name.
    make(R"(,"sprite":"ui/red","fill":"spiral")");
    EXPECT_TRUE(cap.contains("sprite of Canvas/Icon in test/Icon is not a \"res:\" reference"));
    EXPECT_TRUE(cap.contains("fill of Canvas/Icon in test/Icon is not one of whole, horizontal, vertical, radial"));

    eng::DrawList out;
    // The rectangles have to be laid out before the canvases are drawn from them.
    eng::ui(e).forceLayout();
    eng::drawCanvases(e, out);
    // An image whose sprite reference failed stays empty. It does not fall back to the solid quad
    // that an image with no sprite draws.
    EXPECT_EQ(out.quads().size(), 2u) << "the two sprites; the broken references show nothing";
}

} // namespace
