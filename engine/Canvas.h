#pragma once
#include "engine/Component.h"
#include "engine/DrawList.h"
#include "engine/Vec.h"

namespace eng {

class Camera;

enum class CanvasMode {
    // Drawn over the world in screen pixels.
    ScreenOverlay,
    // Placed in front of the main camera, so its elements also live in world units
    // (colliders on them meet the pointer); still drawn after the world.
    MainCamera,
};

// The root of a UI tree. Each layout pass gives its object the pose that maps
// canvas units onto the screen (scaled by its CanvasScaler, 1 without one), and
// its rectangle the screen size in canvas units. Canvases draw by sorting order,
// lowest first; a canvas inside another canvas is part of that one's tree.
// Template type "Canvas", fields "mode" ("overlay" or "camera"), "sortingOrder",
// "planeDistance" (world units in front of the camera).
class Canvas : public Component {
public:
    // Makes the type known to templates; calling it again does nothing.
    static void registerType();

    CanvasMode mode() const { return mode_; }
    void setMode(CanvasMode mode) { mode_ = mode; }
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }
    float planeDistance() const { return planeDistance_; }
    void setPlaneDistance(float d) { planeDistance_ = d; }

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The screen in canvas units.
    Vec2 size() const;
    // The screen area it covers, in pixels.
    PixelRect pixelRect() const;
    // The camera a camera canvas stands in front of; nullptr for an overlay, or
    // when there is no main camera (it then lies over the screen as an overlay).
    Camera* camera() const;
    // Not inside another canvas.
    bool isRoot() const;

    // Layout phase: poses the object over the screen and sizes its rectangle.
    void updatePose();

    void readFields(const FieldReader& fields) override;

protected:
    void onWake() override;
    void onEnable() override;
    void onDisable() override;

private:
    CanvasMode mode_ = CanvasMode::ScreenOverlay;
    int sortingOrder_ = 0;
    float planeDistance_ = 10;
    bool warnedNoCamera_ = false;
};

} // namespace eng
