/*
 * Draws lists of quads into an offscreen target and compares chosen pixels of the returned picture
 * with colours worked out by hand. The fixture makes a new 40 x 30 target for each test, and its
 * helper goes from quads to draw list to draw call to read-back. Pixels are addressed from the
 * bottom left, as the quads are, while texture rows count from the top. Creating a target can
 * yield null, so it is asserted before it is used. The last tests turn to texture lifetime,
 * unreadable images and refused sizes.
 */
#include "engine/Log.h"
#include "engine/OffscreenRenderer.h"
#include "RenderFixtures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <limits>

namespace {

using eng::Vec2;
using test::Rgba;

constexpr Rgba kBlack{0, 0, 0, 255};
constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};
constexpr Rgba kWhite{255, 255, 255, 255};

// An axis-aligned quad from (x0, y0) to (x1, y1), bottom-left origin.
eng::DrawQuad box(float x0, float y0, float x1, float y1, eng::Color color = eng::Color::white()) {
    eng::DrawQuad q;
    // Corners run counter-clockwise from the bottom left. Swapped x values are kept as given, so a
    // box with x0 above x1 becomes a mirrored quad. The texture coordinates stay at their
    // defaults, which the texture tests rely on to show a whole image.
    q.corners = {Vec2{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    q.color = color;
    return q;
}

class RenderSoftwareTest : public ::testing::Test {
protected:
    // Each call fills a fresh list, so nothing carries over from an earlier call except what the
    // target itself keeps.
    std::shared_ptr<const eng::Texture> render(const std::vector<eng::DrawQuad>& quads) {
        eng::DrawList list;
        for (const auto& q : quads) list.add(q);
        target->draw(list);
        return target->pixels();
    }

    std::unique_ptr<eng::OffscreenRenderer> target = eng::OffscreenRenderer::create(40, 30);
};

TEST_F(RenderSoftwareTest, ASolidQuadFillsItsPixelsInItsColourCountedFromTheBottom) {
    ASSERT_TRUE(target);
    // The boxes overlap at x 15 to 20 and y 4 to 8. Half blue adds 0.5 * 255, about 128, and
    // halves what lies below, so red 255 drops to about 128 as well. The tolerance of 3 leaves
    // room for rounding.
    const auto picture = render({box(10, 2, 20, 8, {1, 0, 0, 1}), box(15, 4, 30, 12, {0, 0, 1, 0.5f})});
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 40);
    EXPECT_EQ(picture->height, 30);
    EXPECT_TRUE(test::near(test::pixelAt(*picture, 11, 3), kRed));
    // Row 27 from the bottom is row 2 from the top, so a picture returned upside down would show
    // the red box here.
    EXPECT_TRUE(test::near(test::pixelAt(*picture, 11, 27), kBlack)) << "the top of the picture is untouched";
    EXPECT_TRUE(test::near(test::pixelAt(*picture, 25, 10), {0, 0, 128, 255}, 3)) << "half blue over black";
    EXPECT_TRUE(test::near(test::pixelAt(*picture, 17, 6), {128, 0, 128, 255}, 3)) << "half blue over red";
}

TEST_F(RenderSoftwareTest, ClipRectanglesKeepQuadsInsideThem) {
    ASSERT_TRUE(target);
    eng::DrawQuad clipped = box(0, 0, 40, 30, {0, 1, 0, 1});
    // Left, bottom, width and height: columns 5 to 8 and rows 2 to 4 stay. The checks below take
    // the four inner corners, then a pixel one step beyond each side.
    clipped.clip = eng::PixelRect{5, 2, 4, 3};
    eng::DrawQuad empty = box(0, 0, 40, 30);
    // No width means that nothing may be drawn. Were this taken as no clip at all, the white box
    // would cover the whole picture, the green corners included.
    empty.clip = eng::PixelRect{0, 0, 0, 30};
    const auto picture = render({clipped, empty, box(30, 20, 35, 25, {0, 0, 1, 1})});
    ASSERT_TRUE(picture);
    for (auto [x, y] : {std::pair{5, 2}, {8, 2}, {5, 4}, {8, 4}})
        EXPECT_TRUE(test::near(test::pixelAt(*picture, x, y), kGreen)) << "inside at " << x << ", " << y;
    for (auto [x, y] : {std::pair{4, 3}, {9, 3}, {6, 1}, {6, 5}, {0, 0}, {20, 15}})
        EXPECT_TRUE(test::near(test::pixelAt(*picture, x, y), kBlack)) << "outside at " << x << ", " << y;
    EXPECT_TRUE(test::near(test::pixelAt(*picture, 32, 22), kBlue)) << "a quad after a clipped one is not clipped";
}

TEST_F(RenderSoftwareTest, TexturesShowUprightMirroredAndTinted) {
    ASSERT_TRUE(target);
    // Quarters, from the top row down: red | green over blue | white.
    const auto quarters = test::paintedTexture(8, 8, [](int x, int y) {
        if (y < 4) return x < 4 ? kRed : kGreen;
        return x < 4 ? kBlue : kWhite;
    });
    eng::DrawQuad upright = box(0, 0, 16, 16);
    upright.texture = quarters;
    // The image runs from x 36 back to 20, so pixel 24 lies (36 - 24.5) / 16 = 0.72 of the way
    // across it, in the green half.
    eng::DrawQuad mirrored = box(36, 14, 20, 30);  // left and right corners swapped
    mirrored.texture = quarters;
    eng::DrawQuad tinted = box(24, 0, 40, 12, {1, 0, 0, 1});
    tinted.texture = test::solidTexture(2, 2, kWhite);
    const auto picture = render({upright, mirrored, tinted});
    ASSERT_TRUE(picture);
    // At two pixels per texel these samples fall near the middle of each quarter, away from the
    // seams, where a tiny shift would change the colour.
    EXPECT_TRUE(test::near(test::pixelAt(*picture, 4, 12), kRed));
    EXPECT_TRUE(test::near(test::pixelAt(*picture, 12, 12), kGreen));
    EXPECT_TRUE(test::near(test::pixelAt(*picture, 4, 4), kBlue));
    EXPECT_TRUE(test::near(test::pixelAt(*picture, 12, 4), kWhite));
    EXPECT_TRUE(test::near(test::pixelAt(*picture, 24, 26), kGreen)) << "mirrored: green on the left";
    EXPECT_TRUE(test::near(test::pixelAt(*picture, 32, 26), kRed));
    EXPECT_TRUE(test::near(test::pixelAt(*picture, 30, 6), kRed)) << "white tinted red";
}

TEST_F(RenderSoftwareTest, QuadsFarBeyondTheOutputStillCoverItWithTheirTextureInPlace) {
    ASSERT_TRUE(target);
    // Red on the left half, blue on the right: the quad's middle falls on pixel x 20.
    const auto halves = test::paintedTexture(8, 2, [](int x, int) { return x < 4 ? kRed : kBlue; });
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // At 1e7 neighbouring floats are still no more than 1 apart, so 20 - reach and 20 + reach are
    // exact and the middle stays on x 20. A reach of 1e8 would round the corners and move the
    // seam.
    for (float reach : {1e4f, 1e5f, 1e7f}) {
        eng::DrawQuad huge = box(20 - reach, 15 - reach, 20 + reach, 15 + reach);
        huge.texture = halves;
        eng::DrawQuad solid = box(-reach, -reach, reach, 12, {0, 1, 0, 1});
        // The NaN box comes first, so whatever it might paint is covered by the opaque quads after
        // it; what counts is that it does not upset them.
        const auto picture = render({box(nan, 0, 40, 30), huge, solid});
        ASSERT_TRUE(picture);
        // At the smallest reach a texel is 20000 / 8 = 2500 pixels wide. Blending between
        // neighbouring texels would turn pixels 18 and 22 purple, so the checks need plain texel
        // colours as well as a seam in the right place.
        for (auto [x, y] : {std::pair{0, 29}, {10, 15}, {18, 20}})
            EXPECT_TRUE(test::near(test::pixelAt(*picture, x, y), kRed)) << reach << " at " << x << ", " << y;
        for (auto [x, y] : {std::pair{39, 29}, {30, 15}, {22, 20}})
            EXPECT_TRUE(test::near(test::pixelAt(*picture, x, y), kBlue)) << reach << " at " << x << ", " << y;
        for (auto [x, y] : {std::pair{0, 0}, {39, 11}})
            EXPECT_TRUE(test::near(test::pixelAt(*picture, x, y), kGreen)) << reach << " at " << x << ", " << y;
    }
}

TEST(RenderLargeTextureTest, EveryTexelOfALargeImageLandsWhereItBelongs) {
    // Each texel's colour spells its own position: x in red and the high blue bits, y in
    // green and the low ones.
    constexpr int kSide = 1024, kQuad = 900;
    const auto numbered = test::paintedTexture(kSide, kSide, [](int x, int y) {
        // Texel (1000, 300) becomes red 232, green 44 and blue 3 << 4 | 1 = 49. Four bits for each
        // high part are enough for sides up to 4096.
        return Rgba{static_cast<std::uint8_t>(x & 255), static_cast<std::uint8_t>(y & 255),
                    static_cast<std::uint8_t>((x >> 8) << 4 | (y >> 8)), 255};
    });
    const auto target = eng::OffscreenRenderer::create(kQuad + 20, kQuad + 20);
    ASSERT_TRUE(target);
    eng::DrawQuad quad = box(10, 10, 10 + kQuad, 10 + kQuad);
    quad.texture = numbered;
    eng::DrawList list;
    list.add(quad);
    target->draw(list);
    const auto picture = target->pixels();
    ASSERT_TRUE(picture);
    int misplaced = 0;
    for (int y = 0; y < kQuad; y += 9)
        for (int x = 0; x < kQuad; x += 9) {
            const Rgba c = test::pixelAt(*picture, 10 + x, 10 + y);
            // Shifts bind tighter than the bitwise or, so 232 | 3 << 8 gives back 1000. This works
            // on unblended colours only: a mix of texels 255 and 256 would decode to a place far
            // away.
            const int texelX = c[0] | (c[2] >> 4) << 8, texelY = c[1] | (c[2] & 15) << 8;
            // Texel rows count from the top.
            const double wantX = (x + 0.5) * kSide / kQuad, wantY = (kQuad - y - 0.5) * kSide / kQuad;
            // For the quad's bottom row y is 0 and wantY is 899.5 * 1024 / 900 = 1023.4, close to
            // the centre of the last texel row, 1023.5. Two texels of slack absorb small sampling
            // differences.
            if (std::abs(texelX + 0.5 - wantX) > 2 || std::abs(texelY + 0.5 - wantY) > 2) ++misplaced;
        }
    EXPECT_EQ(misplaced, 0);
}

TEST_F(RenderSoftwareTest, ATextureCoordinateOutsideTheImageSpoilsNoOtherQuad) {
    ASSERT_TRUE(target);
    const auto white = test::solidTexture(2, 2, kWhite);
    eng::DrawQuad before = box(0, 0, 10, 10), stray = box(15, 0, 25, 10), after = box(30, 0, 40, 10);
    before.texture = stray.texture = after.texture = white;
    // Corner 2 is the top right one. The quad stands between two others with the same texture, so
    // trouble that took its neighbours along would show at pixels 5 and 35, and pixel 20 shows
    // that it still appears itself.
    stray.uvs[2] = {1.0001f, -0.0001f};
    const auto picture = render({before, stray, after});
    ASSERT_TRUE(picture);
    for (int x : {5, 20, 35}) EXPECT_TRUE(test::near(test::pixelAt(*picture, x, 5), kWhite)) << x;
}

TEST_F(RenderSoftwareTest, TexturesAreUploadedOnceAndLetGoWithTheirLastSprite) {
    ASSERT_TRUE(target);
    std::shared_ptr<const eng::Texture> shared = test::solidTexture(2, 2, kWhite);
    eng::DrawQuad a = box(0, 0, 5, 5), b = box(10, 10, 15, 15);
    a.texture = b.texture = shared;
    // Two of the quads share one texture object and the third has none, so a count of 1 means one
    // upload per object, not per quad or per draw.
    render({a, b, box(20, 20, 25, 25)});
    render({a});
    EXPECT_EQ(target->renderer().uploadedTextureCount(), 1u);
    a.texture = b.texture = shared = nullptr;
    // By now the test holds no reference to the texture. The empty draw gives the renderer a pass
    // in which to drop it before the count is read.
    render({});
    EXPECT_EQ(target->renderer().uploadedTextureCount(), 0u);
}

TEST_F(RenderSoftwareTest, AnImageThatCannotBeLoadedLeavesItsPlaceEmptyAndIsLoggedOnce) {
    ASSERT_TRUE(target);
    eng::LogCapture log;
    eng::DrawQuad missing = box(0, 0, 40, 30);
    // Drawing this twice with one log line shows that a failed read is not reported again. Black
    // instead of white, the box's own colour, shows that the quad is left out and not drawn
    // untextured.
    missing.texture = std::make_shared<eng::Texture>(eng::Texture{"/nowhere/missing.png", 4, 4, nullptr});
    render({missing});
    const auto picture = render({missing});
    EXPECT_TRUE(test::near(test::pixelAt(*picture, 20, 15), kBlack));
    EXPECT_EQ(log.count("Cannot read image /nowhere/missing.png"), 1);
}

TEST(RenderOffscreenTest, AnEmptyTargetIsRefused) {
    // The capture has to exist before the call to catch its message, which gives the size as width
    // x height.
    eng::LogCapture log;
    EXPECT_FALSE(eng::OffscreenRenderer::create(0, 100));
    EXPECT_TRUE(log.contains("Cannot draw offscreen at 0x100"));
}

} // namespace
