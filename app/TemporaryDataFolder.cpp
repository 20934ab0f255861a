/*
 * Makes a folder under the system's temporary directory, named from a random number and the
 * process id, and deletes it with its contents on destruction.
 */
#include "app/TemporaryDataFolder.h"

#include <unistd.h>

#include <random>
#include <system_error>

namespace app {

TemporaryDataFolder::TemporaryDataFolder()
    : path_(std::filesystem::temp_directory_path() /
            ("tapline-run-" + std::to_string(std::random_device{}()) + "-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path_);
}

TemporaryDataFolder::~TemporaryDataFolder() {
    // With an error code a failed removal is ignored instead of throwing from the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

} // namespace app
