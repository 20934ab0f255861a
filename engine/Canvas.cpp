/*
 * Fits a root canvas to the screen, either in pixels or in front of the main camera. Waking makes
 * sure there is a rectangle to size, and enabling joins the UI system and poses the canvas at
 * once. updatePose derives everything from the current screen, scaler and camera, so it has to run
 * again after any of them changes. It works out a world pose first and only at the end turns it
 * into the local pose the object stores.
 */
#include "engine/Canvas.h"

#include "engine/Camera.h"
#include "engine/CanvasScaler.h"
#include "engine/ComponentTypes.h"
#include "engine/Engine.h"
#include "engine/FieldValues.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/UiSystem.h"

namespace eng {
namespace {

Vec2 screenSize(Engine& engine) {
    const Input& input = engine.input();
    return {static_cast<float>(input.screenWidth()), static_cast<float>(input.screenHeight())};
}

} // namespace

void Canvas::registerType() {
    static const bool registered = (ComponentTypes::add<Canvas>("Canvas"), true);
    (void)registered;
}

float Canvas::scaleFactor() const {
    const CanvasScaler* scaler = get<CanvasScaler>();
    return scaler ? scaler->scaleFactor(screenSize(engine())) : 1.0f;
}

Vec2 Canvas::size() const {
    const float f = scaleFactor();
    const Vec2 screen = screenSize(engine());
    // A 1280 pixel wide screen at factor 2 is 640 canvas units wide.
    return {screen.x / f, screen.y / f};
}

PixelRect Canvas::pixelRect() const {
    const Vec2 screen = screenSize(engine());
    return {0, 0, static_cast<int>(screen.x), static_cast<int>(screen.y)};
}

Camera* Canvas::camera() const { return mode_ == CanvasMode::MainCamera ? Camera::main(engine()) : nullptr; }

bool Canvas::isRoot() const {
    const SceneObject* parent = object().parent();
    // The search starts at the parent, so the canvas does not find itself.
    return !parent || !parent->getInParent<Canvas>();
}

void Canvas::updatePose() {
    auto* rt = get<RectTransform>();
    // A nested canvas keeps the pose and size it has; only the outermost one is fitted to the
    // screen.
    if (!rt || !isRoot()) return;
    const Vec2 screen = screenSize(engine());
    const float f = scaleFactor();
    // The position set below is the middle of the screen, so the pivot must be the middle of the
    // rectangle; another pivot would shift the whole tree.
    rt->setPivot({0.5f, 0.5f});
    rt->setSizeDelta({screen.x / f, screen.y / f});

    Pose world;
    // As an overlay, one world unit is one pixel. At factor 2 a 1280 x 720 screen gives a 640 x
    // 360 rectangle, scaled by 2 and centred on (640, 360).
    world.position = {screen.x / 2, screen.y / 2, 0};
    world.scale = {f, f, 1};
    if (mode_ == CanvasMode::MainCamera) {
        if (const Camera* cam = camera(); cam && screen.y > 0) {
            // One canvas unit covers f pixels of a view 2 * size world units high.
            const float unitsPerPixel = 2 * cam->size() / screen.y;
            const Vec3 at = cam->position();
            world.position = {at.x, at.y, at.z + planeDistance_};
            // With camera size 5 and a screen 1000 pixels high, a pixel is 0.01 world units; at
            // factor 2 a canvas unit is then 0.02.
            world.scale = {f * unitsPerPixel, f * unitsPerPixel, 1};
            // Allows the warning again, so losing the camera later is reported too.
            warnedNoCamera_ = false;
        } else if (!warnedNoCamera_) {
            Log::warning("Canvas {} is for the main camera, but there is none; it lies over the screen",
                         object().path());
            // Layout calls this repeatedly; the flag keeps one lasting condition from filling the
            // log.
            warnedNoCamera_ = true;
        }
    }
    const SceneObject* parent = object().parent();
    // Expressing the pose in the parent's space cancels the parent's own movement and scale, so
    // the canvas covers the screen wherever it hangs.
    const Pose local = parent ? parent->worldPose().relativeTo(world) : world;
    object().setLocalPosition(local.position);
    object().setLocalRotationZ(local.rotationZ);
    object().setLocalScale(local.scale);
}

void Canvas::readFields(const FieldReader& fields) {
    const SceneObject& o = object();
    readField(fields, o, "mode", mode_, {{"overlay", CanvasMode::ScreenOverlay}, {"camera", CanvasMode::MainCamera}});
    readField(fields, o, "sortingOrder", sortingOrder_);
    readField(fields, o, "planeDistance", planeDistance_);
}

void Canvas::onWake() {
    // updatePose returns early without a RectTransform, so one is added before the canvas is first
    // enabled.
    if (!get<RectTransform>()) object().add<RectTransform>();
}

void Canvas::onEnable() {
    ui(engine()).add(*this);
    // Elements built in code right away are placed in the real rectangle.
    updatePose();
}

void Canvas::onDisable() { ui(engine()).remove(*this); }

} // namespace eng
