/*
 * Turns a sprite or a plain colour into one quad on the draw list. Drawing first shrinks the
 * rectangle to the sprite's aspect if asked, then cuts rectangle and texture area to the fill, and
 * only then computes screen corners and texture coordinates.
 */
#include "engine/Image.h"

#include "engine/ComponentTypes.h"
#include "engine/FieldValues.h"
#include "engine/RectTransform.h"
#include "engine/TextureArea.h"

#include <algorithm>

namespace eng {
namespace {

// The part of `r` (and of `area`) a fill of `amount` keeps.
void applyFill(ImageFill fill, float amount, UiRect& r, UiRect& area) {
    // Cutting both by the same factor keeps the picture from being squeezed: at 0.25 a rectangle
    // 200 wide becomes 50 wide and shows a quarter of the sprite's width. Whole ignores the
    // amount.
    if (fill == ImageFill::Horizontal) {
        r.width *= amount;
        area.width *= amount;
    } else if (fill == ImageFill::Vertical) {
        r.height *= amount;
        area.height *= amount;
    }
}

} // namespace

void Image::registerType() {
    static const bool registered = (ComponentTypes::add<Image>("Image"), true);
    (void)registered;
}

void Image::setSprite(std::shared_ptr<const Sprite> sprite) {
    sprite_ = std::move(sprite);
    // Any sprite set from code, even null, ends the hidden state left by an unresolved reference.
    spriteMissing_ = false;
}

void Image::setFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

Vec2 Image::preferredSize() const { return sprite_ ? Vec2{sprite_->width, sprite_->height} : Vec2{}; }

void Image::draw(DrawList& out) const {
    const RectTransform* rt = rectTransform();
    if (!rt || spriteMissing_ || color().a <= 0) return;
    UiRect r = rt->rect();
    if (preserveAspect_ && sprite_ && sprite_->width > 0 && sprite_->height > 0 && r.width > 0 && r.height > 0) {
        // The smaller ratio makes both sides fit: a 100x50 sprite in a 200x200 rectangle scales by
        // min(2, 4) = 2 to 200x100, and a pivot y of 0.5 shifts it by half of the spare 100.
        const float scale = std::min(r.width / sprite_->width, r.height / sprite_->height);
        const float w = sprite_->width * scale, h = sprite_->height * scale;
        const Vec2 pivot = rt->pivot();
        r = {r.x + (r.width - w) * pivot.x, r.y + (r.height - h) * pivot.y, w, h};
    }
    UiRect area = sprite_ ? spriteArea(*sprite_) : UiRect{0, 0, 1, 1};
    applyFill(fill_, fillAmount_, r, area);
    if (r.width == 0 || r.height == 0) return;
    DrawQuad q;
    q.corners = rt->screenCorners(r);
    q.color = color();
    if (sprite_) {
        q.texture = sprite_->texture;
        q.uvs = areaUvs(area);
    }
    out.add(std::move(q));
}

void Image::readFields(const FieldReader& fields) {
    Graphic::readFields(fields);
    const SceneObject& o = object();
    // Only a reference that is present but does not resolve hides the image; an absent field
    // changes nothing.
    if (fields.node()["sprite"].exists()) spriteMissing_ = !readField(fields, o, "sprite", sprite_);
    readField(fields, o, "fill", fill_,
              {{"whole", ImageFill::Whole},
               {"horizontal", ImageFill::Horizontal},
               {"vertical", ImageFill::Vertical},
               {"radial", ImageFill::Vertical}});
    float amount = fillAmount_;
    // Goes through the setter so that template values are clamped too.
    if (readField(fields, o, "fillAmount", amount)) setFillAmount(amount);
    readField(fields, o, "preserveAspect", preserveAspect_);
}

} // namespace eng
