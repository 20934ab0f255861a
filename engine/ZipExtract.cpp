/*
 * Unpacks an archive in two passes. listEntries first checks every entry's name, type and claimed
 * size without touching the disk; extractEntries then creates the folders and copies the files,
 * counting the bytes that really come out. The first failure ends the work, with its reason in
 * `problem`, and extractZip removes the folder it had created.
 */
#include "engine/ZipExtract.h"

#include "engine/Paths.h"
#include "engine/TextFormat.h"

#include <fmt/format.h>
#include <sys/stat.h>
#include <zip.h>

#include <array>
#include <fstream>
#include <memory>
#include <optional>
#include <system_error>
#include <vector>

namespace eng {
namespace fs = std::filesystem;
namespace {

// zip_discard closes the archive without writing anything back, which suits one opened only for
// reading.
struct Discard {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct Close {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using Archive = std::unique_ptr<zip_t, Discard>;
using ArchiveFile = std::unique_ptr<zip_file_t, Close>;

// An entry that passed listEntries, so extraction can join `relative` to the target folder without
// testing it again.
struct Entry {
    zip_uint64_t index;
    std::string relative;  // without a folder's trailing '/'
    bool folder;
    // Empty when the archive states no size; then only the limit on the total bounds the entry.
    std::optional<zip_uint64_t> declaredSize;
};

// Names come from the archive, so control bytes are escaped before they reach a message.
std::string shownName(std::string_view name) { return fmt::format("\"{}\"", text::escapeControlBytes(name)); }

Archive openArchive(const fs::path& zipFile, std::string& problem) {
    int code = 0;
    // ZIP_CHECKCONS makes libzip test the archive's structure more strictly and refuse an
    // inconsistent one here.
    zip_t* archive = zip_open(zipFile.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!archive) {
        // zip_open leaves only a code on failure. The text made from it belongs to `error`, so it
        // is formatted into `problem` before zip_error_fini.
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        problem = fmt::format("cannot open {}: {}", zipFile.string(), zip_error_strerror(&error));
        zip_error_fini(&error);
    }
    return Archive(archive);
}

// Entries name paths below the target folder and nothing else.
bool isSafeName(std::string_view relative) {
    // The colon is tested on top of what paths::isDataName requires, as it could introduce a drive
    // such as "C:".
    return relative.find(':') == std::string_view::npos && paths::isDataName(relative);
}

// Folders and regular files pass; symlinks, devices and pipes do not. Archives from other
// systems carry no file type.
bool isPlainType(zip_t* archive, zip_uint64_t index, bool folder) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0) return false;
    if (system != ZIP_OPSYS_UNIX) return true;
    // Unix archives keep the file mode in the upper 16 bits. Attributes 0xA1FF0000 give mode
    // 0xA1FF and type 0xA000, a symlink, which is refused; mode 0x81A4 gives 0x8000, a regular
    // file.
    const mode_t type = static_cast<mode_t>(attributes >> 16) & S_IFMT;
    // Type 0 means that no type was recorded. Otherwise it must agree with the name: "a/" marked
    // as a regular file is refused.
    return type == 0 || type == (folder ? S_IFDIR : S_IFREG);
}

std::optional<std::vector<Entry>> listEntries(zip_t* archive, const ZipLimits& limits, std::string& problem) {
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    if (count < 0 || static_cast<zip_uint64_t>(count) > limits.maxEntries) {
        problem = fmt::format("{} entries, more than the {} allowed", count, limits.maxEntries);
        return std::nullopt;
    }
    std::vector<Entry> entries;
    zip_uint64_t declaredTotal = 0;
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
        const char* name = zip_get_name(archive, i, 0);
        if (!name) {
            problem = fmt::format("entry {} has no readable name: {}", i, zip_strerror(archive));
            return std::nullopt;
        }
        std::string relative = name;
        // Zip marks a folder by a trailing slash: "a/b/" becomes the folder "a/b". A bare "/"
        // becomes empty and is left to the name test.
        const bool folder = !relative.empty() && relative.back() == '/';
        if (folder) relative.pop_back();
        if (!isSafeName(relative)) {
            problem = fmt::format("entry {} would be written outside the pack", shownName(name));
            return std::nullopt;
        }
        if (!isPlainType(archive, i, folder)) {
            problem = fmt::format("entry {} is a link or special file", shownName(name));
            return std::nullopt;
        }
        zip_stat_t stat;
        std::optional<zip_uint64_t> size;
        // The size field holds a value only when its bit in `valid` is set.
        if (zip_stat_index(archive, i, 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE)) size = stat.size;
        // An unknown size adds 0. This sum only refuses early by what the archive claims;
        // writeEntry counts the real bytes.
        declaredTotal += size.value_or(0);
        if (declaredTotal > limits.maxBytes) {
            problem = fmt::format("unpacks to more than {} bytes", limits.maxBytes);
            return std::nullopt;
        }
        entries.push_back({i, std::move(relative), folder, size});
    }
    return entries;
}

// Copies one entry into `target`, counting every byte against the limits.
bool writeEntry(zip_t* archive, const Entry& entry, const fs::path& target, zip_uint64_t& written,
                const ZipLimits& limits, std::string& problem) {
    std::error_code ec;
    // The target folder started out empty, so whatever is here came from an earlier entry.
    // symlink_status does not follow links, so even a dangling one counts as present.
    if (fs::symlink_status(target, ec).type() != fs::file_type::not_found) {
        problem = fmt::format("entry {} appears twice", shownName(entry.relative));
        return false;
    }
    ArchiveFile in(zip_fopen_index(archive, entry.index, 0));
    if (!in) {
        problem = fmt::format("cannot read entry {}: {}", shownName(entry.relative), zip_strerror(archive));
        return false;
    }
    std::ofstream out(target, std::ios::binary);
    if (!out) {
        problem = fmt::format("cannot create {}", target.string());
        return false;
    }
    // Copying in pieces keeps memory use the same however large the entry is.
    std::array<char, 64 * 1024> buffer;
    zip_uint64_t entryBytes = 0;
    while (true) {
        const zip_int64_t n = zip_fread(in.get(), buffer.data(), buffer.size());
        if (n < 0) {
            problem = fmt::format("entry {} is damaged: {}", shownName(entry.relative), zip_file_strerror(in.get()));
            return false;
        }
        if (n == 0) break;
        // Both counts are raised and tested before the write, so the piece that crosses a limit
        // never reaches the file. An entry claiming 100 bytes whose first read yields 65536 is
        // refused with nothing written.
        entryBytes += static_cast<zip_uint64_t>(n);
        written += static_cast<zip_uint64_t>(n);
        if (entry.declaredSize && entryBytes > *entry.declaredSize) {
            problem = fmt::format("entry {} is larger than it claims", shownName(entry.relative));
            return false;
        }
        if (written > limits.maxBytes) {
            problem = fmt::format("unpacks to more than {} bytes", limits.maxBytes);
            return false;
        }
        out.write(buffer.data(), n);
    }
    // Closing flushes what the stream still buffers, so a full disk may show only now. An earlier
    // failed write stays in the stream's state and is caught by the same test.
    out.close();
    if (!out) {
        problem = fmt::format("cannot write {}", target.string());
        return false;
    }
    return true;
}

bool extractEntries(zip_t* archive, const std::vector<Entry>& entries, const fs::path& folder,
                    const ZipLimits& limits, std::string& problem) {
    // Runs on across all entries, because maxBytes bounds their sum and not each file.
    zip_uint64_t written = 0;
    for (const Entry& entry : entries) {
        const fs::path target = folder / entry.relative;
        std::error_code ec;
        // An archive may list "a/b.txt" without "a/", or list "a/" after it. Parents are therefore
        // made for each file, and a folder that exists already is no error.
        fs::create_directories(entry.folder ? target : target.parent_path(), ec);
        if (ec) {
            problem = fmt::format("cannot create the folder for entry {}: {}", shownName(entry.relative), ec.message());
            return false;
        }
        if (!entry.folder && !writeEntry(archive, entry, target, written, limits, problem)) return false;
    }
    return true;
}

} // namespace

bool extractZip(const fs::path& zipFile, const fs::path& folder, std::string& problem, const ZipLimits& limits) {
    std::error_code ec;
    // Must come first: a failed extraction deletes `folder`, which would otherwise take earlier
    // content with it.
    if (fs::symlink_status(folder, ec).type() != fs::file_type::not_found) {
        problem = fmt::format("{} exists already", folder.string());
        return false;
    }
    const Archive archive = openArchive(zipFile, problem);
    if (!archive) return false;
    const std::optional<std::vector<Entry>> entries = listEntries(archive.get(), limits, problem);
    if (!entries) return false;
    fs::create_directories(folder, ec);
    if (ec) {
        problem = fmt::format("cannot create {}: {}", folder.string(), ec.message());
        return false;
    }
    if (extractEntries(archive.get(), *entries, folder, limits, problem)) return true;
    // The result of the removal is not looked at, so `problem` keeps the reason for the failed
    // extraction.
    fs::remove_all(folder, ec);
    return false;
}

} // namespace eng
