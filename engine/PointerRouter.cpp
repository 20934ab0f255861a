/*
 * Turns one pointer's down, move, up and cancel into calls on UI components. down() picks the
 * press and drag targets, which may be different components, and they stay the targets until
 * finish() ends the gesture for both up() and cancel(). The targets are kept as Refs and looked up
 * again before each call, so one that was destroyed or disabled meanwhile is skipped.
 */
#include "engine/PointerRouter.h"

#include "engine/Component.h"
#include "engine/DragHandler.h"
#include "engine/Graphic.h"
#include "engine/Log.h"
#include "engine/PressHandler.h"

#include <cmath>
#include <exception>

namespace eng {
namespace {

// The first active, enabled H on the object or its nearest ancestor.
template <class H>
Component* handlerAbove(const SceneObject* o) {
    for (; o; o = o->parent())
        for (const auto& c : o->components())
            if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return c.get();
    return nullptr;
}

template <class H>
Component* handlerAt(const PointerRouter::Raycast& raycast, Vec2 px) {
    const Graphic* hit = raycast(px);
    return hit ? handlerAbove<H>(&hit->object()) : nullptr;
}

// Calls the handler if it is still there; a failing one must not take the frame down.
template <class H, class F>
void call(const Ref<Component>& target, const char* what, F&& f) {
    Component* c = target.get();
    if (!c || !c->isActiveAndEnabled()) return;
    try {
        f(*dynamic_cast<H*>(c));
    } catch (const std::exception& e) {
        Log::error("{} failed on {}: {}", what, c->object().path(), e.what());
    } catch (...) {
        Log::error("{} failed on {}", what, c->object().path());
    }
}

} // namespace

void PointerRouter::down(Vec2 px) {
    // A second down without an up ends the earlier press first, as cancel() would: up and end of
    // drag, but no click.
    if (down_) finish(last_, false);
    down_ = true;
    dragging_ = beyondThreshold_ = false;
    pressAt_ = last_ = px;
    press_ = handlerAt<PressHandler>(raycast_, px);
    drag_ = handlerAt<DragHandler>(raycast_, px);
    const PointerEvent e = event(px, px);
    call<PressHandler>(press_, "onPointerDown", [&](PressHandler& h) { h.onPointerDown(e); });
}

void PointerRouter::move(Vec2 px) {
    if (!down_ || px == last_) return;
    const PointerEvent e = event(px, last_);
    last_ = px;
    // Stays set until the next down, so moving out and back again still rules out a click. A move
    // of (6, 8) is exactly 10 pixels and does not exceed a threshold of 10.
    if (std::hypot(px.x - pressAt_.x, px.y - pressAt_.y) > threshold_) beyondThreshold_ = true;
    if (!dragging_) {
        const auto* handler = dynamic_cast<const DragHandler*>(drag_.get());
        // last_ has already advanced, so movement made while waiting is not handed over later:
        // with threshold 10, moves to 6 and then 12 begin the drag with a delta of 6.
        if (!handler || !(beyondThreshold_ || handler->dragsAtOnce())) return;
        dragging_ = true;
        call<DragHandler>(drag_, "onBeginDrag", [&](DragHandler& h) { h.onBeginDrag(e); });
    }
    call<DragHandler>(drag_, "onDrag", [&](DragHandler& h) { h.onDrag(e); });
}

void PointerRouter::up(Vec2 px) {
    if (!down_) return;
    // The last stretch counts as a move first, so it can still pass the threshold or start a drag.
    move(px);
    finish(px, true);
}

void PointerRouter::cancel() {
    if (down_) finish(last_, false);
}

void PointerRouter::finish(Vec2 px, bool mayClick) {
    // The state is copied and cleared before any handler runs, so a handler that calls back into
    // the router cannot finish the same press twice.
    down_ = false;
    const Ref<Component> press = press_, drag = drag_;
    const bool wasDragging = dragging_;
    // Decided before onPointerUp, which may hide or move the element under the pointer.
    const bool click = mayClick && !beyondThreshold_ && press && handlerAt<PressHandler>(raycast_, px) == press.get();
    press_.reset();
    drag_.reset();
    dragging_ = false;
    const PointerEvent e = event(px, px);
    call<PressHandler>(press, "onPointerUp", [&](PressHandler& h) { h.onPointerUp(e); });
    if (click) call<PressHandler>(press, "onPointerClick", [&](PressHandler& h) { h.onPointerClick(e); });
    if (wasDragging) call<DragHandler>(drag, "onEndDrag", [&](DragHandler& h) { h.onEndDrag(e); });
}

} // namespace eng
