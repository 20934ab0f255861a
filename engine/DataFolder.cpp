/*
 * Picks the data folder from the option and then the environment, and creates it on request;
 * picking alone touches no files.
 */
#include "engine/DataFolder.h"

#include "engine/Log.h"

#include <cstdlib>
#include <system_error>

namespace eng {
namespace {

constexpr const char* gameFolderName = "tapline";

// Unset and empty variables both come back as an empty string, so callers test once.
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

std::filesystem::path resolveDataFolder(const std::optional<std::string>& dataDirOption) {
    if (dataDirOption && !dataDirOption->empty()) return *dataDirOption;

    // Relative values are ignored, as the XDG base-directory rules ask.
    const std::filesystem::path xdgDataHome = environment("XDG_DATA_HOME");
    // An empty value is not absolute either, so an unset variable falls through to HOME.
    if (xdgDataHome.is_absolute()) return xdgDataHome / gameFolderName;

    const std::string home = environment("HOME");
    if (home.empty()) {
        Log::warning("Neither XDG_DATA_HOME nor HOME is set; keeping data in ./{}", gameFolderName);
        return gameFolderName;
    }
    return std::filesystem::path(home) / ".local" / "share" / gameFolderName;
}

bool ensureFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // The second test covers a path that exists without being a folder, where ec may stay clear.
    if (!ec && std::filesystem::is_directory(folder, ec)) return true;
    Log::error("Cannot create data folder {}: {}", folder.string(),
               ec ? ec.message() : "a file with that name is in the way");
    return false;
}

} // namespace eng
