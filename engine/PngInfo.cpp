/*
 * Finds a PNG's width and height and checks how the file is put together, without decompressing
 * pixels. The signature and header chunk are read as one fixed block and verified, checksum
 * included. The loop then hops from chunk to chunk by their declared lengths, holding each chunk's
 * end against the file size; the checksums of those later chunks are not computed. Each failure
 * logs one line and returns nullopt.
 */
#include "engine/PngInfo.h"

#include "engine/Log.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <string_view>
#include <system_error>

namespace eng {
namespace {

constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint32_t kHeaderLength = 13;
// The format caps every length and dimension at 2^31 - 1.
constexpr std::uint32_t kMaxValue = 0x7FFFFFFF;

std::uint32_t bigEndian(const unsigned char* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | std::uint32_t(p[3]);
}

// CRC-32 one bit at a time. 0u - (crc & 1u) is all ones when the low bit is set and zero
// otherwise, so the polynomial is mixed in without a branch.
std::uint32_t crc32(const unsigned char* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

std::string_view chunkType(const unsigned char* p) { return {reinterpret_cast<const char*>(p), 4}; }

bool readExactly(std::ifstream& in, unsigned char* out, std::size_t size) {
    in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(size));
    return static_cast<std::size_t>(in.gcount()) == size;
}

} // namespace

std::optional<PngInfo> PngInfo::read(const std::filesystem::path& file) {
    const std::string name = file.string();
    std::error_code ec;
    const std::uintmax_t fileSize = std::filesystem::file_size(file, ec);
    std::ifstream in(file, std::ios::binary);
    if (ec || !in) {
        Log::error("Cannot read image {}", name);
        return std::nullopt;
    }
    auto truncated = [&] {
        Log::error("Truncated PNG image: {}", name);
        return std::nullopt;
    };
    auto notPng = [&](std::string_view why) {
        Log::error("Not a PNG image: {} ({})", name, why);
        return std::nullopt;
    };

    // Signature, then the header chunk: length, type, 13 bytes of fields, checksum.
    std::array<unsigned char, 8 + 8 + kHeaderLength + 4> head{};
    const bool whole = readExactly(in, head.data(), head.size());
    // Compares just the bytes that arrived, so a short file of another kind is reported as not
    // PNG, while one that breaks off inside the signature is truncated. An empty file compares
    // nothing and counts as truncated.
    const std::size_t signatureBytes = std::min(static_cast<std::size_t>(in.gcount()), kSignature.size());
    if (!std::equal(head.begin(), head.begin() + signatureBytes, kSignature.begin()))
        return notPng("no PNG signature");
    if (!whole) return truncated();
    const unsigned char* ihdr = head.data() + 8;
    if (bigEndian(ihdr) != kHeaderLength || chunkType(ihdr + 4) != "IHDR") return notPng("no header chunk");
    // The checksum covers the type and the fields, 4 + 13 = 17 bytes, but not the length in front
    // of them.
    if (crc32(ihdr + 4, 4 + kHeaderLength) != bigEndian(ihdr + 8 + kHeaderLength))
        return notPng("damaged header chunk");
    const std::uint32_t width = bigEndian(ihdr + 8), height = bigEndian(ihdr + 12);
    if (width == 0 || height == 0 || width > kMaxValue || height > kMaxValue) return notPng("bad image size");

    // The rest of the chunks, by their lengths alone, up to the closing one.
    std::uintmax_t at = head.size();
    bool sawData = false;
    for (;;) {
        std::array<unsigned char, 8> chunk{};
        if (!readExactly(in, chunk.data(), chunk.size())) return truncated();
        const std::uint32_t length = bigEndian(chunk.data());
        if (length > kMaxValue) return notPng("bad chunk length");
        // Eight bytes of length and type, the data, then four of checksum: a chunk at 33 with 100
        // data bytes ends at 145. The end is checked before seeking, because a seek beyond the end
        // of a file need not fail.
        const std::uintmax_t end = at + chunk.size() + length + 4;
        if (end > fileSize) return truncated();
        const std::string_view type = chunkType(chunk.data() + 4);
        if (type == "IEND") break;
        sawData = sawData || type == "IDAT";
        at = end;
        in.seekg(static_cast<std::streamoff>(at));
    }
    if (!sawData) return notPng("no image data");
    return PngInfo{static_cast<int>(width), static_cast<int>(height)};
}

} // namespace eng
