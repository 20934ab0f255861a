/*
 * Scrolls a content rectangle inside a viewport, with bounds, drag points and velocity all
 * measured in the viewport's space. Dragging places the content from the pointer, while the late
 * step either lets it glide and spring back or measures the drag's speed for the release. Both ask
 * endOffset() how far a move would overshoot and go through moveContent(), which converts the step
 * into the parent's space. The late step finishes by comparing bounds with the last ones seen and
 * notifying listeners.
 */
#include "engine/ScrollView.h"

#include "engine/ComponentTypes.h"
#include "engine/Engine.h"
#include "engine/FieldValues.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/UiAxis.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace eng {
namespace {

// Below this, a distance to an end is float noise.
constexpr float kEndSlack = 1e-3f;
// Slower than this (units per second), movement stops.
constexpr float kRestSpeed = 1;

Vec2 lo(const UiRect& r) { return r.min(); }
Vec2 hi(const UiRect& r) { return r.max(); }
Vec2 sizeOf(const UiRect& r) { return {r.width, r.height}; }

// Approaches `target` like a critically damped spring that settles in about `smoothTime`.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // A smooth time of zero would divide by zero in the next line.
    smoothTime = std::max(smoothTime, 1e-4f);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x) closely: a smooth time of 0.1 and a dt of 0.02 give x = 0.4 and a decay
    // of 0.670. Content at rest 10 units from its target is then 9.38 units away after one step.
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float pull = (velocity + omega * change) * dt;
    velocity = (velocity - omega * pull) * decay;
    float out = target + (change + pull) * decay;
    // Never past the target.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = 0;
    }
    return out;
}

// How far the content follows a pull of `over` beyond an end: less, the further it goes.
float rubberBand(float over, float viewSize) {
    if (viewSize <= 0) return over;
    // The result approaches the view size however far the pull goes. In a view of 100, a pull of
    // 50 gives about 21.6 and a pull of 100 about 35.5.
    return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

} // namespace

void ScrollView::registerType() {
    static const bool registered = (ComponentTypes::add<ScrollView>("ScrollView"), true);
    (void)registered;
}

RectTransform* ScrollView::viewport() const {
    if (RectTransform* v = viewport_.get()) return v;
    return get<RectTransform>();
}

UiRect ScrollView::viewBounds() const {
    const RectTransform* vp = viewport();
    return vp ? vp->rect() : UiRect{};
}

UiRect ScrollView::contentBounds() const {
    const RectTransform* content = content_.get();
    const RectTransform* vp = viewport();
    if (!content || !vp) return {};
    const Pose from = content->object().worldPose(), to = vp->object().worldPose();
    const UiRect r = content->rect();
    // All four corners are converted, because under a rotation between the two spaces any of them
    // can be the outermost.
    const std::array<Vec2, 4> corners{lo(r), Vec2{hi(r).x, lo(r).y}, hi(r), Vec2{lo(r).x, hi(r).y}};
    Vec2 min{}, max{};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Vec3 p = to.applyInverse(from.apply({corners[i].x, corners[i].y, 0}));
        min = i == 0 ? Vec2{p.x, p.y} : Vec2{std::min(min.x, p.x), std::min(min.y, p.y)};
        max = i == 0 ? Vec2{p.x, p.y} : Vec2{std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    const UiRect view = viewBounds();
    const Vec2 pivot = content->pivot();
    for (int a = 0; a < 2; ++a) {
        // Content smaller than the view is widened around its pivot. Content from 60 to 100 in a
        // view of 100 has an excess of 60: pivot 1 gives 0 to 100, keeping the upper edge, and
        // pivot 0 gives 60 to 160, keeping the lower one.
        const float excess = along(sizeOf(view), a) - (along(max, a) - along(min, a));
        if (excess <= 0) continue;
        const float centre = (along(min, a) + along(max, a)) / 2 - excess * (along(pivot, a) - 0.5f);
        along(min, a) = centre - along(sizeOf(view), a) / 2;
        along(max, a) = centre + along(sizeOf(view), a) / 2;
    }
    return {min.x, min.y, max.x - min.x, max.y - min.y};
}

Vec2 ScrollView::endOffset(Vec2 delta) const {
    if (ends_ == ScrollEnds::Unrestricted) return {};
    const UiRect b = contentBounds(), v = viewBounds();
    // With a view of 0 to 100, content from -50 to 120 moved by -30 would end at 90, so the offset
    // is +10.
    const Vec2 min = lo(b) + delta, max = hi(b) + delta;
    Vec2 offset{};
    if (horizontal_) {
        if (min.x > v.x) offset.x = v.x - min.x;
        else if (max.x < hi(v).x) offset.x = hi(v).x - max.x;
    }
    if (vertical_) {
        // The top end first: a short list rests against the top.
        if (max.y < hi(v).y) offset.y = hi(v).y - max.y;
        else if (min.y > v.y) offset.y = v.y - min.y;
    }
    for (int a = 0; a < 2; ++a)
        if (std::fabs(along(offset, a)) < kEndSlack) along(offset, a) = 0;
    return offset;
}

Vec2 ScrollView::contentPosition() const {
    const RectTransform* content = content_.get();
    const RectTransform* vp = viewport();
    if (!content || !vp) return {};
    const Vec3 p = vp->object().worldPose().applyInverse(content->object().worldPosition());
    return {p.x, p.y};
}

void ScrollView::moveContent(Vec2 delta) {
    RectTransform* content = content_.get();
    const RectTransform* vp = viewport();
    if (!content || !vp) return;
    if (!horizontal_) delta.x = 0;
    if (!vertical_) delta.y = 0;
    if (delta.x == 0 && delta.y == 0) return;
    // The same step in the space the content's own position is measured in.
    const Pose view = vp->object().worldPose();
    const SceneObject* parent = content->object().parent();
    const Pose space = parent ? parent->worldPose() : Pose{};
    // The origin is converted along with the step and subtracted again, so the positions of the
    // two spaces cancel out and only the displacement remains.
    const Vec3 from = space.applyInverse(view.apply({0, 0, 0}));
    const Vec3 to = space.applyInverse(view.apply({delta.x, delta.y, 0}));
    SceneObject& o = content->object();
    const Vec3 local = o.localPosition();
    o.setLocalPosition({local.x + to.x - from.x, local.y + to.y - from.y, local.z});
}

Vec2 ScrollView::normalizedPosition() const {
    const UiRect b = contentBounds(), v = viewBounds();
    Vec2 out{};
    for (int a = 0; a < 2; ++a) {
        const float hidden = along(sizeOf(b), a) - along(sizeOf(v), a);
        // Content from -50 to 150 in a view of 0 to 100 hides 100 units and stands at 0.5. With
        // nothing hidden there is no range to divide by, so the answer is 1 if the content's lower
        // edge is below the view's, else 0.
        along(out, a) = hidden <= kEndSlack ? (along(lo(v), a) > along(lo(b), a) + kEndSlack ? 1.0f : 0.0f)
                                            : (along(lo(v), a) - along(lo(b), a)) / hidden;
    }
    return out;
}

void ScrollView::setNormalizedPosition(Vec2 p) {
    const UiRect b = contentBounds(), v = viewBounds();
    Vec2 delta{};
    for (int a = 0; a < 2; ++a) {
        // Once the content stands at no number, no later position could bring it back.
        if (!std::isfinite(along(p, a))) {
            Log::warning("Scroll view {} ignores a scroll position that is not a number", object().path());
            continue;
        }
        const float hidden = along(sizeOf(b), a) - along(sizeOf(v), a);
        // Solves normalizedPosition() for the step: in that example, position 1 gives 0 - 100 + 50
        // = -50, which brings the content's upper edge to the view's.
        along(delta, a) = along(lo(v), a) - along(p, a) * hidden - along(lo(b), a);
    }
    moveContent(delta);
    velocity_ = {};
}

// The other axis is handed back as it stands, but its velocity is cleared too.
void ScrollView::setHorizontalNormalizedPosition(float x) { setNormalizedPosition({x, normalizedPosition().y}); }

void ScrollView::setVerticalNormalizedPosition(float y) { setNormalizedPosition({normalizedPosition().x, y}); }

void ScrollView::onBeginDrag(const PointerEvent& e) {
    const RectTransform* vp = viewport();
    if (!vp || !content_) return;
    dragging_ = true;
    dragStartPointer_ = vp->screenToLocal(e.position);
    dragStartContent_ = contentPosition();
    velocity_ = {};
}

void ScrollView::onDrag(const PointerEvent& e) {
    const RectTransform* vp = viewport();
    if (!dragging_ || !vp) return;
    // Measured from the start of the drag and not from the previous event, so the resistance past
    // an end doesn't build up from event to event.
    const Vec2 target = dragStartContent_ + (vp->screenToLocal(e.position) - dragStartPointer_);
    Vec2 delta = target - contentPosition();
    if (!horizontal_) delta.x = 0;
    if (!vertical_) delta.y = 0;
    const Vec2 offset = endOffset(delta);
    // This stops the move exactly at the end. Elastic ends then give part of the overshoot back:
    // 100 units too far in a view of 100 leaves the content about 35.5 past the end.
    delta = delta + offset;
    if (ends_ == ScrollEnds::Elastic) {
        const UiRect view = viewBounds();
        for (int a = 0; a < 2; ++a)
            if (along(offset, a) != 0) along(delta, a) -= rubberBand(along(offset, a), along(sizeOf(view), a));
    }
    moveContent(delta);
}

void ScrollView::settle(float dt) {
    if (dt <= 0) return;
    const Vec2 offset = endOffset({});
    if (offset == Vec2{} && velocity_ == Vec2{}) return;
    const Vec2 current = contentPosition();
    Vec2 target = current;
    for (int a = 0; a < 2; ++a) {
        if (!(a == 0 ? horizontal_ : vertical_)) continue;
        float& speed = along(velocity_, a);
        // Beyond an end the spring takes precedence over inertia, and it carries on from the
        // current speed.
        if (ends_ == ScrollEnds::Elastic && along(offset, a) != 0) {
            const float at = along(current, a);
            along(target, a) = smoothDamp(at, at + along(offset, a), speed, elasticity_, dt);
        } else if (inertia_) {
            // The power makes the slowdown independent of the frame rate: with a rate of 0.135,
            // two steps of half a second each keep 0.367 of the speed, together 0.135.
            speed *= std::pow(decelerationRate_, dt);
            along(target, a) += speed * dt;
        } else {
            speed = 0;
        }
        if (std::fabs(speed) < kRestSpeed) speed = 0;
    }
    if (ends_ == ScrollEnds::Clamped) {
        // Checked on the planned move, so the content lands on the end in this step. Content left
        // beyond an end by a resize is brought back the same way, even at zero speed.
        const Vec2 stop = endOffset(target - current);
        for (int a = 0; a < 2; ++a)
            if (along(stop, a) != 0) {
                along(target, a) += along(stop, a);
                along(velocity_, a) = 0;
            }
    }
    moveContent(target - current);
}

void ScrollView::onLateStep() {
    if (!content_) return;
    const float dt = static_cast<float>(engine().time().unscaledDt());
    if (!dragging_) {
        settle(dt);
    } else if (inertia_ && dt > 0) {
        // Smoothed, so that the release carries the drag's recent speed.
        const Vec2 measured = (contentPosition() - lastPosition_) * (1 / dt);
        // A dt of 0.02 moves the velocity a fifth of the way to the measured one; from 0.1 seconds
        // up it is replaced outright.
        velocity_ = velocity_ + (measured - velocity_) * std::min(1.0f, dt * 10);
    }
    // Kept up to date outside drags too, so that a new drag's first measurement doesn't include
    // earlier movement.
    lastPosition_ = contentPosition();
    reportChange();
}

void ScrollView::reportChange() {
    const Seen now{contentBounds(), viewBounds()};
    const bool first = !seen_;
    if (!first && now == last_) return;
    // Stored before the listeners run, so if one of them moves the content, the next late step
    // reports that as a new change. The first call only records a baseline.
    seen_ = true;
    last_ = now;
    if (first) return;
    // A listener of changed_ may destroy this view, so its members are touched again only if it's
    // still alive.
    const std::weak_ptr<const Lifetime> alive = lifetime();
    changed_.emit(normalizedPosition());
    if (!alive.expired()) onValueChanged_.invoke();
}

void ScrollView::onDisable() {
    // Later drag events are ignored until a new drag begins with fresh start points.
    dragging_ = false;
    velocity_ = {};
}

void ScrollView::readFields(const FieldReader& fields) {
    const SceneObject& o = object();
    content_ = fields.ref<RectTransform>("content");
    viewport_ = fields.ref<RectTransform>("viewport");
    readField(fields, o, "horizontal", horizontal_);
    readField(fields, o, "vertical", vertical_);
    readField(fields, o, "ends", ends_,
              {{"elastic", ScrollEnds::Elastic},
               {"clamped", ScrollEnds::Clamped},
               {"unrestricted", ScrollEnds::Unrestricted}});
    readField(fields, o, "inertia", inertia_);
    readField(fields, o, "decelerationRate", decelerationRate_);
    readField(fields, o, "elasticity", elasticity_);
    fields.events("onValueChanged", onValueChanged_);
}

} // namespace eng
