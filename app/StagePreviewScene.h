#pragma once
#include <string_view>

namespace eng {
class Engine;
}

namespace app {

// A development scene: one song's map with its stage and singers, the camera framing the
// three singers, so that art can be checked without playing.
inline constexpr const char* kStagePreviewScene = "StagePreview";
// The map the scene shows: a song inside the game.
inline constexpr const char* kStagePreviewMap = "maps/neon_alley";

void buildStagePreviewScene(eng::Engine& engine);
// The same for any map; a missing map or one without its singers is logged and leaves
// only the camera.
void buildStagePreview(eng::Engine& engine, std::string_view mapPath);

} // namespace app
