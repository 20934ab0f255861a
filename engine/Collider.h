#pragma once
#include "engine/ColliderArea.h"
#include "engine/Component.h"
#include "engine/Vec.h"

#include <cstdint>

namespace eng {

// Colliders meet only colliders of their own group. A 3D collider lies in the
// world by its XY footprint.
enum class ColliderGroup { Physics2D, Physics3D };

// A trigger area on its object: a box or a circle, centred on the object plus an
// offset, following the object's world pose. Every collider raises trigger contacts
// with the others of its group and can take the pointer (see ColliderListener).
// Template type "Collider", fields: "shape" ("box" or "circle"), "size" ([w, h]),
// "radius", "offset" ([x, y]), "group" ("2D" or "3D").
class Collider : public Component {
public:
    // Makes the type known to templates; calling it again does nothing.
    static void registerType();

    ColliderShape shape() const { return shape_; }
    // A box of that size (world units at scale 1).
    void setBox(Vec2 size);
    // A circle of that radius (world units at scale 1; below 0 reads as 0).
    void setCircle(float radius);
    Vec2 size() const { return size_; }
    float radius() const { return radius_; }
    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 offset) { offset_ = offset; }
    ColliderGroup group() const { return group_; }
    void setGroup(ColliderGroup group) { group_ = group; }

    // Where it lies in the world now.
    ColliderArea worldArea() const;

    void readFields(const FieldReader& fields) override;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class Physics;

    ColliderShape shape_ = ColliderShape::Box;
    Vec2 size_{1, 1};
    float radius_ = 0.5f;
    Vec2 offset_{};
    ColliderGroup group_ = ColliderGroup::Physics2D;
    // Given by Physics each time it is enabled; 0 while disabled.
    std::uint64_t contactKey_ = 0;
};

} // namespace eng
