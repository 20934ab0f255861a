#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

#include <cstdint>
#include <optional>
#include <string>

namespace eng {
class Engine;
class InputField;
class SceneObject;
} // namespace eng

namespace app {

// A one-line console over the game in development builds. The backquote key shows it with the
// typing focus; Enter runs the typed line through the debug console service ("kc 0", "sc");
// Escape, backquote or a press elsewhere closes it without running anything. While it holds
// the keyboard, keys are text and not play.
class DevConsoleOverlay : public eng::Component {
public:
    // The overlay on a canvas of its own above the HUD, closed.
    static DevConsoleOverlay* build(eng::Engine& engine);

    bool isOpen() const { return open_; }
    // Open, or closed during this frame: the key that closed it belongs to the console too.
    bool holdsKeyboard() const;
    void open();
    void close();

    eng::InputField* field() const { return field_.get(); }

protected:
    void onStep() override;

private:
    void textChanged(const std::string& text);
    void editEnded(const std::string& line);

    eng::Ref<eng::SceneObject> panel_;
    eng::Ref<eng::InputField> field_;
    bool open_ = false;
    std::optional<std::uint64_t> closedFrame_;
};

} // namespace app
