/*
 * Compares a shared snapshot of the screen with its live values each frame, then signals listeners
 * or refits the safe-area rectangles. Waking registers a helper and looks up its rectangles,
 * starting fits it once, and after that the step of the oldest live helper does the comparing for
 * all of them. Mobile platforms are watched for orientation and safe area, others only for a
 * change of size.
 */
#include "core/CanvasHelper.h"

#include "engine/Engine.h"
#include "engine/Input.h"
#include "platform/AppInfo.h"

#include <algorithm>

namespace tap {
namespace {

eng::Vec2 screenSize(eng::Engine& engine) {
    const eng::Input& input = engine.input();
    return {static_cast<float>(input.screenWidth()), static_cast<float>(input.screenHeight())};
}

// With no AppInfo service the platform counts as not mobile, so pollScreen watches the resolution.
bool isMobile(eng::Engine& engine) {
    const auto* app = engine.services().get<platform::AppInfo>();
    return app && app->mobile;
}

} // namespace

// Leaves out references whose helper is gone and keeps waking order. The result is a copy, so
// callers can loop over it even if registry_ changes meanwhile, but its raw pointers are for
// immediate use, not for keeping.
std::vector<CanvasHelper*> CanvasHelper::liveHelpers() {
    std::vector<CanvasHelper*> live;
    for (const eng::Ref<CanvasHelper>& ref : registry_)
        if (CanvasHelper* helper = ref.get()) live.push_back(helper);
    return live;
}

eng::Vec2 CanvasHelper::GetCanvasSize() {
    const std::vector<CanvasHelper*> helpers = liveHelpers();
    if (helpers.empty()) return {0, 0};
    const eng::RectTransform* rect = helpers.front()->rectTransform.get();
    return rect ? rect->sizeDelta() : eng::Vec2{0, 0};
}

eng::Vec2 CanvasHelper::GetSafeAreaSize() {
    for (const CanvasHelper* helper : liveHelpers())
        if (const eng::RectTransform* rect = helper->safeAreaRect.get()) return rect->sizeDelta();
    return GetCanvasSize();
}

void CanvasHelper::onWake() {
    // One entry per helper, even if it wakes again; a second would make safeAreaChanged fit it
    // twice.
    if (std::find(registry_.begin(), registry_.end(), this) == registry_.end()) registry_.emplace_back(this);
    canvas = get<eng::Canvas>();
    rectTransform = get<eng::RectTransform>();
    const eng::SceneObject* child = object().findChild("SafeArea");
    safeAreaRect = child ? child->get<eng::RectTransform>() : nullptr;
    // Only the first helper of the run fills the snapshot. Later ones leave it alone, so a change
    // that came while no helper was alive still shows up as a difference at the next poll.
    if (screenInfoTaken) return;
    eng::UiSystem& ui = eng::ui(engine());
    lastOrientation = ui.orientation();
    lastResolution = screenSize(engine());
    lastSafeArea = ui.safeArea();
    screenInfoTaken = true;
}

void CanvasHelper::onStart() { ApplySafeArea(); }

void CanvasHelper::onDestroy() {
    std::erase_if(registry_, [this](const eng::Ref<CanvasHelper>& ref) { return !ref || ref.get() == this; });
}

void CanvasHelper::onStep() {
    const std::vector<CanvasHelper*> helpers = liveHelpers();
    if (helpers.empty() || helpers.front() != this) return;
    pollScreen();
}

void CanvasHelper::pollScreen() {
    const eng::UiSystem& ui = eng::ui(engine());
    const eng::Vec2 size = screenSize(engine());
    if (!isMobile(engine())) {
        if (size != lastResolution) resolutionChanged(size);
        return;
    }
    if (ui.orientation() != lastOrientation) orientationChanged(ui.orientation(), size);
    if (ui.safeArea() != lastSafeArea) safeAreaChanged(ui.safeArea());
}

void CanvasHelper::resolutionChanged(eng::Vec2 size) {
    // State is stored before the signal goes out: handlers read the new isLandscape(), and the
    // next poll finds no difference.
    lastResolution = size;
    // A square window, such as 800 by 800, counts as not landscape.
    isLandscape_ = size.y < size.x;
    onResolutionChange.emit();
}

void CanvasHelper::orientationChanged(eng::ScreenOrientation orientation, eng::Vec2 size) {
    lastOrientation = orientation;
    lastResolution = size;
    isLandscape_ =
        orientation == eng::ScreenOrientation::LandscapeLeft || orientation == eng::ScreenOrientation::LandscapeRight;
    onOrientationChange.emit();
}

void CanvasHelper::safeAreaChanged(eng::PixelRect area) {
    lastSafeArea = area;
    // Only one helper polls, so it has to refit the others too.
    for (CanvasHelper* helper : liveHelpers()) helper->ApplySafeArea();
}

void CanvasHelper::ApplySafeArea() {
    eng::RectTransform* rect = safeAreaRect.get();
    if (!rect) return;
    const eng::Canvas* c = canvas.get();
    if (!c) return;
    const eng::PixelRect pixels = c->pixelRect();
    // Before the window has a size there is nothing to fit to.
    if (pixels.width <= 0 || pixels.height <= 0) return;
    const eng::PixelRect safe = eng::ui(engine()).safeArea();
    const auto w = static_cast<float>(pixels.width);
    const auto h = static_cast<float>(pixels.height);
    // Anchors are fractions of the canvas: on 1080 by 2400 pixels, a safe area at (0, 60) sized
    // 1080 by 2220 gives (0, 0.025) to (1, 0.95).
    rect->setAnchors({static_cast<float>(safe.x) / w, static_cast<float>(safe.y) / h},
                     {static_cast<float>(safe.x + safe.width) / w, static_cast<float>(safe.y + safe.height) / h});
}

} // namespace tap
