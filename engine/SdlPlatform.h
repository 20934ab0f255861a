#pragma once
#include "engine/SdlInput.h"

#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace eng {

class Engine;

struct WindowOptions {
    int width = 540;
    int height = 960;
    std::string title = "Tapline";
};

// The desktop window: opens it, pumps its events into the engine's input each
// frame (fingers, the left mouse button as finger 0, keys, text), pauses the game
// when the window loses focus or is minimised, and quits when it is closed.
class SdlPlatform {
public:
    // Picks the video driver explicitly (SDL would fall back silently otherwise).
    // Returns nullptr, logged, when no window can be opened.
    static std::unique_ptr<SdlPlatform> open(Engine& engine, const WindowOptions& options);
    ~SdlPlatform();
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    void toggleFullscreen();

    // Frame phase: handles every pending window event.
    void pumpEvents();
    // Sleeps out the rest of a 1/60 s frame.
    void limitFrameRate();

private:
    SdlPlatform(Engine& engine, SDL_Window* window, SDL_Renderer* renderer);
    void handle(const SDL_Event& e);
    void setScreenSizeFromWindow();

    Engine& engine_;
    SDL_Window* window_;
    SDL_Renderer* renderer_;
    SdlInput input_;
    unsigned long long hook_ = 0;
    unsigned long long lastFrameTicks_ = 0;
    bool fullscreen_ = false;
};

} // namespace eng
