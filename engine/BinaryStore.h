#pragma once
#include "engine/CheckedBinaryInputArchive.h"

#include <cereal/archives/portable_binary.hpp>

#include <concepts>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

namespace eng {

// A type the store can keep: it names itself and the version of its layout, is default
// constructible and has a cereal serialize (or save/load) function; include the
// cereal/types headers its fields need:
//   struct Progress {
//       static constexpr std::string_view storeTag = "Progress";
//       static constexpr std::uint32_t storeVersion = 1;
//       int level = 0;
//       std::vector<std::string> songs;
//       template <class Archive> void serialize(Archive& ar) { ar(level, songs); }
//   };
// Change storeVersion whenever the layout changes: records of another version read as nothing.
template <class T>
concept Storable = std::default_initializable<T> && requires {
    { T::storeTag } -> std::convertible_to<std::string_view>;
    { T::storeVersion } -> std::convertible_to<std::uint32_t>;
};

// Values kept one per file as "<key>.dat" in the data folder (keys follow the data-folder
// name rule; "saves/slot1" is fine). A record holds the type's tag and version, the value's
// bytes and a checksum, and is written atomically (a crash leaves the old record or the new
// one). A load gives nothing, with a line in the log, for a missing, truncated, corrupt,
// foreign or wrongly-typed file. Nothing here throws.
class BinaryStore {
public:
    // An empty folder stores nothing: saves fail and loads find nothing.
    explicit BinaryStore(std::filesystem::path dataDir);

    const std::filesystem::path& dataDir() const { return dataDir_; }

    // Creates or replaces the record; false (logged) when it could not be written.
    template <Storable T>
    bool save(std::string_view key, const T& value) const {
        std::string bytes;
        try {
            std::ostringstream out(std::ios::binary);
            {
                cereal::PortableBinaryOutputArchive archive(out);
                archive(value);
            }
            bytes = std::move(out).str();
        } catch (const std::exception& e) {
            reportUnwritable(key, e.what());
            return false;
        } catch (...) {
            reportUnwritable(key, "unknown error");
            return false;
        }
        return writeRecord(key, T::storeTag, T::storeVersion, bytes);
    }

    template <Storable T>
    std::optional<T> load(std::string_view key) const {
        const std::optional<std::string> bytes = readRecord(key, T::storeTag, T::storeVersion);
        if (!bytes) return std::nullopt;
        try {
            CheckedBinaryInputArchive archive(*bytes);
            T value{};
            archive(value);
            archive.expectEnd();
            return value;
        } catch (const std::exception& e) {
            reportUnreadable(key, e.what());
        } catch (...) {
            reportUnreadable(key, "unknown error");
        }
        return std::nullopt;
    }

private:
    bool writeRecord(std::string_view key, std::string_view tag, std::uint32_t version,
                     std::string_view valueBytes) const;
    // The value's bytes when the record is sound and holds `tag` at `version`.
    std::optional<std::string> readRecord(std::string_view key, std::string_view tag, std::uint32_t version) const;
    std::optional<std::filesystem::path> recordFile(std::string_view key) const;
    void reportUnwritable(std::string_view key, std::string_view problem) const;
    void reportUnreadable(std::string_view key, std::string_view problem) const;

    std::filesystem::path dataDir_;
};

} // namespace eng
