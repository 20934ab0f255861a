#pragma once
#include "engine/SdlRenderer.h"

#include <cstdint>
#include <filesystem>
#include <optional>

namespace eng {

class Engine;
class SdlPlatform;

// Shows each frame in the window: in the Render phase it clears, draws the frame's
// list and presents. It can also keep one frame as a PNG file.
class WindowRenderer {
public:
    // Both must outlive this.
    WindowRenderer(Engine& engine, SdlPlatform& platform);
    ~WindowRenderer();
    WindowRenderer(const WindowRenderer&) = delete;
    WindowRenderer& operator=(const WindowRenderer&) = delete;

    // Reads back frame `frame` (the engine's frame count) as drawn, before it is
    // presented, and writes it to `png`; a frame already past is taken next frame.
    void captureFrame(std::uint64_t frame, std::filesystem::path png);

private:
    struct Capture {
        std::uint64_t frame;
        std::filesystem::path png;
    };
    void render();

    Engine& engine_;
    SdlPlatform& platform_;
    SdlRenderer renderer_;
    std::uint64_t hook_;
    std::optional<Capture> capture_;
};

} // namespace eng
