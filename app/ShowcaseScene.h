#pragma once

namespace eng {
class Engine;
}

namespace app {

// The scene `tapline` starts without --scene: what the engine can show, built in
// code (a sprite with sparks, a Vietnamese text, a button, a slider, a scroll view).
inline constexpr const char* kShowcaseScene = "Showcase";
void buildShowcaseScene(eng::Engine& engine);

} // namespace app
