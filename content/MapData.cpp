/*
 * Fills a stage from its template fields and lets its two main characters trade places. readFields
 * resolves characters, templates, clips and chart texts; the charts end up as plain text for
 * LevelData::Load to parse. The SwapCharacter without parameters uses the one with parameters for
 * the move on the stage, then exchanges the references, so myPlayer afterwards names the former
 * opponent. ReadMusicInst works on the template's tree alone and needs no MapData instance.
 */
#include "content/MapData.h"

#include "content/Character.h"
#include "content/NoteMappingData.h"
#include "core/AudioClipField.h"
#include "core/LevelController.h"
#include "engine/Animator.h"
#include "engine/Content.h"
#include "engine/Engine.h"
#include "engine/FieldValues.h"
#include "engine/Log.h"
#include "engine/Template.h"

#include <cmath>
#include <utility>

namespace tap {
namespace {

// Cut off before a path goes to a loader: "res:notes/x" is loaded as "notes/x".
constexpr std::string_view kAssetPrefix = "res:";
// Compared with a component's "type" in a template tree to find this component's entry.
constexpr std::string_view kTypeName = "MapData";

// num / den, or 1 when either is 0 or not finite: a selection scale left at 0 keeps sizes.
float selectionScaleRatio(float num, float den) {
    // The division may run before the zero test because a float division by 0 gives infinity or
    // NaN rather than trapping, and the next line discards both. For example 1.5 / 0.5 gives 3,
    // while 1.5 / 0 gives 1.
    const float ratio = num / den;
    return num != 0 && den != 0 && std::isfinite(ratio) ? ratio : 1.0f;
}

// Falls back to the main character for an empty tag and also for one that nobody in the list
// carries, so the result is null only when there is no main character. Null list entries are
// skipped, and the first of several characters with the same tag wins.
Character* findByTag(const eng::Ref<Character>& main, const std::vector<eng::Ref<Character>>& others,
                     const std::string& tag) {
    if (tag.empty()) return main.get();
    for (const eng::Ref<Character>& c : others)
        if (c && c->tag == tag) return c.get();
    return main.get();
}

} // namespace

void MapData::readFields(const eng::FieldReader& fields) {
    eng::SceneObject& self = object();
    eng::Content& content = engine().content();
    // A field without an asset path leaves its template pointer untouched.
    const auto readTemplate = [&](std::string_view key, TemplatePtr& out) {
        if (auto path = fields.asset(key)) out = content.loadTemplate(*path);
    };

    myPlayer = fields.ref<Character>("myPlayer");
    opPlayer = fields.ref<Character>("opPlayer");
    girlFriendPlayer = fields.ref<Character>("girlFriendPlayer");
    myPlayers = fields.refs<Character>("myPlayers");
    opPlayers = fields.refs<Character>("opPlayers");
    textScoreBonusEffect = fields.ref<eng::Component>("textScoreBonusEffect");
    listStartAnimation = fields.refs<eng::SceneObject>("listStartAnimation");
    listEndAnimation = fields.refs<eng::SceneObject>("listEndAnimation");
    listLoseAnimation = fields.refs<eng::SceneObject>("listLoseAnimation");
    listTick = fields.refs<eng::SceneObject>("listTick");
    readTemplate("tapArea", tapArea);
    readTemplate("shortNote", shortNote);
    readTemplate("longNote", longNote);
    readTemplate("tapEffect", tapEffect);
    backgroundMusicStart = AudioClipField::read(fields, *this, "backgroundMusicStart");
    backgroundMusicEnd = AudioClipField::read(fields, *this, "backgroundMusicEnd");
    musicInst = AudioClipField::read(fields, *this, "musicInst");
    musicVoice = AudioClipField::read(fields, *this, "musicVoice");
    readNoteDatas(fields);
    if (auto path = fields.asset("noteMappingData")) noteMappingData = NoteMappingData::load(content, *path);
    videoPlayer = fields.ref<eng::Component>("videoPlayer");
    eng::readField(fields, self, "isSiteVideoOnly", isSiteVideoOnly);
    eng::readField(fields, self, "enemyDamage", enemyDamage);
    eng::readField(fields, self, "maxHealth", maxHealth);
    eng::readField(fields, self, "isAllowChangeCharacter", isAllowChangeCharacter);
    eng::readField(fields, self, "isAllowSwapPosition", isAllowSwapPosition);
    animCustomGameOver = fields.ref<eng::Animator>("animCustomGameOver");
    allModLoader = fields.ref<eng::Component>("allModLoader");
}

// A missing or malformed list leaves noteDatas empty, which lets LevelData::Load turn to chart
// files. A list with even one entry, failed or not, rules those files out.
void MapData::readNoteDatas(const eng::FieldReader& fields) {
    const eng::JsonNode list = fields.node()["noteDatas"];
    if (!list.exists()) return;
    constexpr std::string_view expected = "a list of charts or \"res:\" text references";
    if (!list.isArray()) {
        eng::warnBadField(fields, object(), "noteDatas", expected);
        return;
    }
    // Every entry keeps its place, the index being the difficulty; one that fails is empty.
    for (const eng::JsonNode& item : list.items()) {
        // Added before its text is known, so that a failing entry still takes up its difficulty's
        // index. If entry 0 fails, entry 1 remains the normal chart.
        std::string& chart = noteDatas.emplace_back();
        const std::string text = item.textOr();
        // An inline chart is turned back into text so that it goes through the same parsing as one
        // loaded from a text asset.
        if (item.isObject()) {
            chart = item.compactText();
        } else if (item.isString() && std::string_view(text).starts_with(kAssetPrefix)) {
            if (auto asset = engine().content().loadText(std::string_view(text).substr(kAssetPrefix.size())))
                chart = asset->text;
        } else {
            eng::warnBadField(fields, object(), "noteDatas", expected);
        }
    }
}

// Changes only the two scene objects; myPlayer and opPlayer keep naming the same characters. With
// either character missing nothing is moved.
void MapData::SwapCharacter(Character* a, Character* b, bool keepScale) {
    if (!a || !b) {
        eng::Log::error("[MapData] Can not swap characters on {}: a character is missing", object().path());
        return;
    }
    eng::SceneObject& ao = a->object();
    eng::SceneObject& bo = b->object();
    // Everything of a that b will need is saved first, since placing a overwrites its parent,
    // scale, position and order. The foot of b is saved as well, before any reparenting.
    const eng::Vec3 aFoot = a->GetFootPosition();
    const eng::Vec3 bFoot = b->GetFootPosition();
    const int aOrder = a->GetSortingOrder();
    eng::SceneObject* aParent = ao.parent();
    const eng::Vec3 aScale = ao.localScale();
    const eng::Vec3 bScale = bo.localScale();
    // Two characters drawn for the same side keep the other's facing, while a mixed pair has x
    // negated.
    const float mirror = a->isHeroTemplate != b->isHeroTemplate ? -1.0f : 1.0f;

    // Each is scaled before it is placed, so that its foot lands on the spot even when
    // the foot is off the character's origin.
    ao.setParent(bo.parent());
    // With selection scales 2 for a and 4 for b, r is 0.5, so a b scaled (1, 1) makes a (0.5,
    // 0.5), or (-0.5, 0.5) when mirrored. Each keeps its own z.
    if (keepScale) {
        const float r = selectionScaleRatio(a->characterSelectionScale, b->characterSelectionScale);
        ao.setLocalScale({bScale.x * r * mirror, bScale.y * r, aScale.z});
    } else {
        ao.setLocalScale({-aScale.x, aScale.y, aScale.z});
    }
    a->SetPosition(bFoot);
    a->SetSortingOrder(b->GetSortingOrder());

    // Uses the saved parent, because a already hangs under b's old one by now.
    bo.setParent(aParent);
    if (keepScale) {
        // The inverse of the ratio used for a: with the same scales of 2 and 4 it is 2.
        const float r = selectionScaleRatio(b->characterSelectionScale, a->characterSelectionScale);
        bo.setLocalScale({aScale.x * r * mirror, aScale.y * r, bScale.z});
    } else {
        bo.setLocalScale({-bScale.x, bScale.y, bScale.z});
    }
    b->SetPosition(aFoot);
    b->SetSortingOrder(aOrder);
}

// The move on the stage comes first, while the references still name the old sides. The references
// are exchanged even when the stage forbids moving, so control changes sides but the characters
// stay where they stand.
void MapData::SwapCharacter() {
    if (isAllowSwapPosition) SwapCharacter(myPlayer.get(), opPlayer.get(), false);
    std::swap(myPlayer, opPlayer);
    const LevelController* level = LevelController::ins.get();
    const bool mirrored = level && level->isSwapCharacter && isAllowSwapPosition;
    // Written to both characters even when false, so that a flag left from before is cleared.
    for (const eng::Ref<Character>& c : {myPlayer, opPlayer})
        if (c) c->isSwapCharacter = mirrored;
}

Character* MapData::GetMyPlayer(const std::string& tag) const { return findByTag(myPlayer, myPlayers, tag); }

Character* MapData::GetOpPlayer(const std::string& tag) const { return findByTag(opPlayer, opPlayers, tag); }

// The first MapData entry among the root's components decides the result. A missing "musicInst"
// quietly gives none, while a value of the wrong form is logged.
MapData::Clip MapData::ReadMusicInst(eng::Engine& engine, const eng::Template& map) {
    const eng::JsonNode components = eng::JsonNode(map.tree())["components"];
    for (const eng::JsonNode& component : components.items()) {
        if (component["type"].textOr() != kTypeName) continue;
        const eng::JsonNode music = component["musicInst"];
        if (!music.exists()) return nullptr;
        const std::string text = music.textOr();
        if (!music.isString() || !std::string_view(text).starts_with(kAssetPrefix)) {
            eng::Log::error("[MapData] musicInst of {} is not a \"res:\" clip reference: {}", map.path(),
                            music.compactText());
            return nullptr;
        }
        return AudioClipField::loadNow(engine, std::string_view(text).substr(kAssetPrefix.size()));
    }
    return nullptr;
}

} // namespace tap
