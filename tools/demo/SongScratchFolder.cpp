/*
 * Makes a uniquely named temporary folder and deletes it on destruction.
 */
#include "tools/demo/SongScratchFolder.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

namespace demo {

SongScratchFolder::SongScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "make_demo-XXXXXX").string();
    // mkdtemp writes the real name over the X's in `pattern`.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder from " + pattern);
    path_ = pattern;
}

SongScratchFolder::~SongScratchFolder() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ignored);
}

} // namespace demo
