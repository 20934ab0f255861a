#pragma once
#include <filesystem>
#include <string>

namespace demo {

// Content path of one of a singer's clips ("anim/kit/idle") and of its controller.
std::string clipPath(const std::string& characterId, const std::string& clip);
std::string controllerPath(const std::string& characterId);
// The hold-loop clip of a direction 0..7 (the alternatives share the arrow's loop).
std::string holdClipPath(const std::string& characterId, int direction);

// Writes a singer's clips and the controller that plays them ("anim/<id>/...").
void writeCharacterClips(const std::string& characterId, const std::filesystem::path& assets);

} // namespace demo
