/*
 * Checks that FitHeightToSprite keeps a picture's width and derives its height from the sprite's
 * proportions. Each test places an image of 200 x 30 on a canvas, assigns a sprite built in
 * memory, and reads the rectangle back. Sprites that give no usable proportion must leave the
 * rectangle as it was.
 */
#include "core/ImageUtils.h"
#include "engine/UiFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

std::shared_ptr<const eng::Sprite> sprite(float width, float height, float pixelsPerUnit = 100) {
    auto s = std::make_shared<eng::Sprite>();
    s->width = width;
    s->height = height;
    s->pixelsPerUnit = pixelsPerUnit;
    return s;
}

class HelpersImageUtilsTest : public test::UiFixture {
protected:
    eng::Image* image(eng::Vec2 size) {
        eng::RectTransform* rt = box(*canvas(), "Picture", {0, 0, size.x, size.y});
        // The qualified name is required: this class's own image() hides the one it inherits.
        return UiFixture::image(rt);
    }
};

// The new height is width * sprite height / sprite width: 200 * 2 / 4 = 100, then 200 * 90 / 30 =
// 600. The second sprite also has a different pixelsPerUnit, which must not change the result.
TEST_F(HelpersImageUtilsTest, HeightFollowsTheSpriteAspectAtTheSameWidth) {
    eng::Image* img = image({200, 30});
    img->setSprite(sprite(4, 2));
    tap::ImageUtils::FitHeightToSprite(img);
    EXPECT_FLOAT_EQ(img->rectTransform()->sizeDelta().x, 200);
    EXPECT_FLOAT_EQ(img->rectTransform()->sizeDelta().y, 100);

    img->setSprite(sprite(30, 90, 50));
    tap::ImageUtils::FitHeightToSprite(img);
    EXPECT_FLOAT_EQ(img->rectTransform()->sizeDelta().y, 600);

    // A sprite with width but no height still has an aspect: the rectangle goes flat.
    img->setSprite(sprite(4, 0));
    tap::ImageUtils::FitHeightToSprite(img);
    EXPECT_FLOAT_EQ(img->rectTransform()->sizeDelta().x, 200);
    EXPECT_FLOAT_EQ(img->rectTransform()->sizeDelta().y, 0);
}

TEST_F(HelpersImageUtilsTest, SpritesWithoutAnAspectLeaveTheRectangleAlone) {
    const struct {
        const char* what;
        std::shared_ptr<const eng::Sprite> sprite;
    } cases[] = {
        {"0 x 0", sprite(0, 0)},
        {"no width", sprite(0, 2)},
        {"no pixels per unit", sprite(4, 2, 0)},
        {"no sprite", nullptr},
    };
    for (const auto& c : cases) {
        // A new image per case, so a rectangle wrongly resized by one case cannot affect the next.
        eng::Image* img = image({200, 30});
        img->setSprite(c.sprite);
        tap::ImageUtils::FitHeightToSprite(img);
        const eng::Vec2 size = img->rectTransform()->sizeDelta();
        EXPECT_FLOAT_EQ(size.x, 200) << c.what;
        EXPECT_FLOAT_EQ(size.y, 30) << c.what;
    }
    // No image at all must be accepted too; the check is that the call returns.
    tap::ImageUtils::FitHeightToSprite(nullptr);
}

} // namespace
