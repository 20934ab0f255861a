/*
 * Checks the stage preview by the pictures it renders as well as by its objects. A scene is
 * registered under a name, started and stepped two frames, then drawn to an offscreen texture. To
 * tell that a singer is drawn, its sprite's world bounds are projected to a pixel rectangle, and
 * the full picture is compared inside it with one taken while that sprite is hidden. The other
 * tests look for uncovered pixels and for the log line left by a map without singers.
 */
#include "app/StagePreviewScene.h"

#include "battle/BattleComponents.h"
#include "content/Character.h"
#include "content/MapData.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Screenshot.h"
#include "engine/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

// A rectangle of screen pixels, origin at the bottom left.
struct PixelRect {
    int x0, y0, x1, y1;
    int area() const { return (x1 - x0) * (y1 - y0); }
};

// Rounds outwards so that partly covered pixels count: 10.3 to 20.2 becomes 10 to 21, the upper
// end being exclusive.
PixelRect onScreen(const eng::Camera& camera, const eng::Bounds& b) {
    const eng::Vec2 lo = camera.worldToScreen(b.min()), hi = camera.worldToScreen(b.max());
    return {static_cast<int>(std::floor(lo.x)), static_cast<int>(std::floor(lo.y)), static_cast<int>(std::ceil(hi.x)),
            static_cast<int>(std::ceil(hi.y))};
}

// Pixels inside `r` whose colour differs clearly between the two pictures.
int differingPixels(const eng::Texture& a, const eng::Texture& b, PixelRect r) {
    const auto* pa = static_cast<const std::uint8_t*>(a.pixels.get());
    const auto* pb = static_cast<const std::uint8_t*>(b.pixels.get());
    int count = 0;
    // Clamped to the picture, so a rectangle reaching past an edge reads nothing outside it. Both
    // pictures are indexed with the size of `a`, so they must be equally large.
    for (int y = std::max(r.y0, 0); y < std::min(r.y1, a.height); ++y)
        for (int x = std::max(r.x0, 0); x < std::min(r.x1, a.width); ++x) {
            // Rows are stored from the top down while y counts from the bottom: in a 4 x 3
            // picture, (1, 0) is at byte (2 * 4 + 1) * 4 = 36.
            const std::ptrdiff_t i = (static_cast<std::ptrdiff_t>(a.height - 1 - y) * a.width + x) * 4;
            // Alpha is left out. Differences of 10, 15 and 16 add up to 41 and count; a sum of 40
            // does not.
            const int d = std::abs(pa[i] - pb[i]) + std::abs(pa[i + 1] - pb[i + 1]) + std::abs(pa[i + 2] - pb[i + 2]);
            if (d > 40) ++count;
        }
    return count;
}

class StagePreviewTest : public ::testing::Test {
protected:
    void SetUp() override { tap::registerBattleComponents(); }
    eng::Engine engine;
};

// What `tapline --headless --screenshot out.png --scene StagePreview` shows: the stage with
// its three singers, each whole on the screen and drawn in its own rectangle. A singer
// counts as drawn where the picture changes when only that singer is hidden.
TEST_F(StagePreviewTest, EachSingerIsFramedAndDrawnOverTheStage) {
    engine.scenes().add(app::kStagePreviewScene, app::buildStagePreviewScene);
    ASSERT_TRUE(engine.start(app::kStagePreviewScene));
    engine.step(2);
    const auto* map = engine.findFirst<tap::MapData>();
    const eng::Camera* camera = eng::Camera::main(engine);
    ASSERT_TRUE(map);
    ASSERT_TRUE(camera);
    const auto shot = eng::renderOffscreen(engine);
    ASSERT_TRUE(shot);

    const struct {
        const char* name;
        eng::Ref<tap::Character> singer;
    } singers[] = {{"player", map->myPlayer}, {"opponent", map->opPlayer}, {"girlfriend", map->girlFriendPlayer}};
    for (const auto& [name, singer] : singers) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(singer);
        auto* sprite = singer->object().get<eng::SpriteRenderer>();
        ASSERT_TRUE(sprite);
        ASSERT_TRUE(sprite->shown());
        const PixelRect r = onScreen(*camera, sprite->worldBounds());
        EXPECT_GE(r.x0, 0);
        EXPECT_GE(r.y0, 0);
        EXPECT_LE(r.x1, shot->width);
        EXPECT_LE(r.y1, shot->height);

        // No frame is stepped between the two pictures, so animation cannot add differences. The
        // sprite is shown again before the check that may end the test, and so that the next
        // singer is hidden alone.
        sprite->setShown(false);
        const auto without = eng::renderOffscreen(engine);
        sprite->setShown(true);
        ASSERT_TRUE(without);
        // The figure fills only part of its frame: a tenth of it is plenty to tell it is there.
        EXPECT_GT(differingPixels(*shot, *without, r), r.area() / 10);
    }
}

TEST_F(StagePreviewTest, EveryPixelOfTheShotIsStageArtNotTheClearColour) {
    engine.scenes().add(app::kStagePreviewScene, app::buildStagePreviewScene);
    ASSERT_TRUE(engine.start(app::kStagePreviewScene));
    engine.step(2);
    const auto shot = eng::renderOffscreen(engine);
    ASSERT_TRUE(shot);
    const auto* p = static_cast<const std::uint8_t*>(shot->pixels.get());
    // Pure black in the art itself would be counted too, so the stage must not use it.
    int black = 0;
    for (int i = 0; i < shot->width * shot->height; ++i)
        if (p[i * 4] == 0 && p[i * 4 + 1] == 0 && p[i * 4 + 2] == 0) ++black;
    EXPECT_EQ(black, 0) << "the sky and the floor cover the whole view";
}

TEST_F(StagePreviewTest, AMapThatIsMissingOrHasNoSingersLeavesOnlyTheCameraAndSaysSo) {
    const struct {
        const char* map;
        const char* line;
    } cases[] = {{"maps/no_such_song", "Stage preview: no map maps/no_such_song"},
                 {"chars/kit", "Stage preview: map chars/kit has no singers to frame"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.map);
        eng::LogCapture log;
        // Captures the pointer by value, so the builder does not refer to the loop's `c`; the
        // string literal it points at lasts for the whole program.
        engine.scenes().add(c.map, [map = c.map](eng::Engine& e) { app::buildStagePreview(e, map); });
        ASSERT_TRUE(engine.start(c.map));
        engine.step(2);
        EXPECT_TRUE(log.contains(c.line));
        ASSERT_TRUE(eng::Camera::main(engine));
        EXPECT_TRUE(eng::renderOffscreen(engine));
    }
}

} // namespace
