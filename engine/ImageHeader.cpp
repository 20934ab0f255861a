#include "engine/ImageHeader.h"

#include <cstddef>
#include <cstdint>

namespace eng {
namespace {

constexpr std::string_view kPngSignature{"\x89PNG\r\n\x1a\n", 8};

std::uint32_t byteAt(std::string_view b, std::size_t i) { return static_cast<unsigned char>(b[i]); }

std::uint32_t bigEndian32(std::string_view b, std::size_t at) {
    return byteAt(b, at) << 24 | byteAt(b, at + 1) << 16 | byteAt(b, at + 2) << 8 | byteAt(b, at + 3);
}

std::uint32_t bigEndian16(std::string_view b, std::size_t at) { return byteAt(b, at) << 8 | byteAt(b, at + 1); }

std::optional<ImageHeader> withSize(ImageHeader::Format format, std::uint32_t width, std::uint32_t height) {
    // PNG caps sizes at 2^31 - 1; anything above is a damaged header.
    constexpr std::uint32_t kLargest = 0x7FFFFFFF;
    if (width == 0 || height == 0 || width > kLargest || height > kLargest) return std::nullopt;
    return ImageHeader{format, static_cast<int>(width), static_cast<int>(height)};
}

// Signature, then the header chunk: length, "IHDR", width, height.
std::optional<ImageHeader> readPng(std::string_view b) {
    if (b.size() < 24 || b.substr(12, 4) != "IHDR") return std::nullopt;
    return withSize(ImageHeader::Format::Png, bigEndian32(b, 16), bigEndian32(b, 20));
}

// Walks the marker segments up to the first frame header, which holds the size.
std::optional<ImageHeader> readJpeg(std::string_view b) {
    std::size_t at = 2;
    while (at + 4 <= b.size()) {
        if (byteAt(b, at) != 0xFF) return std::nullopt;
        const std::uint32_t marker = byteAt(b, at + 1);
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        // Markers without a length.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
            at += 2;
            continue;
        }
        // The image data or its end came before any frame header.
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt;
        const std::uint32_t length = bigEndian16(b, at + 2);
        if (length < 2) return std::nullopt;
        // C4 (Huffman tables), C8 (reserved) and CC (arithmetic coding) share the range.
        const bool frameHeader = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frameHeader) {
            if (length < 7 || at + 9 > b.size()) return std::nullopt;
            return withSize(ImageHeader::Format::Jpeg, bigEndian16(b, at + 7), bigEndian16(b, at + 5));
        }
        at += 2 + length;
    }
    return std::nullopt;
}

} // namespace

std::optional<ImageHeader> ImageHeader::read(std::string_view bytes) {
    if (bytes.starts_with(kPngSignature)) return readPng(bytes);
    if (bytes.starts_with("\xFF\xD8")) return readJpeg(bytes);
    return std::nullopt;
}

} // namespace eng
