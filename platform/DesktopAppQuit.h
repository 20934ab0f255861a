#pragma once
#include "platform/AppQuit.h"

namespace eng {
class Engine;
}

namespace platform {

// Asks the engine to end its main loop after the current frame.
class DesktopAppQuit : public AppQuit {
public:
    explicit DesktopAppQuit(eng::Engine& engine) : engine_(engine) {}
    void quit() override;

private:
    eng::Engine& engine_;
};

} // namespace platform
