/*
 * Maps a stage id to its art and to the scene object that shows it. piecesOf() is the gate for
 * both paths: an id it does not know throws. Writing and referring both take the atlas path from
 * stageAtlas(), which keeps the sprite references in step with the files.
 */
#include "tools/demo/ArtStage.h"

#include <stdexcept>

namespace demo {

std::string stageAtlas(const std::string& stageId) { return "stage/" + stageId; }

namespace {

std::vector<StagePiece> piecesOf(const std::string& stageId) {
    if (stageId == "park") return parkPieces();
    if (stageId == "rooftop") return rooftopPieces();
    throw std::runtime_error("no art for stage " + stageId);
}

} // namespace

// Past the check, any id other than "park" draws the rooftop, so a new stage needs a branch here
// as well as in piecesOf().
void writeStageArt(const std::string& stageId, const std::filesystem::path& assets) {
    piecesOf(stageId);  // refuses unknown stages before any drawing
    (stageId == "park" ? parkArt() : rooftopArt()).write(assets, stageAtlas(stageId));
}

eng::Json stageObject(const std::string& stageId) {
    eng::Json children = eng::Json::array();
    int index = 0;
    // The running index keeps child names unique even when a frame is used twice, as in "sky0",
    // "city1".
    for (const StagePiece& p : piecesOf(stageId))
        children.push_back({{"name", p.frame + std::to_string(index++)},
                            {"position", {p.x, p.y, 0}},
                            {"scale", {p.scale, p.scale, 1}},
                            {"components", eng::Json::array({{{"type", "SpriteRenderer"},
                                                              {"sprite", "res:" + stageAtlas(stageId) + "#" + p.frame},
                                                              {"sortingOrder", p.sortingOrder}}})}});
    return {{"name", "Stage"}, {"children", children}};
}

} // namespace demo
