/*
 * Renders a scene without a window, writes it as a PNG, reads the file back and compares single
 * pixels with positions worked out from the camera. The fixture sets up the small screen and the
 * camera; the test brings a sprite through the content folder, as a game would.
 */
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/ImageCodec.h"
#include "engine/Log.h"
#include "engine/Screenshot.h"
#include "engine/SpriteAtlas.h"
#include "engine/SpriteRenderer.h"
#include "support/TempFolder.h"
#include "RenderFixtures.h"

#include <gtest/gtest.h>

namespace {

using test::Rgba;

constexpr Rgba kBlack{0, 0, 0, 255};
constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};

// A 64 x 32 screen with a camera of half height 1: 16 pixels per unit, world (0, 0)
// at pixel (32, 16).
class RenderScreenshotTest : public ::testing::Test {
protected:
    static eng::EngineConfig config(const test::TempFolder& dir) {
        eng::EngineConfig c;
        c.screenWidth = 64;
        c.screenHeight = 32;
        c.contentRoot = dir.path() / "content";
        return c;
    }

    RenderScreenshotTest() {
        eng::SceneObject* cam = e.createObject("Main Camera");
        cam->setLocalPosition({0, 0, -10});
        cam->add<eng::Camera>()->setSize(1);
    }

    // Must stay above the engine: members are initialised in this order, and config(dir) reads the
    // folder.
    test::TempFolder dir;
    eng::Engine e{config(dir)};
};

TEST_F(RenderScreenshotTest, AHeadlessShotHasTheSpritesPixelsWhereTheCameraPutsThem) {
    // 8 x 4 pixels at 8 per unit: 1 x 0.5 units, red on the left, blue on the right.
    const auto card = test::paintedTexture(8, 4, [](int x, int) { return x < 4 ? kRed : kBlue; });
    ASSERT_TRUE(eng::ImageCodec::writePng(*card, dir / "content/pics/card.png"));
    const auto atlas = eng::SpriteAtlas::load(e.content(), "pics/card");
    ASSERT_TRUE(atlas);
    ASSERT_FALSE(atlas->texture()->pixels) << "atlas textures carry only their size";
    // A copy, so the new pixelsPerUnit does not change the atlas's own sprite.
    auto sprite = std::make_shared<eng::Sprite>(*atlas->wholeImage());
    sprite->pixelsPerUnit = 8;

    eng::SceneObject* o = e.createObject("Card");
    o->setLocalPosition({1, 0.5f, 0});  // centre at pixel (48, 24): x 40..56, y 20..28
    o->add<eng::SpriteRenderer>()->setSprite(sprite);
    e.step(2);

    ASSERT_TRUE(eng::renderScreenshot(e, dir / "shot.png"));
    const auto shot = eng::ImageCodec::readFile(dir / "shot.png");
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width, 64);
    EXPECT_EQ(shot->height, 32);
    // The card's colours meet at x = 48, so 42 lies in the red half and 54 in the blue one. The
    // rows 22 and 27 are near its lower and upper edges.
    EXPECT_TRUE(test::near(test::pixelAt(*shot, 42, 24), kRed));
    EXPECT_TRUE(test::near(test::pixelAt(*shot, 54, 22), kBlue));
    EXPECT_TRUE(test::near(test::pixelAt(*shot, 54, 27), kBlue));
    // The first four points lie 2 or 3 pixels beyond the left, right, lower and upper edge, so a
    // card drawn slightly too large or shifted is noticed.
    for (auto [x, y] : {std::pair{38, 24}, {58, 24}, {48, 18}, {48, 30}, {10, 5}})
        EXPECT_TRUE(test::near(test::pixelAt(*shot, x, y), kBlack)) << "outside at " << x << ", " << y;
}

TEST_F(RenderScreenshotTest, AShotThatCannotBeWrittenIsLogged) {
    eng::LogCapture log;
    // A plain file named "taken" makes it impossible to create a folder of that name for the shot.
    dir.write("taken", "a file where a folder should be");
    EXPECT_FALSE(eng::renderScreenshot(e, dir / "taken/shot.png"));
    EXPECT_TRUE(log.contains("not written"));
}

} // namespace
