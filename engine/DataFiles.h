#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Files under the data folder, named relative to it with '/' ("MusicData/Bài hát 1.mp3").
// Every name passes the data-folder name rule first, since some come from replies: a
// refused name is logged and nothing touches the disk. Writes replace a file atomically,
// so a crash mid-write leaves the previous content whole. Failures are logged, never thrown.
class DataFiles {
public:
    // An empty root (no data folder configured) refuses every name.
    explicit DataFiles(std::filesystem::path root);

    const std::filesystem::path& root() const { return root_; }
    // The file's full path, for libraries that open files themselves; none when refused.
    std::optional<std::filesystem::path> pathOf(std::string_view name) const;

    // True for an existing regular file.
    bool exists(std::string_view name) const;
    // The whole file, or none with an info line in the log (missing, a folder, unreadable).
    std::optional<std::string> readText(std::string_view name) const;
    std::optional<std::vector<std::uint8_t>> readBytes(std::string_view name) const;

    // Creates or replaces the file, creating its folders. False (logged) on failure.
    bool writeText(std::string_view name, std::string_view text);
    bool writeBytes(std::string_view name, std::span<const std::uint8_t> bytes);
    // True when no such file is left afterwards, also when there was none.
    bool remove(std::string_view name);

    // Test seam: runs between writing the temporary file and renaming it into place;
    // returning false stops there, as a crash would.
    void setBeforeRenameHook(std::function<bool()> hook) { beforeRename_ = std::move(hook); }

private:
    std::filesystem::path root_;
    std::function<bool()> beforeRename_;
};

} // namespace eng
