// A window for the window tests to drive with xdotool: one button, and the D key
// bound to a touch point. Logs "Window ready" once its first frames are shown,
// "Button clicked" when the button's handler runs and "Key touch began at X, Y"
// when the key-touch mapper turns D into a touch. Runs until the window is closed
// (SDL turns SIGTERM into a close too).
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/SdlPlatform.h"
#include "engine/WindowRenderer.h"

#include <cmath>

namespace {

constexpr int kWidth = 360, kHeight = 640;
// The button's centre, bottom-left origin: window pixel (180, 170) from the top left.
constexpr eng::Vec2 kButtonOffset{0, 150};
constexpr eng::Vec2 kKeyPoint{90, 100};

// Logs each touch the keyboard plays, where it lands.
class KeyTouchLog : public eng::Component {
protected:
    void onStep() override {
        for (const eng::Touch& t : engine().input().touches())
            if (t.fingerId >= eng::KeyTouchMapper::kFirstFinger && t.phase == eng::TouchPhase::Began)
                eng::Log::info("Key touch began at {}, {}", std::lround(t.position.x), std::lround(t.position.y));
    }
};

void buildProbe(eng::Engine& engine) {
    engine.input().keyTouches().bind(eng::Key::D, kKeyPoint);
    engine.createObject("Key touches")->add<KeyTouchLog>();

    eng::SceneObject* canvas = engine.createObject("Canvas");
    canvas->add<eng::RectTransform>();
    canvas->add<eng::Canvas>();
    eng::SceneObject* button = engine.createObject("Button", canvas);
    auto* rect = button->add<eng::RectTransform>();
    rect->setSizeDelta({200, 100});
    rect->setAnchoredPosition(kButtonOffset);
    button->add<eng::Image>()->setColor({0.2f, 0.5f, 0.9f, 1});
    button->add<eng::Button>()->clicked().connect([] { eng::Log::info("Button clicked"); });
}

} // namespace

int main() {
    eng::EngineConfig config;
    config.headless = false;
    eng::Engine engine(config);
    auto platform = eng::SdlPlatform::open(engine, {kWidth, kHeight, "WindowProbe"});
    if (!platform) return 1;
    eng::WindowRenderer renderer(engine, *platform);
    engine.scenes().add("Probe", buildProbe);
    engine.start("Probe");
    engine.step(2);
    eng::Log::info("Window ready");
    while (!engine.quitRequested()) {
        engine.frame();
        platform->limitFrameRate();
    }
    return 0;
}
