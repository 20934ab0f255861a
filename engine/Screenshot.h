#pragma once
#include "engine/Sprite.h"

#include <filesystem>
#include <memory>

namespace eng {

class Engine;

// The frame as it stands, drawn with the software renderer at the screen size, with
// no window needed: what a headless run shows. Nothing (logged) on failure.
std::shared_ptr<const Texture> renderOffscreen(Engine& engine);
// The same picture written as a PNG file; false (logged) on failure.
bool renderScreenshot(Engine& engine, const std::filesystem::path& png);
// Writes a picture taken by either kind of shot, logging where it went.
bool writeScreenshot(const std::shared_ptr<const Texture>& picture, const std::filesystem::path& png);

} // namespace eng
