#pragma once

#include <memory>
#include <string>

namespace eng {
class Engine;
}
namespace tap {
class Song;
}

namespace app {

// How the "Game" scene is played from this machine.
struct GameSceneOptions {
    // The keyboard plays the four lanes (D F J K and the arrows) and Escape pauses and resumes.
    bool keyboardLanes = true;
};

// The battle scene, built in code: camera, stage container, the battle controller at the world
// origin with the tap line as its child, the four lanes and the note container, the markers, the
// music clock, the saved-progress facade, the ad stand-in, the debug commands and the HUD. The
// level selection (LevelController::ins) says which song it plays.
void buildGameScene(eng::Engine& engine, const GameSceneOptions& options = {});

// Creates the kept level selection with the catalogue, sets its difficulty ("easy", "normal" or
// "hard") and starts the song `id` in free play; the song, or none (logged) when the catalogue
// has no song of that id or the difficulty is unknown.
std::shared_ptr<tap::Song> selectSong(eng::Engine& engine, const std::string& id, const std::string& difficulty);

// Registers "Game", selects the song as selectSong does and loads "Game", after fetching the
// song's pack when it has one; false when the song could not be selected. `packFailed` turns
// true when the pack cannot be fetched.
bool startBattle(eng::Engine& engine, const std::string& id, const std::string& difficulty,
                 const GameSceneOptions& options, std::shared_ptr<bool> packFailed);

} // namespace app
