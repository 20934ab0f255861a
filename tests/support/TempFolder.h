#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace test {

// A fresh folder for the running test, removed when it goes out of scope.
// Lives under $TAPLINE_TEST_TMP when set (CTest sets it), else the system temp folder.
class TempFolder {
public:
    TempFolder() {
        const char* root = std::getenv("TAPLINE_TEST_TMP");
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = info ? std::string(info->test_suite_name()) + "-" + info->name() : "tapline";
        for (char& c : name)
            if (c == '/') c = '_';
        path_ = (root ? std::filesystem::path(root) : std::filesystem::temp_directory_path()) /
                (name + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& rel) const { return path_ / rel; }

    // Writes a file below the folder, creating its parent folders.
    std::filesystem::path write(const std::filesystem::path& rel, const std::string& bytes) const {
        const auto file = path_ / rel;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

private:
    std::filesystem::path path_;
};

} // namespace test
