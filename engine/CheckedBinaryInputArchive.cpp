/*
 * Walks a byte view from front to back, with the reads going through take, which checks the bytes
 * left before it copies and advances. The constructor consumes the leading byte order flag, which
 * settles whether later elements are reversed. A caller that wants no trailing data calls
 * expectEnd last.
 */
#include "engine/CheckedBinaryInputArchive.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>

namespace eng {
namespace {

bool hostIsLittleEndian() {
    // The 1 sits in the first byte only when the low byte is stored first.
    const std::uint16_t probe = 1;
    unsigned char first = 0;
    std::memcpy(&first, &probe, 1);
    return first == 1;
}

} // namespace

CheckedBinaryInputArchive::CheckedBinaryInputArchive(std::string_view bytes)
    : InputArchive(this), bytes_(bytes) {
    // Read while swapBytes_ is still false, which is fine because a single byte has no order.
    std::uint8_t writerLittleEndian = 0;
    (*this)(writerLittleEndian);
    swapBytes_ = (writerLittleEndian != 0) != hostIsLittleEndian();
}

void CheckedBinaryInputArchive::take(void* data, std::size_t size) {
    // Comparing with the bytes left, not adding size to the position, cannot overflow on a huge
    // size.
    if (size > remaining())
        throw cereal::Exception(fmt::format("needs {} more bytes, only {} left", size, remaining()));
    if (size > 0) std::memcpy(data, bytes_.data() + position_, size);
    position_ += size;
}

void CheckedBinaryInputArchive::checkCount(std::uint64_t count) const {
    if (count > remaining())
        throw cereal::Exception(fmt::format("length {} is beyond the {} bytes left", count, remaining()));
}

void CheckedBinaryInputArchive::expectEnd() const {
    if (remaining() != 0) throw cereal::Exception(fmt::format("{} bytes left over", remaining()));
}

void CEREAL_LOAD_FUNCTION_NAME(CheckedBinaryInputArchive& ar, bool& value) {
    static_assert(sizeof(bool) == 1, "cereal writes a bool as one byte");
    // Checked as an integer first, so a bad byte never reaches the bool.
    std::uint8_t byte = 0;
    ar(byte);
    if (byte > 1) throw cereal::Exception(fmt::format("byte {} is not a bool", byte));
    value = byte == 1;
}

void CheckedBinaryInputArchive::swapEach(unsigned char* data, std::size_t size, std::size_t elementSize) {
    if (elementSize < 2) return;
    // For elementSize 4 and size 8, bytes 0..3 and 4..7 are each reversed in place.
    for (std::size_t i = 0; i + elementSize <= size; i += elementSize) std::reverse(data + i, data + i + elementSize);
}

} // namespace eng
