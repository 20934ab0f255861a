#pragma once
#include "tools/demo/ArtAtlas.h"

#include "engine/Json.h"

#include <filesystem>
#include <string>
#include <vector>

namespace demo {

// Stage art is drawn in world units, 100 pixels to a unit.
inline constexpr float kStagePixelsPerUnit = 100;

// Where the singers stand on every demo stage (world units; doubles, so the templates
// read as written).
struct StageLayout {
    double floorY = -2.0;  // the feet of the player and the opponent
    double playerX = 1.45, opponentX = -1.45;
    double girlfriendY = -1.08, girlfriendScale = 0.85;
};
inline constexpr StageLayout kStageLayout{};

// One sprite of a stage's atlas put in the world.
struct StagePiece {
    std::string frame;
    double x = 0, y = 0, scale = 1;
    int sortingOrder = 0;
};

ArtAtlas parkArt();
std::vector<StagePiece> parkPieces();
ArtAtlas rooftopArt();
std::vector<StagePiece> rooftopPieces();

// The atlas path of a stage ("stage/park").
std::string stageAtlas(const std::string& stageId);
// Writes a stage's atlas; throws std::runtime_error for an unknown stage.
void writeStageArt(const std::string& stageId, const std::filesystem::path& assets);
// The map's "Stage" object: every piece of the stage as a sprite behind the singers.
eng::Json stageObject(const std::string& stageId);

} // namespace demo
