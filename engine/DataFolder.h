#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace eng {

// Where the game keeps its stored data: the --data-dir option when given, else
// $XDG_DATA_HOME/tapline when that is an absolute path, else $HOME/.local/share/tapline.
std::filesystem::path resolveDataFolder(const std::optional<std::string>& dataDirOption);

// Creates the folder and its parents when missing. Logs an error and returns false
// when that fails or the path is taken by something that is not a folder.
bool ensureFolder(const std::filesystem::path& folder);

} // namespace eng
