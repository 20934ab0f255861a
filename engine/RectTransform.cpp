/*
 * Places an element relative to its parent's rectangle and converts between its local space and
 * screen pixels. The object's local position is where the pivot sits, and the anchored position is
 * that minus the anchor point. Rectangles are not stored but worked out up the parent chain on
 * each request. The last anchor point is remembered together with its parent, so that
 * refreshAnchor() can move the element along when the parent's rectangle changes.
 */
#include "engine/RectTransform.h"

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/ComponentTypes.h"
#include "engine/FieldValues.h"
#include "engine/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

Vec2 lerp(Vec2 a, Vec2 b, Vec2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
Vec2 scaled(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

// The camera a point of this element's world is seen through; nullptr for screen overlays.
const Camera* cameraOf(const RectTransform& rt) {
    const Canvas* c = rt.canvas();
    return c ? c->camera() : nullptr;
}

// Local points of one element to screen pixels, with the pose and camera looked up once.
struct ScreenMapping {
    explicit ScreenMapping(const RectTransform& rt) : pose(rt.object().worldPose()), camera(cameraOf(rt)) {}

    Vec2 operator()(Vec2 local) const {
        const Vec3 world = pose.apply({local.x, local.y, 0});
        // Without a camera, world x and y already are screen pixels.
        return camera ? camera->worldToScreen(world) : Vec2{world.x, world.y};
    }

    Pose pose;
    const Camera* camera;
};

} // namespace

void RectTransform::registerType() {
    static const bool registered = (ComponentTypes::add<RectTransform>("RectTransform"), true);
    (void)registered;
}

// The pivot picks the point between the two anchors. In a parent from x = -50 with width 100,
// anchors 0 and 1 and pivot 0.25 give -50 + 25 = -25.
Vec2 RectTransform::anchorPoint(const UiRect& parent) const {
    return parent.min() + scaled(lerp(anchorMin_, anchorMax_, pivot_), {parent.width, parent.height});
}

Vec2 RectTransform::referenceAnchor() const {
    // The remembered point is the one the local position was set against. After a parent resize, a
    // fresh one would make the anchored position seem to change until refreshAnchor() has run.
    // Under another parent it means nothing.
    if (anchorKnown_ && lastParent_.get() == object().parent()) return lastAnchorPoint_;
    return anchorPoint(parentRect());
}

void RectTransform::placeAt(Vec2 anchored) {
    const Vec2 anchor = anchorPoint(parentRect());
    const Vec3 local = object().localPosition();
    object().setLocalPosition({anchor.x + anchored.x, anchor.y + anchored.y, local.z});
    lastAnchorPoint_ = anchor;
    anchorKnown_ = true;
    lastParent_ = object().parent();
}

Vec2 RectTransform::anchoredPosition() const {
    const Vec3 local = object().localPosition();
    return Vec2{local.x, local.y} - referenceAnchor();
}

void RectTransform::setAnchoredPosition(Vec2 p) { placeAt(p); }

void RectTransform::setAnchorMin(Vec2 a) { setAnchors(a, anchorMax_); }
void RectTransform::setAnchorMax(Vec2 a) { setAnchors(anchorMin_, a); }

void RectTransform::setAnchors(Vec2 min, Vec2 max) {
    // Read before the anchors change, since the reference point may be worked out from them. The
    // anchored position is kept, so the element itself moves with its anchors.
    const Vec2 anchored = anchoredPosition();
    anchorMin_ = min;
    anchorMax_ = max;
    placeAt(anchored);
}

void RectTransform::setPivot(Vec2 p) {
    const Vec2 anchored = anchoredPosition();
    pivot_ = p;
    placeAt(anchored);
}

void RectTransform::setSizeDelta(Vec2 s) { sizeDelta_ = s; }

void RectTransform::setSize(Vec2 size) {
    const UiRect parent = parentRect();
    // The inverse of rect(): with anchors 0 and 1 in a parent 200 wide, a width of 150 stores -50.
    // With both anchors together the delta is the size itself.
    sizeDelta_ = {size.x - (anchorMax_.x - anchorMin_.x) * parent.width,
                  size.y - (anchorMax_.y - anchorMin_.y) * parent.height};
}

Vec2 RectTransform::offsetMin() const { return anchoredPosition() - scaled(sizeDelta_, pivot_); }

Vec2 RectTransform::offsetMax() const { return anchoredPosition() + scaled(sizeDelta_, Vec2{1, 1} - pivot_); }

void RectTransform::setOffsetMin(Vec2 o) {
    // The upper right corner stays put. With size delta 100, pivot 0.5 and anchored 0, the offsets
    // are -50 and 50; setting the lower one to -30 gives a shift of 20, a delta of 80 and an
    // anchored position of 10, so the upper one is still 50.
    const Vec2 shift = o - offsetMin();
    const Vec2 anchored = anchoredPosition();
    sizeDelta_ = sizeDelta_ - shift;
    placeAt(anchored + scaled(shift, Vec2{1, 1} - pivot_));
}

void RectTransform::setOffsetMax(Vec2 o) {
    const Vec2 shift = o - offsetMax();
    const Vec2 anchored = anchoredPosition();
    sizeDelta_ = sizeDelta_ + shift;
    placeAt(anchored + scaled(shift, pivot_));
}

// Local space has its origin at the pivot: anchors 0 and 1 in a parent 200 wide with a delta of
// -20 give a width of 180, from -90 to 90 at pivot 0.5. No position enters into it, only anchors,
// pivots and deltas.
UiRect RectTransform::rect() const {
    const UiRect parent = parentRect();
    const float w = (anchorMax_.x - anchorMin_.x) * parent.width + sizeDelta_.x;
    const float h = (anchorMax_.y - anchorMin_.y) * parent.height + sizeDelta_.y;
    return {-pivot_.x * w, -pivot_.y * h, w, h};
}

UiRect RectTransform::parentRect() const {
    const SceneObject* parent = object().parent();
    const RectTransform* rt = parent ? parent->get<RectTransform>() : nullptr;
    // Only the direct parent counts. Without a RectTransform on it the rectangle is empty, so the
    // anchors have no effect and the size delta is the whole size.
    return rt ? rt->rect() : UiRect{};
}

Canvas* RectTransform::canvas() const { return object().getInParent<Canvas>(); }

Vec2 RectTransform::toScreen(Vec2 local) const { return ScreenMapping(*this)(local); }

Vec2 RectTransform::screenToLocal(Vec2 px) const {
    const Pose pose = object().worldPose();
    Vec3 world{px.x, px.y, pose.position.z};
    if (const Camera* camera = cameraOf(*this)) world = camera->screenToWorld(px);
    // The element's own z replaces the camera's, which puts the point at the depth of the pivot.
    const Vec3 local = pose.applyInverse({world.x, world.y, pose.position.z});
    return {local.x, local.y};
}

std::array<Vec2, 4> RectTransform::screenCorners(const UiRect& local) const {
    const ScreenMapping map(*this);
    const Vec2 lo = local.min(), hi = local.max();
    // Counter-clockwise from the lower left in local space. Each corner is mapped on its own, so a
    // rotated element keeps its shape.
    return {map(lo), map({hi.x, lo.y}), map(hi), map({lo.x, hi.y})};
}

UiRect RectTransform::screenRect() const {
    const std::array<Vec2, 4> corners = screenCorners(rect());
    Vec2 lo = corners[0], hi = corners[0];
    for (const Vec2& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

PixelRect RectTransform::pixelRect() const {
    const UiRect r = screenRect();
    const auto round = [](float v) { return static_cast<int>(std::lround(v)); };
    const int x0 = round(r.x), y0 = round(r.y);
    // Rounds the edges and not the size, so neighbours sharing an edge meet without a gap: x 0.4
    // and width 10.2 run from 0 to 11, where the width alone would round to 10.
    return {x0, y0, round(r.x + r.width) - x0, round(r.y + r.height) - y0};
}

bool RectTransform::containsScreenPoint(Vec2 px) const { return rect().contains(screenToLocal(px)); }

void RectTransform::refreshAnchor() {
    const Vec2 anchor = anchorPoint(parentRect());
    // Adds the anchor's movement to the current position: an anchor going from 100 to 150 takes an
    // element at 110 to 160. The first call, or one after a change of parent, only records the
    // anchor.
    if (anchorKnown_ && lastParent_.get() == object().parent() && !(anchor == lastAnchorPoint_)) {
        const Vec3 local = object().localPosition();
        object().setLocalPosition(
            {local.x + anchor.x - lastAnchorPoint_.x, local.y + anchor.y - lastAnchorPoint_.y, local.z});
    }
    lastAnchorPoint_ = anchor;
    anchorKnown_ = true;
    lastParent_ = object().parent();
}

void RectTransform::readFields(const FieldReader& fields) {
    const SceneObject& o = object();
    readField(fields, o, "anchorMin", anchorMin_);
    readField(fields, o, "anchorMax", anchorMax_);
    readField(fields, o, "pivot", pivot_);
    readField(fields, o, "sizeDelta", sizeDelta_);
    Vec2 anchored{};
    if (!readField(fields, o, "anchoredPosition", anchored)) return;
    const Vec3 before = o.localPosition();
    placeAt(anchored);
    // Kept for onWake(), which applies the anchored position again if the object is back at the
    // position it had before.
    fieldPosition_ = FieldPosition{before, anchored};
}

void RectTransform::onWake() {
    // The template put its own position on the object after the fields were read:
    // the anchored position still holds unless the caller placed the copy itself.
    if (fieldPosition_ && object().localPosition() == fieldPosition_->before) placeAt(fieldPosition_->anchored);
    // Used once, so a later wake leaves the position alone.
    fieldPosition_.reset();
}

} // namespace eng
