#pragma once
#include <filesystem>
#include <string>

namespace app {

// A fresh data folder for one headless battle, removed afterwards, so stored choices never leak
// into a run.
class TemporaryDataFolder {
public:
    TemporaryDataFolder();
    ~TemporaryDataFolder();
    TemporaryDataFolder(const TemporaryDataFolder&) = delete;
    TemporaryDataFolder& operator=(const TemporaryDataFolder&) = delete;

    std::string path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

} // namespace app
