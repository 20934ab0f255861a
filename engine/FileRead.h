#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace eng {

// The whole of a regular file, or nothing with the reason in `problem` ("does not
// exist", "is a folder", "cannot be read"), for callers to log in their own words.
std::optional<std::string> readWholeFile(const std::filesystem::path& file, std::string* problem = nullptr);

} // namespace eng
