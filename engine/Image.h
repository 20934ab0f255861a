#pragma once
#include "engine/Graphic.h"
#include "engine/Sprite.h"

#include <memory>

namespace eng {

// How much of an image shows: all of it, or a part from the left / bottom edge.
enum class ImageFill { Whole, Horizontal, Vertical };

// A sprite stretched over its element's rectangle and tinted by its colour; a
// plain rectangle in its colour without a sprite. A sprite reference that does not
// resolve shows nothing. Radial fills are drawn as vertical ones.
// Template type "Image", fields "sprite" ("res:<atlas>#<name>" or "res:<image>"),
// "fill" ("whole", "horizontal", "vertical", "radial"), "fillAmount" (0..1),
// "preserveAspect", and those of every graphic.
class Image : public Graphic {
public:
    // Makes the type known to templates; calling it again does nothing.
    static void registerType();

    const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
    void setSprite(std::shared_ptr<const Sprite> sprite);
    ImageFill fill() const { return fill_; }
    void setFill(ImageFill fill) { fill_ = fill; }
    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1; only a horizontal or vertical fill uses it.
    void setFillAmount(float amount);
    // Shrinks the drawn sprite to its own aspect inside the rectangle, placed by the pivot.
    bool preserveAspect() const { return preserveAspect_; }
    void setPreserveAspect(bool on) { preserveAspect_ = on; }

    void draw(DrawList& out) const override;
    // The sprite's size in pixels; zero without one.
    Vec2 preferredSize() const override;

    void readFields(const FieldReader& fields) override;

private:
    std::shared_ptr<const Sprite> sprite_;
    bool spriteMissing_ = false;
    ImageFill fill_ = ImageFill::Whole;
    float fillAmount_ = 1;
    bool preserveAspect_ = false;
};

} // namespace eng
