#pragma once
#include "engine/Graphic.h"
#include "engine/Sprite.h"
#include "engine/UiRect.h"

#include <memory>

namespace eng {

// A texture (a downloaded picture, a video frame) stretched over its element's
// rectangle and tinted by its colour; nothing without a texture.
// Template type "RawImage", fields "texture" ("res:<image>"), "uvRect"
// ([x, y, w, h] in 0..1 from the bottom left), and those of every graphic.
class RawImage : public Graphic {
public:
    // Makes the type known to templates; calling it again does nothing.
    static void registerType();

    const std::shared_ptr<const Texture>& texture() const { return texture_; }
    void setTexture(std::shared_ptr<const Texture> texture) { texture_ = std::move(texture); }
    // The part of the texture shown, in 0..1 from its bottom-left corner.
    UiRect uvRect() const { return uvRect_; }
    void setUvRect(UiRect r) { uvRect_ = r; }

    void draw(DrawList& out) const override;
    // The texture's size in pixels; zero without one.
    Vec2 preferredSize() const override;

    void readFields(const FieldReader& fields) override;

private:
    std::shared_ptr<const Texture> texture_;
    UiRect uvRect_{0, 0, 1, 1};
};

} // namespace eng
