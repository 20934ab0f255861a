#pragma once
#include <array>
#include <filesystem>
#include <string>

namespace demo {

// The default note skin, atlas "notes/skin": per arrow ("Left", "Down", "Up", "Right")
// "note<Arrow>", "holdBody<Arrow>" (repeats upwards), "holdEnd<Arrow>", "receptor<Arrow>"
// and "receptor<Arrow>Pressed"; and white hit effect frames "hit0" .. "hit5" for tinting.
inline constexpr const char* kNoteSkinAtlas = "notes/skin";
inline constexpr int kHitFrames = 6;
void writeNoteSkin(const std::filesystem::path& assets);

} // namespace demo
