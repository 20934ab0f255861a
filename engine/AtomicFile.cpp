/*
 * Replaces a file so that a reader opening it finds either the old content or the new, not a
 * half-written mix. The bytes go to a temporary file beside the target, are flushed to disk, and
 * then take the target's name by rename. A failed write or rename removes the temporary file and
 * leaves the target as it was.
 */
#include "engine/AtomicFile.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace eng {
namespace {

namespace fs = std::filesystem;

std::string lastSystemError() { return std::error_code(errno, std::generic_category()).message(); }

// write may take fewer bytes than asked, so each round drops the part already written: 10 bytes
// with 4 accepted leaves 6 for the next call.
bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Makes the rename itself durable; a failure here leaves a correct file, so it is not an error.
void syncFolder(const fs::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

bool replaceFileAtomically(const fs::path& file, std::string_view bytes, std::string& problem,
                           const std::function<bool()>& beforeRename) {
    const fs::path folder = file.parent_path();
    if (!folder.empty()) {
        std::error_code ec;
        fs::create_directories(folder, ec);
        if (ec) {
            problem = fmt::format("cannot create folder {}: {}", folder.string(), ec.message());
            return false;
        }
    }
    fs::path temporary = file;
    temporary += ".tmp";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        problem = fmt::format("cannot create {}: {}", temporary.string(), lastSystemError());
        return false;
    }
    // fsync comes before the rename; otherwise a crash could leave the new name on data that never
    // reached the disk.
    bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    if (!ok) problem = fmt::format("cannot write {}: {}", temporary.string(), lastSystemError());
    // close can report a late write error. It counts only if nothing failed before, so `problem`
    // keeps the first cause.
    if (::close(fd) != 0 && ok) {
        ok = false;
        problem = fmt::format("cannot write {}: {}", temporary.string(), lastSystemError());
    }
    if (ok && beforeRename && !beforeRename()) {
        problem = "stopped before the rename";
        return false;
    }
    if (ok && ::rename(temporary.c_str(), file.c_str()) != 0) {
        ok = false;
        problem = fmt::format("cannot rename {} to {}: {}", temporary.string(), file.string(), lastSystemError());
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    syncFolder(folder);
    return true;
}

} // namespace eng
