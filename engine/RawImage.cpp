/*
 * Adds one textured quad to the draw list, built from the element's screen corners, the chosen
 * part of the texture and the graphic's colour. The texture comes from setTexture() or from the
 * template fields.
 */
#include "engine/RawImage.h"

#include "engine/ComponentTypes.h"
#include "engine/FieldValues.h"
#include "engine/RectTransform.h"
#include "engine/TextureArea.h"

namespace eng {

void RawImage::registerType() {
    static const bool registered = (ComponentTypes::add<RawImage>("RawImage"), true);
    (void)registered;
}

Vec2 RawImage::preferredSize() const {
    if (!texture_) return {};
    return {static_cast<float>(texture_->width), static_cast<float>(texture_->height)};
}

void RawImage::draw(DrawList& out) const {
    const RectTransform* rt = rectTransform();
    if (!rt || !texture_ || color().a <= 0) return;
    DrawQuad q;
    q.texture = texture_;
    q.corners = rt->screenCorners(rt->rect());
    q.uvs = areaUvs(uvRect_);
    q.color = color();
    out.add(std::move(q));
}

void RawImage::readFields(const FieldReader& fields) {
    Graphic::readFields(fields);
    const SceneObject& o = object();
    std::shared_ptr<const Sprite> image;
    // Only the sprite's texture is kept, so uvRect is measured over the whole texture.
    if (readField(fields, o, "texture", image)) texture_ = image->texture;
    const JsonNode uv = fields.node()["uvRect"];
    if (!uv.exists()) return;
    // Anything but four numbers is warned about and leaves the rectangle as it was; [0, 0, 1]
    // fails on its size. A missing field is no error.
    bool numbers = uv.isArray() && uv.size() == 4;
    for (const JsonNode& v : uv.items()) numbers = numbers && v.isNumber();
    if (numbers)
        uvRect_ = {uv[0].asFloat(), uv[1].asFloat(), uv[2].asFloat(), uv[3].asFloat()};
    else
        warnBadField(fields, o, "uvRect", "[x, y, w, h]");
}

} // namespace eng
