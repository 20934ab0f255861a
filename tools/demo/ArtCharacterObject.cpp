/*
 * Builds the JSON object that stands for one singer, and can write it as a template file of its
 * own. The sprite, animator and Character component sit on the same object, and Character points
 * back at that object and its foot by path. The placement's path must therefore match where the
 * caller hangs the result in its tree. Asset names come from the sheet and clip helpers, so they
 * follow a change made there.
 */
#include "tools/demo/ArtCharacterObject.h"

#include "tools/demo/ArtCharacterClips.h"
#include "tools/demo/ArtCharacterSheet.h"

namespace demo {
namespace {

using eng::Json;

// The camera aims this far beside a singer's centre when it focuses on them.
constexpr double kOffsetShowCam = 0.8;

// The path "Player" with "foot" below it gives "#/Player/foot"; the root with nothing below gives
// a bare "#".
std::string objectRef(const Placement& at, const std::string& below) {
    std::string ref = "#";
    if (!at.path.empty()) ref += "/" + at.path;
    if (!below.empty()) ref += "/" + below;
    return ref;
}

} // namespace

Json characterObject(const DemoCharacter& c, const Placement& at) {
    Json holds = Json::array();
    // Position in this array is the index given to holdClipPath, 0 to 7.
    for (int d = 0; d < 8; ++d) holds.push_back("res:" + holdClipPath(c.id, d));
    const Json character{{"type", "Character"},
                         {"animator", objectRef(at, "")},
                         {"idleClip", "res:" + clipPath(c.id, "idle")},
                         {"singLongClip", holds},
                         {"idleSpeedScale", 1},
                         {"icon", "res:" + characterIcon(c.id)},
                         {"iconDie", "res:" + characterIconDie(c.id)},
                         {"offsetShowCam", kOffsetShowCam},
                         {"footTranform", objectRef(at, "foot")},
                         {"isHeroTemplate", c.hero},
                         {"characterSelectionScale", 1},
                         {"focusScale", 1},
                         {"isSwapCharacter", false},
                         {"tag", ""}};
    // Without a slash rfind returns npos, and npos + 1 wraps to 0, so "Player" stays whole while
    // "Stage/Player" gives "Player".
    const std::string name = at.path.empty() ? c.id : at.path.substr(at.path.rfind('/') + 1);
    return {{"name", name},
            {"position", {at.x, at.y, 0}},
            {"scale", {at.scale, at.scale, 1}},
            {"components",
             Json::array({{{"type", "SpriteRenderer"},
                           {"sprite", "res:" + characterAtlas(c.id) + "#" + idleFrame(0)},
                           {"sortingOrder", at.sortingOrder}},
                          {{"type", "Animator"}, {"controller", "res:" + controllerPath(c.id)}},
                          character})},
            // The sprite's pivot is at the feet.
            {"children", Json::array({{{"name", "foot"}, {"position", {0, 0, 0}}}})}};
}

void writeCharacterTemplate(const DemoCharacter& character, const std::filesystem::path& assets) {
    // The default placement makes the singer the root, so the object is named by its id and its
    // references start at "#".
    writeFile(assets / (characterAtlas(character.id) + ".tmpl"), characterObject(character, {}).dump(1) + "\n");
}

} // namespace demo
