#pragma once
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <filesystem>
#include <string>
#include <vector>

namespace test {

struct ZipEntry {
    enum class Kind { File, Folder, Symlink };
    std::string name;
    std::string bytes;
    Kind kind = Kind::File;
};

// Writes the entries as given, names included: libzip stores "../x" without complaint,
// which is what the pack tests need. Files are stored uncompressed, so a test can
// find and damage their bytes.
inline void writeZip(const std::filesystem::path& file, const std::vector<ZipEntry>& entries) {
    std::filesystem::create_directories(file.parent_path());
    int code = 0;
    zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(archive, nullptr) << code;
    for (const ZipEntry& e : entries) {
        zip_int64_t index = -1;
        if (e.kind == ZipEntry::Kind::Folder) {
            index = zip_dir_add(archive, e.name.c_str(), ZIP_FL_ENC_UTF_8);
        } else {
            zip_source_t* source = zip_source_buffer(archive, e.bytes.data(), e.bytes.size(), 0);
            index = zip_file_add(archive, e.name.c_str(), source, ZIP_FL_ENC_UTF_8);
            zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
        }
        ASSERT_GE(index, 0) << e.name << ": " << zip_strerror(archive);
        if (e.kind == ZipEntry::Kind::Symlink)
            zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                             (S_IFLNK | 0777u) << 16);
    }
    ASSERT_EQ(zip_close(archive), 0) << zip_strerror(archive);
}

} // namespace test
