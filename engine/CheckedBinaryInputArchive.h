#pragma once
#include <cereal/archives/portable_binary.hpp>
#include <cereal/cereal.hpp>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>
#include <type_traits>

namespace eng {

// Reads what cereal's PortableBinaryOutputArchive wrote, from bytes in memory, and refuses
// every read and every length beyond the bytes left. cereal's own input archive trusts the
// lengths it reads: a corrupt one makes it allocate gigabytes (under ASan: an abort) before
// any exception. Here a bad length throws cereal::Exception before anything is allocated.
// Every element of a sized container takes at least one byte (empty types aside), so no
// honest length is refused.
class CheckedBinaryInputArchive
    : public cereal::InputArchive<CheckedBinaryInputArchive, cereal::AllowEmptyClassElision> {
public:
    // Reads the byte order the writer recorded. `bytes` must outlive the archive.
    explicit CheckedBinaryInputArchive(std::string_view bytes);

    // Copies `size` bytes, swapping each DataSize-byte element when the byte orders differ.
    template <std::size_t DataSize>
    void loadBinary(void* data, std::size_t size) {
        take(data, size);
        if (swapBytes_) swapEach(static_cast<unsigned char*>(data), size, DataSize);
    }

    // Throws unless `count` elements can still follow.
    void checkCount(std::uint64_t count) const;
    // Throws unless every byte has been read.
    void expectEnd() const;

    std::size_t consumed() const { return position_; }
    std::size_t remaining() const { return bytes_.size() - position_; }

private:
    void take(void* data, std::size_t size);
    static void swapEach(unsigned char* data, std::size_t size, std::size_t elementSize);

    std::string_view bytes_;
    std::size_t position_ = 0;
    bool swapBytes_ = false;
};

// The loaders cereal looks up for this archive (found through the archive's namespace).

template <class T>
std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>> CEREAL_LOAD_FUNCTION_NAME(
    CheckedBinaryInputArchive& ar, T& value) {
    static_assert(!std::is_floating_point_v<T> || std::numeric_limits<T>::is_iec559,
                  "portable binary stores IEEE 754 floats only");
    ar.template loadBinary<sizeof(T)>(&value, sizeof(T));
}

// A bool holding any byte but 0 or 1 is undefined behaviour, so such a byte is refused.
void CEREAL_LOAD_FUNCTION_NAME(CheckedBinaryInputArchive& ar, bool& value);

template <class T>
void CEREAL_SERIALIZE_FUNCTION_NAME(CheckedBinaryInputArchive& ar, cereal::NameValuePair<T>& pair) {
    ar(pair.value);
}

template <class T>
void CEREAL_LOAD_FUNCTION_NAME(CheckedBinaryInputArchive& ar, cereal::SizeTag<T>& tag) {
    ar(tag.size);
    ar.checkCount(static_cast<std::uint64_t>(tag.size));
}

template <class T>
void CEREAL_LOAD_FUNCTION_NAME(CheckedBinaryInputArchive& ar, cereal::BinaryData<T>& data) {
    using Element = std::remove_pointer_t<T>;
    static_assert(!std::is_floating_point_v<Element> || std::numeric_limits<Element>::is_iec559,
                  "portable binary stores IEEE 754 floats only");
    ar.template loadBinary<sizeof(Element)>(data.data, static_cast<std::size_t>(data.size));
}

} // namespace eng

// Types with save_minimal / load_minimal (enums among them) look up the matching writer.
namespace cereal::traits::detail {
template <>
struct get_output_from_input<eng::CheckedBinaryInputArchive> {
    using type = cereal::PortableBinaryOutputArchive;
};
} // namespace cereal::traits::detail
