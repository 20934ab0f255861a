#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

namespace eng {

// Bounds on what one archive may unpack to, against archives that claim little and
// unpack to the whole disk.
struct ZipLimits {
    std::uint64_t maxEntries = 20000;
    std::uint64_t maxBytes = std::uint64_t{2} << 30;  // all entries together, unpacked
};

// Unpacks the zip archive `zipFile` into `folder`, which must not exist yet and is created.
// All or nothing: the archive is refused, `folder` removed and the reason put in `problem`
// when any entry has an absolute path, a backslash, a drive letter or colon, an empty, "."
// or ".." component, is a symlink or other special file, appears twice, is larger than it
// claims or damaged, or when the limits are exceeded. Only regular files and folders are
// written, and only below `folder`.
bool extractZip(const std::filesystem::path& zipFile, const std::filesystem::path& folder, std::string& problem,
                const ZipLimits& limits = {});

} // namespace eng
