#pragma once
#include <string_view>

namespace tap {

// Names of the scenes the screens change to.
inline constexpr std::string_view SCENE_HOME = "Home";
// Mode select with the story week browser.
inline constexpr std::string_view SCENE_MODE_SELECT = "ModeSelect2";
// The free-play song list.
inline constexpr std::string_view SCENE_LEVEL_SELECT = "LevelSelect";
// The battle.
inline constexpr std::string_view SCENE_GAME = "Game";

} // namespace tap
