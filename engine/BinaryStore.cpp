/*
 * Keeps values as checksummed record files, one per key. A save serialises the value in the
 * header's template, then wraps the bytes in a record here and replaces the file atomically. A
 * load checks size, layout, checksum, type tag and version, and returns just the value's bytes for
 * the template to decode. Failures come back as false or an empty optional, and the data folder is
 * the only state.
 */
#include "engine/BinaryStore.h"

#include "engine/AtomicFile.h"
#include "engine/FileRead.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/TextFormat.h"

#include <cereal/types/string.hpp>

#include <system_error>

namespace eng {
namespace fs = std::filesystem;
namespace {

// "TPLS": marks our records, so a foreign file is named as such and not as corrupt.
constexpr std::uint32_t kMagic = 0x534C5054;
// The record layout below; bump when it changes.
constexpr std::uint32_t kRecordFormat = 1;
// Stored objects are small; anything bigger is not one of ours.
constexpr std::uintmax_t kMaxRecordBytes = 64u << 20;

// FNV-1a: catches bytes damaged on disk; not meant to resist tampering.
std::uint64_t checksum(std::string_view bytes) {
    std::uint64_t hash = 0xCBF29CE484222325u;
    // The unsigned char keeps bytes above 127 from sign-extending into the high bits of the hash.
    // The multiplication wraps modulo 2^64, as unsigned arithmetic defines.
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 0x100000001B3u;
    }
    return hash;
}

struct Record {
    std::uint32_t magic = 0;
    std::uint32_t format = 0;
    std::string tag;
    std::uint32_t version = 0;
    // The type's own serialised bytes, kept as one opaque string so that a record can be checked
    // without knowing the type.
    std::string value;
};

// magic, format, tag, version, value bytes, then the checksum of everything before it.
std::string encode(const Record& record) {
    std::ostringstream out(std::ios::binary);
    cereal::PortableBinaryOutputArchive archive(out);
    archive(record.magic, record.format, record.tag, record.version, record.value);
    // Taken before the sum itself is appended, so it covers what the stream holds so far,
    // including the byte-order mark that cereal's portable archive writes first.
    const std::uint64_t sum = checksum(out.view());
    archive(sum);
    return std::move(out).str();
}

// Throws cereal::Exception on a truncated or overlong record or a bad checksum.
Record decode(std::string_view bytes) {
    CheckedBinaryInputArchive archive(bytes);
    Record record;
    archive(record.magic);
    // What follows a foreign magic or another format has an unknown layout, so decode stops with
    // the remaining fields at their defaults. It neither throws nor verifies the checksum then, so
    // the caller must test magic and format before using the rest.
    if (record.magic != kMagic) return record;
    archive(record.format);
    if (record.format != kRecordFormat) return record;
    archive(record.tag, record.version, record.value);
    // Noted before the sum is read; afterwards it would include the sum's own eight bytes and
    // never match.
    const std::size_t covered = archive.consumed();
    std::uint64_t sum = 0;
    archive(sum);
    archive.expectEnd();
    if (sum != checksum(bytes.substr(0, covered))) throw cereal::Exception("checksum mismatch");
    return record;
}

// Refuses an oversized file before reading any of it.
std::optional<std::string> readRecordFile(const fs::path& file, std::string& problem) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec) {
        problem = ec.message();
        return std::nullopt;
    }
    // The limit is 64 * 1048576 = 67108864 bytes; a file of exactly that size still passes.
    if (size > kMaxRecordBytes) {
        problem = fmt::format("{} bytes is too large for a record", size);
        return std::nullopt;
    }
    return readWholeFile(file, &problem);
}

// The record's file name as log lines show it.
std::string shown(std::string_view key) { return text::escapeControlBytes(key) + ".dat"; }

} // namespace

BinaryStore::BinaryStore(fs::path dataDir) : dataDir_(std::move(dataDir)) {}

std::optional<fs::path> BinaryStore::recordFile(std::string_view key) const {
    if (!paths::checkDataName(key)) return std::nullopt;
    // Without this check an empty folder would yield a path relative to the working directory.
    if (dataDir_.empty()) {
        Log::error("No data folder to keep {} in", shown(key));
        return std::nullopt;
    }
    return dataDir_ / (std::string(key) + ".dat");
}

bool BinaryStore::writeRecord(std::string_view key, std::string_view tag, std::uint32_t version,
                              std::string_view valueBytes) const {
    const std::optional<fs::path> file = recordFile(key);
    if (!file) return false;
    const std::string bytes = encode({kMagic, kRecordFormat, std::string(tag), version, std::string(valueBytes)});
    std::string problem;
    if (!replaceFileAtomically(*file, bytes, problem)) {
        Log::error("Cannot save {}: {}", shown(key), problem);
        return false;
    }
    return true;
}

std::optional<std::string> BinaryStore::readRecord(std::string_view key, std::string_view tag,
                                                   std::uint32_t version) const {
    const std::optional<fs::path> file = recordFile(key);
    if (!file) return std::nullopt;
    std::error_code ec;
    // A missing file is normal before the first save, so it is logged as information and not as an
    // error. The error code keeps the check from throwing.
    if (!fs::exists(*file, ec)) {
        Log::info("No stored {}", shown(key));
        return std::nullopt;
    }
    std::string problem;
    const std::optional<std::string> bytes = readRecordFile(*file, problem);
    if (!bytes) {
        Log::error("Cannot read {}: {}", shown(key), problem);
        return std::nullopt;
    }
    Record record;
    try {
        record = decode(*bytes);
    } catch (const std::exception& e) {
        Log::error("Stored {} is damaged: {}", shown(key), e.what());
        return std::nullopt;
    }
    // Magic and format come first, because the other fields mean nothing when either is wrong.
    if (record.magic != kMagic) {
        Log::error("Stored {} is not a saved object", shown(key));
        return std::nullopt;
    }
    if (record.format != kRecordFormat) {
        Log::error("Stored {} has record format {}, expected {}", shown(key), record.format, kRecordFormat);
        return std::nullopt;
    }
    // Compared before the version, since version numbers count separately for each type: version 1
    // of one type says nothing about version 1 of another. The stored tag comes from the file and
    // may hold any bytes, so it is escaped for the log.
    if (record.tag != tag) {
        Log::error("Stored {} holds a {}, not a {}", shown(key), text::escapeControlBytes(record.tag), tag);
        return std::nullopt;
    }
    // The match is exact: older and newer records are both turned away, and nothing is converted.
    if (record.version != version) {
        Log::error("Stored {} holds {} version {}, expected version {}", shown(key), tag, record.version, version);
        return std::nullopt;
    }
    // The value is a member of a local, which a plain return would copy; the move hands its buffer
    // on.
    return std::move(record.value);
}

// Called when serialising the value throws, before any file is touched.
void BinaryStore::reportUnwritable(std::string_view key, std::string_view problem) const {
    Log::error("Cannot save {}: {}", shown(key), problem);
}

// Reached when the record passed its checks but the value's bytes did not decode as the type, for
// instance after a layout change that kept the old storeVersion.
void BinaryStore::reportUnreadable(std::string_view key, std::string_view problem) const {
    Log::error("Stored {} does not read as its type: {}", shown(key), problem);
}

} // namespace eng
