// The maps: one stage template per song, the singers standing on the song's stage.
#include "tools/demo/ArtCharacterObject.h"
#include "tools/demo/ArtNoteTemplates.h"
#include "tools/demo/ArtStage.h"
#include "tools/demo/DemoCatalogue.h"

#include "engine/Json.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace demo {
namespace {

using eng::Json;

// Health an opponent's note takes from the player; kept low so the demo songs stay fair.
constexpr double kEnemyDamage = 0.2;
// Sorting orders: the girlfriend behind the two singers, both in front of the stage.
constexpr int kGirlfriendOrder = -20, kSingerOrder = 0;

// Returns a reference into the static table, so it outlives the call. An unknown id throws rather
// than leaving a singer out of the map.
const DemoCharacter& character(const std::string& id) {
    const auto& all = demoCharacters();
    const auto it = std::find_if(all.begin(), all.end(), [&](const DemoCharacter& c) { return c.id == id; });
    if (it == all.end()) throw std::runtime_error("no character " + id);
    return *it;
}

// Valid JSON of another kind, such as an array, is refused as well as text that does not parse.
// The song id goes into the message because the text alone does not tell whose chart it is.
Json chart(const std::string& text, const std::string& songId) {
    Json parsed;
    std::string error;
    if (!eng::parseJson(text, parsed, &error) || !parsed.is_object())
        throw std::runtime_error("chart of " + songId + " is not a JSON object: " + error);
    return parsed;
}

} // namespace

// The "#/Player", "#/Opponent" and "#/Girlfriend" references point at the children built further
// down under those names, so a rename must be made in both places. The file is written last: an
// unknown singer or stage, or a bad chart, throws before anything reaches the disk.
void makeMap(const DemoSong& song, const SongOutput& output, const std::filesystem::path& root) {
    const StageLayout& at = kStageLayout;
    Json mapData{{"type", "MapData"},
                 {"myPlayer", "#/Player"},
                 {"opPlayer", "#/Opponent"},
                 {"girlFriendPlayer", "#/Girlfriend"},
                 {"myPlayers", Json::array()},
                 {"opPlayers", Json::array()},
                 {"listStartAnimation", Json::array()},
                 {"listEndAnimation", Json::array()},
                 {"listLoseAnimation", Json::array()},
                 {"listTick", Json::array()},
                 {"enemyDamage", kEnemyDamage},
                 {"maxHealth", 0},
                 {"isAllowChangeCharacter", true},
                 {"isAllowSwapPosition", true},
                 {"textScoreBonusEffect", "#/RatingPopup"},
                 {"tapArea", "res:" + std::string(kTapAreaTemplate)},
                 {"shortNote", "res:" + std::string(kShortNoteTemplate)},
                 {"longNote", "res:" + std::string(kLongNoteTemplate)},
                 {"tapEffect", "res:" + std::string(kTapEffectTemplate)}};
    // A pack song's map carries its charts and music; the art stays in the game.
    if (!song.inBuild) {
        // The charts keep the order of SongOutput: easy, normal, hard. Each is parsed first so
        // that it is embedded as an object, not as a quoted string. For a song inside the game,
        // output is not read at all.
        Json charts = Json::array();
        for (const std::string& text : output.charts) charts.push_back(chart(text, song.id));
        mapData["noteDatas"] = charts;
        mapData["musicInst"] = "res:MusicData/" + song.id + "_Inst";
        mapData["musicVoice"] = "res:MusicData/" + song.id + "_Voices";
    }
    // The two singers share the floor height and scale 1, while the girlfriend has her own height
    // and scale from the layout. Order -20 draws her behind them and still in front of the
    // rooftop's pieces, whose highest order is -60.
    const Json map{
        {"name", "Map"},
        {"components", Json::array({mapData})},
        {"children",
         Json::array({stageObject(song.stage),
                      characterObject(character(song.girlfriend),
                                      {"Girlfriend", 0, at.girlfriendY, at.girlfriendScale, kGirlfriendOrder}),
                      characterObject(character(song.opponent), {"Opponent", at.opponentX, at.floorY, 1, kSingerOrder}),
                      characterObject(character(song.player), {"Player", at.playerX, at.floorY, 1, kSingerOrder}),
                      ratingPopupObject()})}};
    writeFile(root / "maps" / (song.id + ".tmpl"), map.dump(1) + "\n");
}

} // namespace demo
