#pragma once
#include "engine/Canvas.h"
#include "engine/Component.h"
#include "engine/DrawList.h"
#include "engine/Ref.h"
#include "engine/RectTransform.h"
#include "engine/Signal.h"
#include "engine/UiSystem.h"
#include "engine/Vec.h"

#include <vector>

namespace tap {

// Fits the canvas's child "SafeArea" to the screen's safe area and watches the screen for
// orientation, resolution and safe-area changes. Every live helper is registered in waking
// order; only the first one polls, and when it goes the next takes over.
// Template type "CanvasHelper" (no fields); the canvas is expected on the same object.
class CanvasHelper : public eng::Component {
public:
    // Handlers tied to an owner drop out when it is destroyed; the lists outlive scenes.
    static inline eng::Signal<> onOrientationChange;
    static inline eng::Signal<> onResolutionChange;

    // The screen as last seen, shared by every helper for the whole run.
    static inline bool screenInfoTaken = false;
    static inline eng::ScreenOrientation lastOrientation = eng::ScreenOrientation::Portrait;
    static inline eng::Vec2 lastResolution{0, 0};
    static inline eng::PixelRect lastSafeArea{};

    eng::Ref<eng::Canvas> canvas;
    eng::Ref<eng::RectTransform> rectTransform;
    eng::Ref<eng::RectTransform> safeAreaRect;

    // Set by the last orientation or resolution change only: false until one is seen.
    static bool isLandscape() { return isLandscape_; }
    // The size delta of the first helper's rectangle; (0, 0) with no helper alive.
    static eng::Vec2 GetCanvasSize();
    // The size delta of the first "SafeArea" child among the helpers, else GetCanvasSize().
    static eng::Vec2 GetSafeAreaSize();

    // Anchors "SafeArea" to the screen's safe area, as fractions of the canvas's pixels.
    void ApplySafeArea();

protected:
    void onWake() override;
    void onStart() override;
    void onStep() override;
    void onDestroy() override;

private:
    static std::vector<CanvasHelper*> liveHelpers();
    void pollScreen();
    void resolutionChanged(eng::Vec2 size);
    void orientationChanged(eng::ScreenOrientation orientation, eng::Vec2 size);
    void safeAreaChanged(eng::PixelRect area);

    static inline bool isLandscape_ = false;
    static inline std::vector<eng::Ref<CanvasHelper>> registry_;
};

} // namespace tap
