#pragma once
#include "engine/Bounds.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Sprite.h"

#include <cstdint>
#include <memory>

namespace eng {

// Draws a sprite at its object's pose. "Shown" is the renderer's own enabled
// flag, apart from the object's active flag. A negative scale mirrors it.
// Template type "SpriteRenderer", fields: "sprite" ("res:<atlas>#<name>" or
// "res:<image>"), "color" ([r, g, b] or [r, g, b, a]), "sortingOrder", "shown".
class SpriteRenderer : public Component {
public:
    // Makes the type known to templates; calling it again does nothing.
    static void registerType();

    SpriteRenderer();

    const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
    void setSprite(std::shared_ptr<const Sprite> sprite) { sprite_ = std::move(sprite); }
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    bool shown() const { return enabled(); }
    void setShown(bool shown) { setEnabled(shown); }
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }
    // Ties of sorting order and depth are drawn in creation order.
    std::uint64_t creationIndex() const { return creationIndex_; }

    // The box around the sprite's rectangle as the object's world pose rotates,
    // scales and mirrors it (empty at the object's position without a sprite).
    Bounds worldBounds() const;

    void readFields(const FieldReader& fields) override;

private:
    std::shared_ptr<const Sprite> sprite_;
    Color color_ = Color::white();
    int sortingOrder_ = 0;
    std::uint64_t creationIndex_;
};

} // namespace eng
