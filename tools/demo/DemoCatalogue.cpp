/*
 * Holds the fixed tables of songs, characters and stages that the generators read, and the file
 * writer they share. The tables refer to each other by id: a song's singers must be listed in
 * demoCharacters(), or makeMap() throws, and its stage must be one that the stage art knows. Each
 * table is built on the first call and lives until the program ends, so references into it stay
 * valid.
 */
#include "tools/demo/DemoCatalogue.h"

#include "engine/AtomicFile.h"

#include <stdexcept>

namespace demo {

const std::vector<DemoSong>& demoSongs() {
    static const std::vector<DemoSong> songs = [] {
        // Fills in what differs between songs; the player and the girlfriend are the same in all
        // of them.
        auto song = [](std::string id, std::string name, std::string singer, int week, int bpm, double seconds,
                       std::string opponent, std::string stage, std::uint32_t seed) {
            DemoSong s;
            s.id = std::move(id);
            s.songName = std::move(name);
            s.singer = std::move(singer);
            s.week = week;
            s.bpm = bpm;
            s.seconds = seconds;
            s.player = "kit";
            s.girlfriend = "juno";
            s.opponent = std::move(opponent);
            s.stage = std::move(stage);
            s.seed = seed;
            return s;
        };
        std::vector<DemoSong> list;
        list.push_back(song("tutorial", "First Light", "Bram", 0, 100, 69.5, "bram", "park", 11));
        list.push_back(song("neon_alley", "Neon Alley", "Velvet", 1, 120, 74.5, "velvet", "park", 23));
        list.push_back(song("paper_moon", "Paper Moon", "Velvet", 1, 136, 80, "velvet", "park", 37));
        list.push_back(song("static_heart", "Static Heart", "Velvet & Kit", 1, 156, 94.5, "velvet", "park", 41));
        list.push_back(song("rooftop_run", "Rooftop Run", "Rook", 2, 148, 86.5, "rook", "rooftop", 53));
        list.push_back(song("last_signal", "Last Signal", "Rook", 2, 172, 97.2, "rook", "rooftop", 67));
        // The week number alone decides where a song goes: week 2 becomes the pack "week2",
        // outside the game, and the rest keep the defaults of inBuild true and an empty weekId.
        // Normal speed stays at 1, between 0.9 for easy and 1.15 for hard.
        for (DemoSong& s : list) {
            if (s.week == 2) {
                s.inBuild = false;
                s.weekId = "week2";
            }
            s.speedEasy = 0.9f;
            s.speedHard = 1.15f;
        }
        return list;
    }();
    return songs;
}

const std::vector<DemoCharacter>& demoCharacters() {
    static const std::vector<DemoCharacter> characters = {
        {"kit", true, 0x2f7de1, 0xffd23f, 0xf2c29b},
        {"juno", false, 0xe2487a, 0x2b2d42, 0xe8b48f},
        {"bram", false, 0x4caf50, 0xf5f5f5, 0xc68b59},
        {"velvet", false, 0x8e44ad, 0x00e5ff, 0xf0d0c0},
        {"rook", false, 0x37474f, 0xff7043, 0x9c6b4e},
    };
    return characters;
}

const std::vector<std::string>& demoStages() {
    static const std::vector<std::string> stages = {"park", "rooftop"};
    return stages;
}

// The part before "#" is the character's atlas and the part after it the frame. The id is not
// checked here.
std::string characterIcon(const std::string& characterId) { return "chars/" + characterId + "#icon"; }
std::string characterIconDie(const std::string& characterId) { return "chars/" + characterId + "#iconDie"; }

// The replacement reports failure by its return value and a reason; this turns both into an
// exception that names the file, so callers need no check of their own.
void writeFile(const std::filesystem::path& file, const std::string& bytes) {
    std::string problem;
    if (!eng::replaceFileAtomically(file, bytes, problem))
        throw std::runtime_error("cannot write " + file.string() + ": " + problem);
}

} // namespace demo
