#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The demo content: every song, singer and stage the game ships, invented here.
namespace demo {

struct DemoSong {
    std::string id;
    std::string songName;
    std::string singer;
    int week = 0;
    // The pack that carries the song when it is not inside the game; "" when it is.
    std::string weekId;
    bool inBuild = true;
    int bpm = 120;
    // Length of the music; the charts end at least 1.2 s before it.
    double seconds = 60;
    std::string player, opponent, girlfriend;  // character ids ("kit")
    std::string stage;                          // stage id ("park")
    std::uint32_t seed = 1;                     // melody and pattern choices
    float speedEasy = 1, speed = 1, speedHard = 1;
};

struct DemoCharacter {
    std::string id;
    bool hero = false;
    // Body, trim and skin colours, 0xRRGGBB.
    std::uint32_t body = 0, trim = 0, skin = 0;
};

// File id of every demo song: its id.
const std::vector<DemoSong>& demoSongs();
const std::vector<DemoCharacter>& demoCharacters();
const std::vector<std::string>& demoStages();

// Content path of a character's health-bar icons, as the catalogue and the characters name them.
std::string characterIcon(const std::string& characterId);
std::string characterIconDie(const std::string& characterId);

// What the song generator hands on to the maps and the manifest.
struct SongOutput {
    // Chart texts: 0 easy, 1 normal, 2 hard.
    std::array<std::string, 3> charts;
    double instSeconds = 0;
    double voicesSeconds = 0;
};

// Writes a song's charts ("Level/<id>", "-easy", "-hard"; only for songs inside the game) and
// its music ("MusicData/<id>_Inst.mp3", "MusicData/<id>_Voices.mp3") below `root`: the content
// folder for songs inside the game, the pack's folder for the others.
SongOutput makeSong(const DemoSong& song, const std::filesystem::path& root);

// Writes the characters, stages, note skin and rating popup art below the content folder.
void makeArt(const std::filesystem::path& assets);

// Writes "maps/<id>.tmpl" below `root`. A pack song's map carries its charts and its clips.
void makeMap(const DemoSong& song, const SongOutput& output, const std::filesystem::path& root);

// Writes `bytes` to `file` whole (parent folders created); throws std::runtime_error on failure.
void writeFile(const std::filesystem::path& file, const std::string& bytes);

} // namespace demo
