#include "app/DevConsoleOverlay.h"

#include "app/UiElement.h"
#include "engine/Canvas.h"
#include "engine/CanvasScaler.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/InputField.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/Services.h"
#include "engine/Text.h"
#include "platform/DebugConsole.h"

#include <string>

namespace app {
namespace {

// Laid out like the HUD: portrait reference screen, scaled by its width.
constexpr eng::Vec2 kReferenceScreen{540, 960};
// Over the HUD and every other canvas of the battle.
constexpr int kSortingOrder = 1000;
constexpr int kFontSize = 22;

eng::Text* line(eng::RectTransform* in, const char* name, eng::Color color) {
    eng::SceneObject* o = in->engine().createObject(name, &in->object());
    auto* rect = o->add<eng::RectTransform>();
    rect->setAnchors({0, 0}, {1, 1});
    rect->setSizeDelta({-16, 0});
    rect->setAnchoredPosition({0, 0});
    auto* text = o->add<eng::Text>();
    text->setFontSize(kFontSize);
    text->setColor(color);
    text->setAlignment({eng::HorizontalAlign::Left, eng::VerticalAlign::Middle});
    return text;
}

} // namespace

DevConsoleOverlay* DevConsoleOverlay::build(eng::Engine& engine) {
    eng::SceneObject* root = engine.createObject("DevConsole");
    root->add<eng::Canvas>()->setSortingOrder(kSortingOrder);
    auto* scaler = root->add<eng::CanvasScaler>();
    scaler->setReferenceResolution(kReferenceScreen);
    scaler->setMatch(0);

    // Below the health and time bars at the top of the screen.
    eng::RectTransform* panel = element(engine, "Line", root, {0, -120}, {520, 44}, {0.5f, 1});
    panel->object().add<eng::Image>()->setColor({0, 0, 0, 0.85f});
    auto* field = panel->object().add<eng::InputField>();
    field->setTextComponent(line(panel, "Text", eng::Color::white()));
    eng::Text* hint = line(panel, "Hint", {0.6f, 0.6f, 0.6f, 1});
    hint->setText("command, e.g. kc 0 or sc");
    field->setPlaceholder(hint);

    auto* overlay = root->add<DevConsoleOverlay>();
    overlay->panel_ = &panel->object();
    overlay->field_ = field;
    field->changed().connect(overlay, &DevConsoleOverlay::textChanged);
    field->editEnded().connect(overlay, &DevConsoleOverlay::editEnded);
    panel->object().setActive(false);
    return overlay;
}

bool DevConsoleOverlay::holdsKeyboard() const {
    return open_ || closedFrame_ == engine().time().frameCount();
}

void DevConsoleOverlay::open() {
    eng::InputField* input = field_.get();
    eng::SceneObject* panel = panel_.get();
    if (open_ || !input || !panel) return;
    open_ = true;
    panel->setActive(true);
    input->setTextWithoutNotify("");
    input->focus();
}

void DevConsoleOverlay::close() {
    if (!open_) return;
    open_ = false;
    closedFrame_ = engine().time().frameCount();
    // Hiding the field ends its edit, which finds the console already closed.
    if (eng::SceneObject* panel = panel_.get()) panel->setActive(false);
}

void DevConsoleOverlay::onStep() {
    const eng::Keyboard& keys = engine().input().keys();
    if (!open_) {
        // Not again in the frame an Enter closed it.
        if (keys.pressed(eng::Key::Backquote) && !holdsKeyboard()) open();
    } else if (keys.pressed(eng::Key::Backquote) || keys.pressed(eng::Key::Escape)) {
        close();
    }
}

void DevConsoleOverlay::textChanged(const std::string& text) {
    // The key that opens the console also types its character.
    if (text.find('`') == std::string::npos) return;
    std::string kept = text;
    std::erase(kept, '`');
    if (eng::InputField* input = field_.get()) input->setTextWithoutNotify(std::move(kept));
}

void DevConsoleOverlay::editEnded(const std::string& typed) {
    if (!open_) return;
    const bool run = engine().input().keys().pressed(eng::Key::Return);
    const std::string command = typed;
    close();
    if (!run) return;
    auto* console = engine().services().get<platform::DebugConsole>();
    if (!console) {
        eng::Log::warning("Console: no debug console to run \"{}\"", command);
        return;
    }
    // The console logs the line it runs, or why it cannot.
    console->execute(command);
}

} // namespace app
