/*
 * Maps names to paths below one root and carries out the file work on them. Each operation asks
 * pathOf first and stops there when it returns none, so the checks sit in one place. The byte
 * calls go through the text calls and inherit their logging. Filesystem errors are taken as error
 * codes and come back as false or none.
 */
#include "engine/DataFiles.h"

#include "engine/AtomicFile.h"
#include "engine/FileRead.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/TextFormat.h"

#include <system_error>

namespace eng {
namespace {

namespace fs = std::filesystem;

std::string shown(std::string_view name) { return text::escapeControlBytes(name); }

// The file's bytes, or none with the reason logged.
std::optional<std::string> readFile(const fs::path& file, std::string_view name) {
    std::string problem;
    if (std::optional<std::string> bytes = readWholeFile(file, &problem)) return bytes;
    Log::info("Cannot read data file {}: it {}", shown(name), problem);
    return std::nullopt;
}

} // namespace

DataFiles::DataFiles(std::filesystem::path root) : root_(std::move(root)) {}

std::optional<std::filesystem::path> DataFiles::pathOf(std::string_view name) const {
    // Tested before joining: an empty root joined with a name gives just the name, which would
    // resolve against the working directory.
    if (root_.empty()) {
        Log::warning("No data folder is set; refused data file {}", shown(name));
        return std::nullopt;
    }
    if (!paths::checkDataName(name)) return std::nullopt;
    return root_ / fs::path(name);
}

bool DataFiles::exists(std::string_view name) const {
    auto file = pathOf(name);
    std::error_code ec;
    return file && fs::is_regular_file(*file, ec);
}

std::optional<std::string> DataFiles::readText(std::string_view name) const {
    auto file = pathOf(name);
    if (!file) return std::nullopt;
    return readFile(*file, name);
}

std::optional<std::vector<std::uint8_t>> DataFiles::readBytes(std::string_view name) const {
    auto text = readText(name);
    if (!text) return std::nullopt;
    // A negative char converts modulo 256, so -1 becomes 255 and the bits survive.
    return std::vector<std::uint8_t>(text->begin(), text->end());
}

bool DataFiles::writeText(std::string_view name, std::string_view text) {
    auto file = pathOf(name);
    if (!file) return false;
    std::string problem;
    if (replaceFileAtomically(*file, text, problem, beforeRename_)) return true;
    Log::error("Cannot write data file {}: {}", shown(name), problem);
    return false;
}

bool DataFiles::writeBytes(std::string_view name, std::span<const std::uint8_t> bytes) {
    // The explicit length keeps zero bytes inside the data from ending it early.
    return writeText(name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool DataFiles::remove(std::string_view name) {
    auto file = pathOf(name);
    if (!file) return false;
    std::error_code ec;
    // fs::remove would also delete an empty folder, so folders are refused first.
    if (fs::is_directory(*file, ec)) {
        Log::warning("Cannot remove data file {}: it is a folder", shown(name));
        return false;
    }
    // A missing file makes this return false without setting ec, so it counts as removed.
    fs::remove(*file, ec);
    if (!ec) return true;
    Log::error("Cannot remove data file {}: {}", shown(name), ec.message());
    return false;
}

} // namespace eng
