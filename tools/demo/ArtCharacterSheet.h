#pragma once
#include "tools/demo/DemoCatalogue.h"

#include <array>
#include <filesystem>
#include <string>

namespace demo {

// Arrow directions as frame names spell them: 0 left, 1 down, 2 up, 3 right.
inline constexpr std::array<const char*, 4> kDirectionNames = {"Left", "Down", "Up", "Right"};
inline constexpr int kIdleFrames = 4;

// Frame names of a singer's atlas "chars/<id>".
std::string idleFrame(int i);                 // "idle0" .. "idle3": one bob, the beat first
std::string singFrame(int direction, int i);  // "singLeft0" (the accent) and "singLeft1"
std::string holdFrame(int direction, int i);  // "holdLeft0", "holdLeft1": a held note's vibrato
std::string missFrame(int direction);         // "missLeft"

// The atlas path of a singer's art.
std::string characterAtlas(const std::string& id);
// Pixels per world unit of the singers' art.
inline constexpr float kCharacterPixelsPerUnit = 160;

// Writes "chars/<id>.png" and its frame list: every pose and the two icons.
void writeCharacterSheet(const DemoCharacter& character, const std::filesystem::path& assets);

} // namespace demo
