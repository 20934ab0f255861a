#include "tools/demo/ArtNoteTemplates.h"

#include "tools/demo/ArtNoteSkin.h"
#include "tools/demo/ArtPopup.h"
#include "tools/demo/DemoCatalogue.h"

#include <array>
#include <string>

namespace demo {
namespace {

using eng::Json;

constexpr std::array<const char*, 4> kArrows{"Left", "Down", "Up", "Right"};
// Lane centres on the tap line; 1.6 apart, the width of a note.
constexpr std::array<double, 4> kLaneX{-2.4, -0.8, 0.8, 2.4};
// Skin pictures are one unit wide; notes and receptors show this big (short notes are scaled
// by the spawner instead).
constexpr double kNoteScale = 1.6;
// The hold trail's body picture is half a unit tall: this stretch makes it one unit.
constexpr double kTrailBodyStretch = 2;
// Receptors under the trails, trails under the heads, hit effects over everything.
constexpr int kReceptorOrder = 10, kTrailOrder = 19, kHeadOrder = 20, kEffectOrder = 30;
// Seconds per picture of a lane's press animation.
constexpr double kPressFrameSeconds = 0.1;
// Seconds before the battle takes a hit effect back; its flash lasts a little less.
constexpr double kEffectSeconds = 0.35, kEffectFlash = 0.3;
// The hit flash per lane: violet, cyan, green, red.
const std::array<Json, 4> kLaneColours{Json{0.76, 0.29, 0.60, 1}, Json{0.0, 1.0, 1.0, 1},
                                       Json{0.07, 0.98, 0.02, 1}, Json{0.98, 0.22, 0.25, 1}};

std::string skinSprite(const std::string& frame) { return "res:" + std::string(kNoteSkinAtlas) + "#" + frame; }
std::string popupSprite(const std::string& frame) { return "res:" + std::string(kPopupAtlas) + "#" + frame; }

Json laneSprites(const std::string& prefix) {
    Json list = Json::array();
    for (const char* arrow : kArrows) list.push_back(skinSprite(prefix + arrow));
    return list;
}

Json sprite(const std::string& frame, int order) {
    return {{"type", "SpriteRenderer"}, {"sprite", skinSprite(frame)}, {"sortingOrder", order}};
}

// The arrow head; its centre is the note's position, the point that meets the tap line.
Json headObject(double scale) {
    return {{"name", "icon"},
            {"scale", {scale, scale, 1}},
            {"components", Json::array({sprite("noteLeft", kHeadOrder)})}};
}

// A hold trail: a body stretched to one unit (the note scales the trail to its length) and an
// end piece, which the note keeps at its natural size.
Json trailObject(const std::string& name, const std::string& body, const std::string& end) {
    return {{"name", name},
            {"children",
             Json::array({{{"name", body},
                           {"scale", {1, kTrailBodyStretch, 1}},
                           {"components", Json::array({sprite("holdBodyLeft", kTrailOrder)})}},
                          {{"name", end},
                           {"position", {0, 1, 0}},
                           {"components", Json::array({sprite("holdEndLeft", kTrailOrder)})}}})}};
}

Json shortNote() {
    const Json box{{"type", "BoxBase"},
                   {"iconSpriteList", laneSprites("note")},
                   {"iconSpriteListOpponent", laneSprites("note")},
                   {"icon", "#/icon"}};
    return {{"name", "ShortNote"}, {"components", Json::array({box})}, {"children", Json::array({headObject(1)})}};
}

Json longNote() {
    const Json box{{"type", "BoxBase"},
                   {"iconSpriteList", laneSprites("note")},
                   {"iconSpriteListOpponent", laneSprites("note")},
                   {"lineSpriteList", laneSprites("holdBody")},
                   {"lineSpriteListOpponent", laneSprites("holdBody")},
                   {"lineEndSpriteList", laneSprites("holdEnd")},
                   {"lineEndSpriteListOpponent", laneSprites("holdEnd")},
                   {"icon", "#/icon"},
                   {"lineObj", "#/trail/lineObj"},
                   {"line", "#/trail/lineObj/line"},
                   {"lineEnd", "#/trail/lineObj/lineEnd"},
                   {"cloneLineObj", "#/trail/cloneLineObj"},
                   {"lineClone", "#/trail/cloneLineObj/lineClone"},
                   {"lineCloneEnd", "#/trail/cloneLineObj/lineCloneEnd"}};
    // The note sets its trails' scale whole; their parent widens them to the head's size.
    const Json trails{{"name", "trail"},
                      {"scale", {kNoteScale, 1, 1}},
                      {"children", Json::array({trailObject("lineObj", "line", "lineEnd"),
                                                trailObject("cloneLineObj", "lineClone", "lineCloneEnd")})}};
    return {{"name", "LongNote"},
            {"components", Json::array({box})},
            {"children", Json::array({trails, headObject(kNoteScale)})}};
}

// The tap line: one receptor per lane, in lane order; each receptor is its lane's press
// animation (pressed, then back to rest, which is where a stop leaves it).
Json tapArea() {
    Json lanes = Json::array();
    for (std::size_t i = 0; i < kArrows.size(); ++i) {
        const std::string arrow = kArrows[i];
        const Json press{{"type", "ImageAnimate"},
                         {"spriteList", {skinSprite("receptor" + arrow + "Pressed"), skinSprite("receptor" + arrow)}},
                         {"timeChange", kPressFrameSeconds},
                         {"isLoop", false},
                         {"autoPlay", false}};
        const Json receptor{{"name", "receptor"},
                            {"scale", {kNoteScale, kNoteScale, 1}},
                            {"components", Json::array({sprite("receptor" + arrow, kReceptorOrder), press})}};
        lanes.push_back({{"name", "Lane" + std::to_string(i)},
                         {"position", {kLaneX[i], 0, 0}},
                         {"children", Json::array({receptor})}});
    }
    return {{"name", "TapArea"}, {"children", lanes}};
}

Json tapEffect() {
    Json colours = Json::array();
    for (const Json& c : kLaneColours) colours.push_back(c);
    const Json flash{{"type", "ParticleSystem"},
                     {"playOnEnable", false},
                     {"looping", false},
                     {"rate", 0},
                     {"burst", 1},
                     {"lifetime", kEffectFlash},
                     {"startSpeed", 0},
                     {"startSize", kNoteScale * 1.5},
                     {"fadeOut", true},
                     {"maxParticles", 4},
                     {"sortingOrder", kEffectOrder},
                     {"sprite", skinSprite("hit0")}};
    const Json effect{{"type", "TouchEffect"}, {"particle", "#"}, {"colorLane", colours}, {"time", kEffectSeconds}};
    return {{"name", "TapEffect"}, {"components", Json::array({flash, effect})}};
}

// The combo popup's layout on its 540×960 canvas: the rating word a little above the middle,
// the combo under it.
constexpr double kArtY = 140, kComboY = 80;
constexpr int kPopupOrder = 5, kComboFontSize = 40;

Json ratingArt(const std::string& name, const std::string& frame, double width) {
    return {{"name", name},
            {"active", false},
            {"components",
             Json::array({{{"type", "RectTransform"},
                           {"anchorMin", {0.5, 0.5}},
                           {"anchorMax", {0.5, 0.5}},
                           {"pivot", {0.5, 0.5}},
                           {"anchoredPosition", {0, kArtY}},
                           {"sizeDelta", {width, 108}}},
                          {{"type", "Image"}, {"sprite", popupSprite(frame)}, {"raycastTarget", false}}})}};
}

} // namespace

void writeNoteTemplates(const std::filesystem::path& assets) {
    const auto write = [&](const char* path, const Json& object) {
        writeFile(assets / (std::string(path) + ".tmpl"), object.dump(1) + "\n");
    };
    write(kShortNoteTemplate, shortNote());
    write(kLongNoteTemplate, longNote());
    write(kTapAreaTemplate, tapArea());
    write(kTapEffectTemplate, tapEffect());
}

Json ratingPopupObject() {
    // References run from the map's root, whose child this is.
    const Json popup{{"type", "TextScoreBonusEffect"},
                     {"gTextPerfect", "#/RatingPopup/sick"},
                     {"gTextGood", "#/RatingPopup/good"},
                     {"gTextCool", "#/RatingPopup/bad"},
                     {"gTextBad", "#/RatingPopup/shit"},
                     {"colorEffectPerfect", {1.0, 0.86, 0.3, 1}},
                     {"colorEffectGood", {0.6, 1.0, 0.6, 1}},
                     {"colorEffectCool", {0.6, 0.8, 1.0, 1}},
                     {"colorEffectBad", {0.8, 0.8, 0.8, 1}},
                     {"mainText", "#/RatingPopup/combo"}};
    const Json combo{{"name", "combo"},
                     {"components",
                      Json::array({{{"type", "RectTransform"},
                                    {"anchorMin", {0.5, 0.5}},
                                    {"anchorMax", {0.5, 0.5}},
                                    {"pivot", {0.5, 0.5}},
                                    {"anchoredPosition", {0, kComboY}},
                                    {"sizeDelta", {300, 60}}},
                                   {{"type", "Text"},
                                    {"font", "fonts/DejaVuSans-Bold"},
                                    {"fontSize", kComboFontSize},
                                    {"alignment", "center"},
                                    {"text", ""},
                                    {"raycastTarget", false}}})}};
    return {{"name", "RatingPopup"},
            {"components",
             // The popup first: the map's field holds the object's first component.
             Json::array({popup,
                          {{"type", "Canvas"}, {"sortingOrder", kPopupOrder}},
                          {{"type", "CanvasScaler"}, {"referenceResolution", {540, 960}}, {"match", 0}}})},
            {"children", Json::array({ratingArt("sick", "sick", 246), ratingArt("good", "good", 303),
                                      ratingArt("bad", "bad", 232), ratingArt("shit", "shit", 246), combo})}};
}

} // namespace demo
