#pragma once
#include <filesystem>
#include <optional>

namespace eng {

// What the header of a PNG file tells without decoding it.
struct PngInfo {
    int width = 0;
    int height = 0;

    // Checks the signature and the header chunk, then walks the chunk list to its end,
    // so that a cut-off download is caught here and not when the pixels are drawn.
    // A missing, truncated or non-PNG file is logged and gives nothing.
    static std::optional<PngInfo> read(const std::filesystem::path& file);
};

} // namespace eng
