#pragma once
#include <filesystem>

namespace demo {

// A private folder for the audio tools' intermediate files, removed with everything in it
// when this goes out of scope.
class SongScratchFolder {
public:
    // Throws std::runtime_error when the folder cannot be made.
    SongScratchFolder();
    ~SongScratchFolder();
    SongScratchFolder(const SongScratchFolder&) = delete;
    SongScratchFolder& operator=(const SongScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

} // namespace demo
