/*
 * Connects an SDL window to the engine and paces its frames. Opening starts the video subsystem,
 * then the window, then the renderer, undoing the earlier steps when a later one fails, and only
 * then builds the object that owns them. From then on a hook in the engine's Events phase drains
 * SDL's queue, and each event goes either to the engine (quit, pause, size) or to the input
 * translator. Teardown runs in reverse, with the hook removed first.
 */
#include "engine/SdlPlatform.h"

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"

#include <SDL.h>

#include <cstdlib>

namespace eng {
namespace {

// SDL's own choice falls back silently to a dummy driver; we pick one or fail loudly.
const char* chooseVideoDriver() {
    // A variable that is set but empty counts as unset. The explicit override wins, and Wayland is
    // tried before X11 because a Wayland session often sets DISPLAY too, for X11 programs.
    if (const char* d = std::getenv("SDL_VIDEODRIVER"); d && *d) return d;
    if (const char* w = std::getenv("WAYLAND_DISPLAY"); w && *w) return "wayland";
    if (const char* x = std::getenv("DISPLAY"); x && *x) return "x11";
    return nullptr;
}

} // namespace

std::unique_ptr<SdlPlatform> SdlPlatform::open(Engine& engine, const WindowOptions& options) {
    const char* driver = chooseVideoDriver();
    if (!driver) {
        Log::warning("No display found (set DISPLAY, WAYLAND_DISPLAY or SDL_VIDEODRIVER)");
        return nullptr;
    }
    // Hints have to be in place before the subsystem starts, since SDL reads the driver choice
    // during initialisation.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
    // Touches arrive as fingers; the mouse is its own pointer.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::error("Cannot start the {} video driver: {}", driver, SDL_GetError());
        return nullptr;
    }
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          options.width, options.height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        Log::error("Cannot open the window: {}", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Without a usable accelerated renderer the game still runs, drawn in software and without the
    // vsync request.
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        Log::error("Cannot create a renderer: {}", SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_StartTextInput();
    Log::info("Window open with the {} video driver", driver);
    return std::unique_ptr<SdlPlatform>(new SdlPlatform(engine, window, renderer));
}

SdlPlatform::SdlPlatform(Engine& engine, SDL_Window* window, SDL_Renderer* renderer)
    : engine_(engine), window_(window), renderer_(renderer), input_(engine.input()) {
    engine_.input().setTouchSupported(true);
    setScreenSizeFromWindow();
    // The hook captures this, so the object must stay at one address and take the hook out before
    // it dies.
    hook_ = engine_.addPhaseHook(FramePhase::Events, [this] { pumpEvents(); });
    lastFrameTicks_ = SDL_GetTicks64();
}

SdlPlatform::~SdlPlatform() {
    engine_.removePhaseHook(hook_);
    SDL_StopTextInput();
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Two sizes are kept because on a high-DPI display they differ: at scale 2 a 540x960 window has a
// 1080x1920 output. The engine gets output pixels, while input_ gets the window units that SDL
// reports mouse positions in.
void SdlPlatform::setScreenSizeFromWindow() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    engine_.input().setScreenSize(w, h);
    SDL_GetWindowSize(window_, &w, &h);
    input_.setWindowSize(w, h);
}

void SdlPlatform::toggleFullscreen() {
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void SdlPlatform::pumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
}

void SdlPlatform::handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT: engine_.quit(); break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED: engine_.setPaused(true); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED: engine_.setPaused(false); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: setScreenSizeFromWindow(); break;
        default: break;
        }
        break;
    default:
        // Key repeats are ignored so that holding F11 switches once. The key press still goes on
        // to input_ like any other event.
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) toggleFullscreen();
        input_.handle(e);
        break;
    }
}

void SdlPlatform::limitFrameRate() {
    // Integer division makes this 16 ms: a frame that took 10 ms sleeps 6, one that took 20 does
    // not sleep.
    constexpr unsigned long long frameMs = 1000 / 60;
    const unsigned long long now = SDL_GetTicks64();
    const unsigned long long spent = now - lastFrameTicks_;
    if (spent < frameMs) SDL_Delay(static_cast<Uint32>(frameMs - spent));
    lastFrameTicks_ = SDL_GetTicks64();
}

} // namespace eng
