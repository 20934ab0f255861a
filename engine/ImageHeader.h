#pragma once
#include <optional>
#include <string_view>

namespace eng {

// What the first bytes of a PNG or JPEG image tell without decoding it, so that an
// image too large to hold is refused before any pixel memory is taken.
struct ImageHeader {
    enum class Format { Png, Jpeg };
    Format format = Format::Png;
    int width = 0;
    int height = 0;

    // Nothing for other formats, cut-off headers and images without a size.
    static std::optional<ImageHeader> read(std::string_view bytes);
};

} // namespace eng
