#include "app/ShowcaseScene.h"

#include "engine/Engine.h"
#include "engine/Screenshot.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace {

using Rgba = std::array<std::uint8_t, 4>;

// The pixel at (x, y from the bottom).
Rgba pixelAt(const eng::Texture& t, int x, int y) {
    const auto* p = static_cast<const std::uint8_t*>(t.pixels.get()) +
                    static_cast<std::ptrdiff_t>(((t.height - 1 - y) * t.width + x) * 4);
    return {p[0], p[1], p[2], p[3]};
}

// What `tapline --headless --screenshot` shows: frame 2 of the showcase on a
// 1080 x 1920 screen (canvas scale 1.6875).
TEST(ShowcaseSceneTest, TheSpriteTheTextAndTheButtonShowInAHeadlessShot) {
    eng::Engine e;
    e.scenes().add(app::kShowcaseScene, app::buildShowcaseScene);
    e.start(app::kShowcaseScene);
    e.step(2);
    const auto shot = eng::renderOffscreen(e);
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width, 1080);

    // The badge at world (0, 2.8): a white star in an orange disc.
    const Rgba star = pixelAt(*shot, 540, 1498), disc = pixelAt(*shot, 540, 1498 - 95);
    EXPECT_GT(star[0] + star[1] + star[2], 3 * 230);
    EXPECT_GT(disc[0], 200);
    EXPECT_LT(disc[2], 100);

    // The button's blue, left of its label.
    const Rgba button = pixelAt(*shot, 340, 952);
    EXPECT_NEAR(button[0], 46, 3);
    EXPECT_NEAR(button[1], 140, 3);
    EXPECT_NEAR(button[2], 242, 3);

    // The notice's letters: white ones, and gold ones in its coloured first words.
    int white = 0, gold = 0;
    for (int y = 1130; y < 1300; ++y)
        for (int x = 60; x < 1020; ++x) {
            const Rgba p = pixelAt(*shot, x, y);
            if (p[0] > 230 && p[1] > 230 && p[2] > 230) ++white;
            if (p[0] > 230 && p[1] > 190 && p[1] < 225 && p[2] > 70 && p[2] < 110) ++gold;
        }
    EXPECT_GT(white, 2000);
    EXPECT_GT(gold, 500);
}

} // namespace
