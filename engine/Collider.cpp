/*
 * Describes a trigger area in its object's local space and works out where it lies in the world on
 * demand. Physics holds the collider only between enable and disable. worldArea starts from the
 * object's current pose on each call, so moving the object or changing the shape needs no
 * notification here. Template fields are checked one by one, and a refused value leaves the
 * earlier setting in place with a warning.
 */
#include "engine/Collider.h"

#include "engine/ComponentTypes.h"
#include "engine/Engine.h"
#include "engine/FieldReader.h"
#include "engine/Log.h"
#include "engine/Physics.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// A number too large for a float reads as infinite: such an area would take every pointer.
bool finiteNumber(const JsonNode& value) { return value.isNumber() && std::isfinite(value.asFloat()); }

std::optional<Vec2> readVec2(const JsonNode& value) {
    // Elements after the second are ignored; fewer than two, or one that is not a finite number,
    // refuses the whole value.
    if (!value.isArray() || value.size() < 2 || !finiteNumber(value[0]) || !finiteNumber(value[1])) return std::nullopt;
    return Vec2{value[0].asFloat(), value[1].asFloat()};
}

} // namespace

void Collider::registerType() {
    static const bool registered = (ComponentTypes::add<Collider>("Collider"), true);
    (void)registered;
}

void Collider::setBox(Vec2 size) {
    shape_ = ColliderShape::Box;
    size_ = size;
}

void Collider::setCircle(float radius) {
    shape_ = ColliderShape::Circle;
    radius_ = std::max(radius, 0.0f);
}

ColliderArea Collider::worldArea() const {
    const Pose pose = object().worldPose();
    if (shape_ == ColliderShape::Box) {
        const Vec2 half = size_ * 0.5f;
        // The result is the upright box around the posed rectangle, so rotation can enlarge it: a
        // 1 x 1 box turned by 45 degrees covers about 1.41 x 1.41.
        const Bounds box = Bounds::ofRect(pose, offset_ - half, offset_ + half);
        return {ColliderShape::Box, box, {box.center.x, box.center.y}, 0};
    }
    const Vec3 center = pose.apply({offset_.x, offset_.y, 0});
    // A circle stays a circle under uneven scale, using the larger factor. Radius 0.5 at scale
    // (-2, 1) becomes 1; the absolute values keep a mirrored object from giving a negative radius.
    const float radius = radius_ * std::max(std::fabs(pose.scale.x), std::fabs(pose.scale.y));
    // The bounds are the circle's diameter in x and y and flat in z.
    return {ColliderShape::Circle, {center, {2 * radius, 2 * radius, 0}}, {center.x, center.y}, radius};
}

void Collider::onEnable() { Physics::of(engine()).add(*this); }

void Collider::onDisable() {
    // The lookup can give null, and then there is nothing to leave.
    if (Physics* physics = engine().services().get<Physics>()) physics->remove(*this);
}

void Collider::readFields(const FieldReader& fields) {
    const JsonNode node = fields.node();
    auto warn = [&](std::string_view field, const JsonNode& value, std::string_view expected) {
        Log::warning("Collider {} of {} in {} must be {}, not {}", field, object().path(), fields.templatePath(),
                     expected, value.compactText());
    };
    // An absent field is skipped silently; only one that is present but unusable is warned about.
    if (const JsonNode shape = node["shape"]; shape.exists()) {
        if (shape.isString() && shape.textOr() == "box")
            shape_ = ColliderShape::Box;
        else if (shape.isString() && shape.textOr() == "circle")
            shape_ = ColliderShape::Circle;
        else
            warn("shape", shape, "\"box\" or \"circle\"");
    }
    // Size and radius are both read whatever the shape is. The one the shape does not use is
    // stored, has no effect on worldArea, and does not change the shape.
    if (const JsonNode size = node["size"]; size.exists()) {
        if (std::optional<Vec2> s = readVec2(size); s && s->x >= 0 && s->y >= 0)
            size_ = *s;
        else
            warn("size", size, "[width, height] of at least 0");
    }
    if (const JsonNode radius = node["radius"]; radius.exists()) {
        // A negative radius is refused here and the old one kept, whereas setCircle turns it into
        // 0.
        if (finiteNumber(radius) && radius.asFloat() >= 0)
            radius_ = radius.asFloat();
        else
            warn("radius", radius, "a number of at least 0");
    }
    if (const JsonNode offset = node["offset"]; offset.exists()) {
        if (std::optional<Vec2> o = readVec2(offset))
            offset_ = *o;
        else
            warn("offset", offset, "[x, y]");
    }
    // The names are matched exactly, so "2d" is refused and the group stays as it was.
    if (const JsonNode group = node["group"]; group.exists()) {
        if (group.isString() && group.textOr() == "2D")
            group_ = ColliderGroup::Physics2D;
        else if (group.isString() && group.textOr() == "3D")
            group_ = ColliderGroup::Physics3D;
        else
            warn("group", group, "\"2D\" or \"3D\"");
    }
}

} // namespace eng
