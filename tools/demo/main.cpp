// Generates the demo content the game ships: the song catalogue, every song's charts and
// music, the characters, stages, note skin and rating popup art, the maps, the week packs
// and a manifest of the music lengths for the tests.
// Usage: make_demo ASSETS_DIR PACKS_DIR
#include "tools/demo/DemoCatalogue.h"

#include "engine/Json.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <zip.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;

namespace {

// Several build folders may generate into the same content folder at once.
class FolderLock {
public:
    // Waits until the current holder lets go. O_CLOEXEC keeps the descriptor out of programs
    // started meanwhile, which could otherwise hold the lock after this process is done.
    explicit FolderLock(const fs::path& file) : fd_(::open(file.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0644)) {
        if (fd_ < 0 || ::flock(fd_, LOCK_EX) != 0) throw std::runtime_error("cannot lock " + file.string());
    }
    // Closing the descriptor releases the lock; the file itself stays on disk for the next run.
    ~FolderLock() { ::close(fd_); }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int fd_;
};

// Builds one song's row for the catalogue. Two values are derived: only the song with id
// "tutorial" starts with unlock true, and costAds is 0 for week 1 but 1 from week 2 on.
eng::Json catalogueEntry(const demo::DemoSong& song) {
    return eng::Json{{"songName", song.songName},
                     {"singer", song.singer},
                     {"id", song.id},
                     {"fileId", ""},
                     {"speedMultipleEasy", song.speedEasy},
                     {"speedMultiple", song.speed},
                     {"speedMultipleHard", song.speedHard},
                     {"hasVocal", true},
                     {"week", song.week},
                     {"weekId", song.weekId},
                     {"myCharacterIcon", demo::characterIcon(song.player)},
                     {"opCharacterIcon", demo::characterIcon(song.opponent)},
                     {"isSelectBackground", true},
                     {"isIncludeInBuild", song.inBuild},
                     {"unlock", song.id == "tutorial"},
                     {"IsOnline", false},
                     {"hasSongData", true},
                     {"costAds", song.week >= 2 ? 1 : 0}};
}

// Zips every file below `folder` into `zipFile`, named by their paths relative to `folder`.
void zipFolder(const fs::path& folder, const fs::path& zipFile) {
    // The archive grows under a temporary name, so a failed run never leaves a half-written file
    // under the final one. A leftover partial has to go first, because ZIP_EXCL refuses an
    // existing file.
    const fs::path partial = zipFile.string() + ".partial";
    fs::remove(partial);
    int error = 0;
    zip_t* archive = zip_open(partial.c_str(), ZIP_CREATE | ZIP_EXCL, &error);
    if (!archive) throw std::runtime_error("cannot create " + partial.string());
    std::map<std::string, fs::path> files;  // sorted, so the archive is the same every time
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) files[fs::relative(entry.path(), folder).generic_string()] = entry.path();
    for (const auto& [name, path] : files) {
        zip_source_t* source = zip_source_file(archive, path.c_str(), 0, -1);
        if (!source || zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
            // The archive owns a source only once it has been added, so a rejected one is freed
            // here.
            if (source) zip_source_free(source);
            zip_discard(archive);
            throw std::runtime_error("cannot add " + name + " to " + zipFile.string());
        }
    }
    // libzip reads the source files during this call, so everything below the folder must still
    // exist. A failed close leaves the archive open, hence the discard.
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        throw std::runtime_error("cannot write " + zipFile.string());
    }
    // Both paths share a directory, so the rename replaces an older pack in one step.
    fs::rename(partial, zipFile);
}

void generate(const fs::path& assets, const fs::path& packs) {
    fs::create_directories(assets);
    fs::create_directories(packs);
    // The lock file lives inside the assets folder, which must therefore exist by now. The named
    // object holds the lock until the function returns or throws.
    const FolderLock lock(assets / ".demo.lock");

    demo::makeArt(assets);

    eng::Json catalogue{{"listSong", eng::Json::array()}, {"eventData", eng::Json::object()}};
    eng::Json manifest{{"songs", eng::Json::array()}};
    const fs::path staging = packs / ".staging";
    // Clears what an interrupted run left behind, which would otherwise end up in the new packs.
    fs::remove_all(staging);
    for (const demo::DemoSong& song : demo::demoSongs()) {
        // Built-in songs go straight to the assets. The others are staged by weekId, so songs
        // sharing the id "w2" share one folder and end up together in w2.zip.
        const fs::path root = song.inBuild ? assets : staging / song.weekId;
        const demo::SongOutput output = demo::makeSong(song, root);
        demo::makeMap(song, output, root);
        // Packed songs are listed here too, told apart by isIncludeInBuild.
        catalogue["listSong"].push_back(catalogueEntry(song));
        manifest["songs"].push_back({{"id", song.id},
                                     {"bpm", song.bpm},
                                     {"weekId", song.weekId},
                                     {"isIncludeInBuild", song.inBuild},
                                     {"instSeconds", output.instSeconds},
                                     {"voicesSeconds", output.voicesSeconds}});
    }
    demo::writeFile(assets / "data" / "SongData.json", catalogue.dump(2) + "\n");
    demo::writeFile(assets / "data" / "DemoManifest.json", manifest.dump(2) + "\n");
    // Staging may not exist, for instance when every song is built in, and iterating a missing
    // directory would throw.
    if (fs::exists(staging))
        for (const auto& week : fs::directory_iterator(staging))
            if (week.is_directory()) zipFolder(week.path(), packs / (week.path().filename().string() + ".zip"));
    fs::remove_all(staging);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_demo ASSETS_DIR PACKS_DIR\n");
        return 2;
    }
    // Catching here also unwinds the stack, so the folder lock is released before the error is
    // reported. Exit code 1 means generation failed, 2 means wrong usage.
    try {
        generate(argv[1], argv[2]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_demo: %s\n", e.what());
        return 1;
    }
    return 0;
}
