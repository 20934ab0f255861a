#pragma once
#include "engine/PointerEvent.h"
#include "engine/Ref.h"
#include "engine/Vec.h"

#include <functional>

namespace eng {

class Component;
class Graphic;

// One pointer's press, drag and click on UI elements. The element is found by
// the raycast at the press: its press handler takes down, up and click; its drag
// handler takes the drag once the pointer moved beyond the threshold.
class PointerRouter {
public:
    using Raycast = std::function<Graphic*(Vec2 px)>;
    explicit PointerRouter(Raycast raycast) : raycast_(std::move(raycast)) {}

    void down(Vec2 px);
    void move(Vec2 px);
    void up(Vec2 px);
    // The pointer went away (a cancelled touch): up and end of drag, no click.
    void cancel();

    bool isDown() const { return down_; }
    // The component that took the press; nullptr when none did.
    Component* pressTarget() const { return press_.get(); }

    // Pixels the pointer may move between down and up and still click.
    float dragThreshold() const { return threshold_; }
    void setDragThreshold(float px) { threshold_ = px; }

private:
    PointerEvent event(Vec2 px, Vec2 previous) const { return {px, pressAt_, px - previous}; }
    void finish(Vec2 px, bool mayClick);

    Raycast raycast_;
    Ref<Component> press_, drag_;
    Vec2 pressAt_{}, last_{};
    bool down_ = false, dragging_ = false, beyondThreshold_ = false;
    float threshold_ = 10;
};

} // namespace eng
