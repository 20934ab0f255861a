/*
 * Reads a file into a string byte for byte, checking for a missing path and a folder first so that
 * each gets its own reason.
 */
#include "engine/FileRead.h"

#include <fstream>
#include <iterator>

namespace eng {

std::optional<std::string> readWholeFile(const std::filesystem::path& file, std::string* problem) {
    auto fail = [problem](const char* why) -> std::optional<std::string> {
        if (problem) *problem = why;
        return std::nullopt;
    };
    std::error_code ec;
    // The error_code form returns a status instead of throwing when the path cannot be examined.
    const auto status = std::filesystem::status(file, ec);
    if (!std::filesystem::exists(status)) return fail("does not exist");
    if (std::filesystem::is_directory(status)) return fail("is a folder");
    std::ifstream in(file, std::ios::binary);
    if (!in) return fail("cannot be read");
    std::string bytes(std::istreambuf_iterator<char>(in), {});
    if (in.bad()) return fail("cannot be read");
    return bytes;
}

} // namespace eng
