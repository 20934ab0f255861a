#pragma once
#include "engine/DrawList.h"
#include "engine/PointerRouter.h"
#include "engine/PrimaryPointer.h"
#include "engine/Ref.h"
#include "engine/Vec.h"

#include <optional>
#include <string_view>
#include <vector>

namespace eng {

class Canvas;
class Engine;
class Graphic;
class InputField;

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

// The UI of one engine: its canvases, the safe area and orientation, the layout pass (layout
// phase) and the primary pointer's routing to UI elements (pointer dispatch
// phase). The pointer is the mouse while its left button is in use, else the
// first finger; fingers played by keys (KeyTouchMapper) never reach the UI.
class UiSystem {
public:
    // Only ui() makes one that the frame drives; public for make_shared.
    explicit UiSystem(Engine& engine);
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // The screen in pixels, and the part of it clear of notches and rounded corners:
    // the whole screen on a desktop unless a test or the platform sets one.
    PixelRect screen() const;
    PixelRect safeArea() const;
    void setSafeArea(PixelRect area) { safeArea_ = area; }
    void resetSafeArea() { safeArea_.reset(); }
    // How the device is held: portrait on a desktop unless a test or the platform sets it.
    ScreenOrientation orientation() const { return orientation_; }
    void setOrientation(ScreenOrientation orientation) { orientation_ = orientation; }

    // Active, enabled root canvases, lowest sorting order first (on a tie, the one
    // enabled first).
    std::vector<Canvas*> canvases() const;
    // Updates every canvas now, as the layout phase does: poses, content-size
    // fitters from the leaves up, then anchors and layout groups from the root down.
    void forceLayout();

    // The topmost raycast target under a screen pixel: the canvas with the highest
    // sorting order, then the latest in hierarchy order (children over their parent,
    // later siblings over earlier ones). Inactive objects, disabled graphics and
    // whatever a scroll view's viewport clips away catch nothing. nullptr for none.
    Graphic* raycast(Vec2 px) const;
    // The primary pointer; the pointer dispatch phase feeds it from the input.
    void pointerDown(Vec2 px);
    void pointerMove(Vec2 px) { router_.move(px); }
    void pointerUp(Vec2 px) { router_.up(px); }
    PointerRouter& pointer() { return router_; }

    // The input field that takes typed text; a press anywhere else takes it away.
    InputField* focused() const { return focused_.get(); }
    void setFocus(InputField* field);

    // Every canvas's graphics by sorting order, each canvas in hierarchy order; what
    // a scroll view's viewport covers is clipped to it.
    void draw(DrawList& out) const;

private:
    friend class Canvas;
    friend UiSystem& ui(Engine& engine);
    void add(Canvas& canvas);
    void remove(Canvas& canvas);
    void dispatchPointer();


    Engine& engine_;
    std::vector<Ref<Canvas>> canvases_;  // in the order they were enabled
    std::optional<PixelRect> safeArea_;
    ScreenOrientation orientation_ = ScreenOrientation::Portrait;
    PointerRouter router_;
    PrimaryPointer pointer_;
    Ref<InputField> focused_;
};

// The engine's UI, installed with its phase hooks on first use.
UiSystem& ui(Engine& engine);

// Adds every canvas's quads to `out` (the render pass calls it after the world).
void drawCanvases(Engine& engine, DrawList& out);

// Taps the centre of the element at a scene path ("Canvas/Panel/Play") through the
// real raycaster, inside this call, after an up-to-date layout. True when the tap
// reached that element (or something inside it); false, logged, when the path
// names nothing visible or another element lies on top of it.
bool uiClick(Engine& engine, std::string_view scenePath);

// Makes every UI component type known to templates; calling it again does nothing.
void registerUiTypes();

} // namespace eng
