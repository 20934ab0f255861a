/*
 * Checks how a map exchanges its characters, picks the singer for a tagged note and reads its
 * settings from a template. The swap tests build a small scene, take the characters' placements,
 * call SwapCharacter and compare parent, foot point, scale and sorting order with values worked
 * out by hand. Building also steps the engine once, so the components have started before a test
 * touches them. Scenes built earlier in a test stay in the engine, which is why characters are
 * looked up by name with the newest one winning. Sound has to be installed before clips can be
 * read.
 */
#include "StageFixture.h"

#include "content/NoteMappingData.h"
#include "core/LevelController.h"
#include "engine/AudioSystem.h"

#include "engine/AudioFixtures.h"

#include <stdexcept>

namespace {

using tap::Character;
using tap::MapData;

// What a swap may change about a character, copied out so that it can be compared after the call.
// Position is in world space while scale is local, so a character put under another parent at the
// same spot differs in `parent` alone. The parent is a borrowed pointer and is null for a root
// object.
struct Placement {
    eng::SceneObject* parent;
    eng::Vec3 position;
    eng::Vec3 scale;
    int order;
};

Placement placementOf(Character& c) {
    return {c.object().parent(), c.object().worldPosition(), c.object().localScale(), c.GetSortingOrder()};
}

// Parent and sorting order must match exactly. Position and scale are compared with a tolerance,
// because a swap works them out in floating point. The checks don't stop at the first mismatch, so
// one run shows each property that is off.
void expectPlacement(Character& c, const Placement& p) {
    EXPECT_EQ(c.object().parent(), p.parent);
    EXPECT_TRUE(eng::nearlyEqual(c.object().worldPosition(), p.position));
    EXPECT_TRUE(eng::nearlyEqual(c.object().localScale(), p.scale));
    EXPECT_EQ(c.GetSortingOrder(), p.order);
}

// Adds a two-sided map to the stage. `stage` refers to the last map built, and left() and right()
// look inside it, so map() has to run before either of them.
class StageMapDataTest : public test::StageTest {
protected:
    // A map whose hero stands at (5, 0) under "Right" on a foot 0.5 right of and 1 below
    // him, sorting order 5; the rival stands at (-4, 0) under "Left", footless, mirrored
    // and 1.2 times as large, sorting order 3.
    MapData& map(const eng::Json& fields = eng::Json::object()) {
        // The path starts at the root of the tree handed to build(), not at the hero, so it has to
        // name the side as well. With "Right" at x = 4 and the hero at x = 1 below it he stands at
        // x = 5, and his foot at (5.5, -1).
        eng::Json hero = character("Hero", {{"footTranform", "#/Right/Hero/Foot"}});
        hero["position"] = {1, 0, 0};
        // Index 1 is the SpriteRenderer in the list that character() builds, after the Animator
        // and before the Character entry. Changing the order there would put the sorting order on
        // the wrong component.
        hero["components"][1]["sortingOrder"] = 5;
        hero["children"] = {{{"name", "Foot"}, {"position", {0.5, -1, 0}}}};
        eng::Json rival = character("Rival");
        rival["scale"] = {-1.2, 1.2, 1};
        rival["components"][1]["sortingOrder"] = 3;
        eng::Json data = {{"type", "MapData"}, {"myPlayer", "#/Right/Hero"}, {"opPlayer", "#/Left/Rival"}};
        // Merged last, so a caller can replace the defaults above as well as add fields: passing a
        // null "opPlayer" gives a map without an opponent.
        data.update(fields);
        stage = build({{"name", "Map"},
                       {"components", {data}},
                       {"children",
                        {{{"name", "Left"}, {"position", {-4, 0, 0}}, {"children", {rival}}},
                         {{"name", "Right"}, {"position", {4, 0, 0}}, {"children", {hero}}}}}});
        return *stage->get<MapData>();
    }

    // The last built character of this name, wherever it stands now.
    Character& named(const std::string& name) {
        // The loop runs on after a match, so the last one found wins. Tests that call map()
        // repeatedly have several characters called "Hero" and "Rival" in the engine and need
        // those of the newest map.
        Character* found = nullptr;
        for (Character* c : engine.findAll<Character>())
            if (c->object().name() == name) found = c;
        // Throwing ends the test with a readable message, where returning a reference through a
        // null pointer would be undefined behaviour.
        if (!found) throw std::runtime_error("no character " + name);
        return *found;
    }
    eng::SceneObject* left() { return stage->find("Left"); }
    eng::SceneObject* right() { return stage->find("Right"); }

    // Borrowed from the engine and null until map() has run.
    eng::SceneObject* stage = nullptr;
};

// With the last argument false each character keeps its own size: the hero goes from 1 to -1 in x
// and the rival from -1.2 to 1.2, while parent, foot point and sorting order are exchanged. The
// rival has no foot, so his own position counts as his foot point.
TEST_F(StageMapDataTest, ASwapExchangesPlacesAndMirrorsAndASecondOneRestores) {
    MapData& data = map();
    Character& hero = named("Hero");
    Character& rival = named("Rival");
    const Placement heroBefore = placementOf(hero);
    const Placement rivalBefore = placementOf(rival);
    // Kept by value before the swap, since the rival is expected on exactly this point afterwards
    // and the hero's foot will have moved by then.
    const eng::Vec3 heroFoot = hero.GetFootPosition();
    ASSERT_TRUE(eng::nearlyEqual(heroFoot, {5.5f, -1, 0}));

    data.SwapCharacter(&hero, &rival, false);
    // Mirrored, the hero's foot is 0.5 left of him: he stands at (-3.5, 1) to put it on (-4, 0).
    expectPlacement(hero, {left(), {-3.5f, 1, 0}, {-1, 1, 1}, 3});
    EXPECT_TRUE(eng::nearlyEqual(hero.GetFootPosition(), {-4, 0, 0}));
    expectPlacement(rival, {right(), heroFoot, {1.2f, 1.2f, 1}, 5});

    // The same call with the same argument order undoes the first one. The hero's foot goes back
    // to (5.5, -1), and with the foot on his right again he stands at (5.5 - 0.5, -1 + 1) = (5,
    // 0).
    data.SwapCharacter(&hero, &rival, false);
    expectPlacement(hero, heroBefore);
    expectPlacement(rival, rivalBefore);
}

// With the last argument true each character takes the other's scale, multiplied by its own
// selection scale over the other's, and x changes sign when the two were drawn for different
// sides. In the fourth case the chosen one gets 1.2 × 0.5 / 1 = 0.6 and the map's character 1 × 1
// / 0.5 = 2; both flip, giving 0.6 from -1.2 and -2 from 1. A selection scale of 0 on either side
// drops the ratio but not the flip, as the last case shows.
TEST_F(StageMapDataTest, KeepingScaleTakesTheOthersFacingBySideAndSelectionScale) {
    const struct {
        const char* what;
        bool chosenIsHero, mapIsHero;
        float chosenScale, mapScale;
        eng::Vec3 chosenAfter, mapAfter;
    } cases[] = {
        {"same side, same size", false, false, 1, 1, {-1.2f, 1.2f, 1}, {1, 1, 1}},
        {"drawn for the other side ends mirrored", true, false, 1, 1, {1.2f, 1.2f, 1}, {-1, 1, 1}},
        {"twice the selection scale", false, false, 2, 1, {-2.4f, 2.4f, 1}, {0.5f, 0.5f, 1}},
        {"other side, half the scale", true, false, 0.5f, 1, {0.6f, 0.6f, 1}, {-2, 2, 1}},
        {"a selection scale of 0 keeps sizes", false, false, 0, 1, {-1.2f, 1.2f, 1}, {1, 1, 1}},
        {"and so does one of the map's", false, true, 1, 0, {1.2f, 1.2f, 1}, {-1, 1, 1}},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.what);
        MapData& data = map();
        Character& original = named("Rival");
        // Set on the live component, because map() passes its fields to the MapData entry and not
        // to the characters.
        original.isHeroTemplate = tc.mapIsHero;
        original.characterSelectionScale = tc.mapScale;
        eng::Json tree = character("Chosen", {{"footTranform", "#/Foot"},
                                              {"isHeroTemplate", tc.chosenIsHero},
                                              {"characterSelectionScale", tc.chosenScale}});
        // Placed far from the map, as a root, with a foot 2 below instead of 1. Its foot point is
        // (20.5, 3), which is where the map's character must end up.
        tree["position"] = {20, 5, 0};
        tree["components"][1]["sortingOrder"] = 9;
        tree["children"] = {{{"name", "Foot"}, {"position", {0.5, -2, 0}}}};
        Character& chosen = characterOf(build(tree));

        data.SwapCharacter(&chosen, &original, true);
        EXPECT_EQ(chosen.object().parent(), left());
        EXPECT_TRUE(eng::nearlyEqual(chosen.object().localScale(), tc.chosenAfter));
        EXPECT_TRUE(eng::nearlyEqual(chosen.GetFootPosition(), {-4, 0, 0})) << "where the map's character stood";
        EXPECT_EQ(chosen.GetSortingOrder(), 3);
        // The chosen character had no parent, and the exchange hands that over too: the map's
        // character becomes a root of the scene.
        EXPECT_EQ(original.object().parent(), nullptr);
        EXPECT_TRUE(eng::nearlyEqual(original.object().localScale(), tc.mapAfter));
        EXPECT_TRUE(eng::nearlyEqual(original.GetFootPosition(), {20.5f, 3, 0}));
        EXPECT_EQ(original.GetSortingOrder(), 9);
    }
}

// The overload without arguments swaps the map's own two main characters. The references are
// exchanged in all three cases; the places only where the map allows it, and isSwapCharacter stays
// on only if the map allows it and the level plays as the opponent.
TEST_F(StageMapDataTest, PlayingAsTheOpponentExchangesTheMainCharacters) {
    const struct {
        const char* what;
        bool allowSwap, levelSwaps;
        bool moved, mirrored;
    } cases[] = {
        {"swapping places", true, true, true, true},
        {"places swapped, level not playing as the opponent", true, false, true, false},
        {"places kept on a map that forbids it", false, true, false, false},
    };
    // Without a level selection nothing is mirrored.
    MapData& alone = map();
    // Switched on beforehand, so finding it off after the call shows that SwapCharacter writes the
    // flag instead of leaving it alone. This part has to come before the LevelController is
    // created below, as it covers a map without one.
    named("Hero").isSwapCharacter = true;
    alone.SwapCharacter();
    EXPECT_FALSE(alone.myPlayer->isSwapCharacter);
    EXPECT_FALSE(alone.opPlayer->isSwapCharacter);

    tap::LevelController* level = engine.createObject("Level")->add<tap::LevelController>();
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.what);
        level->isSwapCharacter = tc.levelSwaps;
        MapData& data = map({{"isAllowSwapPosition", tc.allowSwap}});
        Character& hero = named("Hero");
        Character& rival = named("Rival");
        // Both start as true, so the two cases that expect false can't pass on an untouched
        // default.
        hero.isSwapCharacter = rival.isSwapCharacter = true;
        const Placement heroBefore = placementOf(hero);

        data.SwapCharacter();
        EXPECT_EQ(data.myPlayer.get(), &rival);
        EXPECT_EQ(data.opPlayer.get(), &hero);
        // Compared as two booleans, so one line covers both outcomes: under "Left" when places
        // were exchanged, and not there otherwise.
        EXPECT_EQ(hero.object().parent() == left(), tc.moved);
        if (!tc.moved) expectPlacement(hero, heroBefore);
        EXPECT_EQ(hero.isSwapCharacter, tc.mirrored);
        EXPECT_EQ(rival.isSwapCharacter, tc.mirrored);
    }
}

// A null opponent makes the placement exchange impossible, which is logged, but the two references
// still trade places: the hero becomes the opponent and the player's side is left empty.
TEST_F(StageMapDataTest, AMissingMainCharacterIsLoggedAndTheReferencesStillExchange) {
    MapData& data = map({{"opPlayer", nullptr}});
    data.SwapCharacter();
    EXPECT_TRUE(engine.log().contains("[MapData] Can not swap characters on Map: a character is missing"));
    EXPECT_FALSE(data.myPlayer);
    EXPECT_EQ(data.opPlayer.get(), &named("Hero"));
}

TEST_F(StageMapDataTest, TaggedNotesFindTheirSingerOrTheMainCharacter) {
    const auto tagged = [](const std::string& name, const std::string& tag) {
        return character(name, {{"tag", tag}});
    };
    // The player's list holds two singers tagged "bf" and one tagged "Bf", to pin down both the
    // order of the search and its case sensitivity. The opponent's list starts with a "dad" that
    // is destroyed below.
    eng::SceneObject* root = build(
        {{"name", "Tags"},
         {"components",
          {{{"type", "MapData"},
            {"myPlayer", "#/Main"},
            {"myPlayers", {"#/Untagged", "#/First", "#/Second", "#/Upper"}},
            {"opPlayer", "#/OpMain"},
            {"opPlayers", {"#/Gone", "#/OpSinger"}}}}},
         {"children",
          {tagged("Main", ""), tagged("Untagged", ""), tagged("First", "bf"), tagged("Second", "bf"),
           tagged("Upper", "Bf"), tagged("OpMain", ""), tagged("Gone", "dad"), tagged("OpSinger", "dad")}}});
    const MapData& data = *root->get<MapData>();
    // The list still has an entry for the destroyed singer, and it comes first. The lookup for
    // "dad" must pass over it and reach "OpSinger"; the step lets the destruction take effect
    // before the lookups.
    engine.destroy(root->find("Gone"));
    engine.step();

    // "bf" gives the first of two matches, and "BF" matches neither spelling, so it falls back to
    // the main character. The last case asks the opponent's side for a tag that exists only on the
    // player's side and gets the opponent's main character, so the sides are not searched
    // together.
    const struct {
        bool mine;
        const char* tag;
        const char* singer;
    } cases[] = {
        {true, "", "Main"},       {true, "bf", "First"}, {true, "Bf", "Upper"}, {true, "BF", "Main"},
        {true, "nobody", "Main"}, {false, "", "OpMain"}, {false, "dad", "OpSinger"}, {false, "bf", "OpMain"},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(std::string(tc.mine ? "mine " : "op ") + tc.tag);
        const Character* c = tc.mine ? data.GetMyPlayer(tc.tag) : data.GetOpPlayer(tc.tag);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->object().name(), tc.singer);
    }
}

// Pins the defaults of a MapData entry that gives nothing but its type. The grouped checks join
// their fields with || or &&, so a single field with another default is enough to fail the line.
TEST_F(StageMapDataTest, AnEmptyMapHasOnlyItsTwoPermissions) {
    const MapData& data = *build({{"name", "Empty"}, {"components", {{{"type", "MapData"}}}}})->get<MapData>();
    EXPECT_TRUE(data.isAllowChangeCharacter);
    EXPECT_TRUE(data.isAllowSwapPosition);
    EXPECT_FALSE(data.myPlayer || data.opPlayer || data.girlFriendPlayer);
    EXPECT_TRUE(data.myPlayers.empty() && data.opPlayers.empty() && data.listTick.empty());
    EXPECT_FALSE(data.tapArea || data.shortNote || data.longNote || data.tapEffect);
    EXPECT_FALSE(data.musicInst || data.musicVoice || data.backgroundMusicStart || data.backgroundMusicEnd);
    EXPECT_TRUE(data.noteDatas.empty());
    EXPECT_EQ(data.noteMappingData, nullptr);
    EXPECT_FALSE(data.videoPlayer || data.animCustomGameOver || data.allModLoader || data.textScoreBonusEffect);
    EXPECT_FALSE(data.isSiteVideoOnly);
    EXPECT_EQ(data.enemyDamage, 0);
    EXPECT_EQ(data.maxHealth, 0);
}

TEST_F(StageMapDataTest, EveryFieldIsReadFromTheTemplate) {
    // Needed before the map is built: its clips are loaded while the template is read, and without
    // a sound service a clip reference yields null.
    eng::installAudio(engine);
    const std::vector<std::uint8_t> wav = test::wavBytes(0.2);
    for (const char* clip : {"MusicData/song_Inst", "MusicData/song_Voices", "Audio/start", "Audio/end"})
        tmp.write(std::string(clip) + ".wav", std::string(wav.begin(), wav.end()));
    tmp.write("charts/hard.json", R"({"song": {"bpm": 180}})");
    tmp.write("mapping/song.json", R"({"list": [{"id": 1, "mappingId": 4}]})");
    // The fixture mounted this folder when it held only the animations; it is mounted again now
    // that the clips, chart and mapping exist.
    engine.content().mount(tmp.path());
    for (const char* note : {"notes/tap", "notes/short", "notes/long", "notes/effect"})
        engine.content().addTemplate(note, eng::Json{{"name", note}});

    // The entry sets fields to values unlike their defaults, so a field that is not read shows up.
    // Among the four charts, the 7 has the wrong type and the last reference has no file; both
    // must keep their places in the list.
    const MapData& data =
        *build({{"name", "Full"},
                {"components",
                 {{{"type", "MapData"},
                   {"girlFriendPlayer", "#/Gf"},
                   {"listStartAnimation", {"#/Intro", nullptr, "#/Intro"}},
                   {"listTick", {"#/Intro"}},
                   {"textScoreBonusEffect", "#/Popup"},
                   {"tapArea", "res:notes/tap"},
                   {"shortNote", "res:notes/short"},
                   {"longNote", "res:notes/long"},
                   {"tapEffect", "res:notes/effect"},
                   {"backgroundMusicStart", "res:Audio/start"},
                   {"backgroundMusicEnd", "res:Audio/end"},
                   {"musicInst", "res:MusicData/song_Inst"},
                   {"musicVoice", "res:MusicData/song_Voices"},
                   {"noteDatas", {{{"song", {{"bpm", 100}}}}, "res:charts/hard", 7, "res:charts/none"}},
                   {"noteMappingData", "res:mapping/song"},
                   {"isSiteVideoOnly", true},
                   {"enemyDamage", 0.02},
                   {"maxHealth", 50},
                   {"isAllowChangeCharacter", false},
                   {"isAllowSwapPosition", false},
                   {"animCustomGameOver", "#/GameOver"}}}},
                {"children",
                 {character("Gf"),
                  {{"name", "Intro"}},
                  {{"name", "Popup"}, {"components", {{{"type", "SpriteRenderer"}}}}},
                  {{"name", "GameOver"}, {"components", {{{"type", "Animator"}}}}}}}})
             ->get<MapData>();
    EXPECT_EQ(data.girlFriendPlayer->object().name(), "Gf");
    ASSERT_EQ(data.listStartAnimation.size(), 3u);
    EXPECT_EQ(data.listStartAnimation[0]->name(), "Intro");
    EXPECT_FALSE(data.listStartAnimation[1]) << "a null entry keeps its place";
    EXPECT_EQ(data.listTick.size(), 1u);
    // The reference names the object "Popup", and what it resolves to is the SpriteRenderer on
    // that object.
    EXPECT_NE(dynamic_cast<eng::SpriteRenderer*>(data.textScoreBonusEffect.get()), nullptr);
    EXPECT_EQ(data.tapArea->path(), "notes/tap");
    EXPECT_EQ(data.shortNote->path(), "notes/short");
    EXPECT_EQ(data.longNote->path(), "notes/long");
    EXPECT_EQ(data.tapEffect->path(), "notes/effect");
    for (const auto* clip : {&data.musicInst, &data.musicVoice, &data.backgroundMusicStart, &data.backgroundMusicEnd}) {
        ASSERT_NE(*clip, nullptr);
        EXPECT_NEAR((*clip)->length(), 0.2, 1e-3);
    }
    // The inline chart is written out again from parsed JSON and so loses its spaces, whereas the
    // chart from a file keeps its text exactly, spaces included.
    EXPECT_EQ(data.noteDatas,
              (std::vector<std::string>{R"({"song":{"bpm":100}})", R"({"song": {"bpm": 180}})", "", ""}))
        << "every difficulty keeps its index";
    // The message names the field, the object and the template; "test/Stage" is the name that
    // build() gives to its templates.
    EXPECT_TRUE(engine.log().contains(
        "noteDatas of Full in test/Stage is not a list of charts or \"res:\" text references"));
    EXPECT_TRUE(engine.log().contains("charts/none"));
    ASSERT_NE(data.noteMappingData, nullptr);
    EXPECT_EQ(data.noteMappingData->GetMappingItem(1, "", true)->mappingId, 4);
    EXPECT_TRUE(data.isSiteVideoOnly);
    EXPECT_FLOAT_EQ(data.enemyDamage, 0.02f);
    EXPECT_EQ(data.maxHealth, 50);
    EXPECT_FALSE(data.isAllowChangeCharacter);
    EXPECT_FALSE(data.isAllowSwapPosition);
    EXPECT_TRUE(data.animCustomGameOver);
}

// Reads one clip straight from the template's JSON. The engine has no MapData before or after, so
// nothing was instantiated to get it.
TEST_F(StageMapDataTest, TheInstrumentalTrackIsReadFromATemplateWithoutBuildingIt) {
    const std::vector<std::uint8_t> wav = test::wavBytes(0.1);
    tmp.write("MusicData/tune_Inst.wav", std::string(wav.begin(), wav.end()));
    engine.content().mount(tmp.path());
    // The MapData entry comes second, so the reader has to search the components by type instead
    // of taking the first.
    const auto mapWith = [](const eng::Json& mapData) {
        return eng::Template("maps/tune", {{"name", "Map"}, {"components", {{{"type", "SpriteRenderer"}}, mapData}}});
    };
    const eng::Template good = mapWith({{"type", "MapData"}, {"musicInst", "res:MusicData/tune_Inst"}});

    // Must run before installAudio below. A template that is in order still gives null without a
    // sound service, and the reason is logged.
    EXPECT_EQ(MapData::ReadMusicInst(engine, good), nullptr) << "no sound installed";
    EXPECT_TRUE(engine.log().contains("[AudioClipField] No sound installed: can not load MusicData/tune_Inst"));

    eng::installAudio(engine);
    const auto clip = MapData::ReadMusicInst(engine, good);
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->length(), 0.1, 1e-3);
    EXPECT_TRUE(engine.findAll<MapData>().empty());

    // Three ways to have no track: the field is absent, the field sits on a component of another
    // type, or its value is not a reference. The last also logs the value it found.
    EXPECT_EQ(MapData::ReadMusicInst(engine, mapWith({{"type", "MapData"}})), nullptr);
    EXPECT_EQ(MapData::ReadMusicInst(engine, mapWith({{"type", "Other"}, {"musicInst", "res:MusicData/tune_Inst"}})),
              nullptr);
    EXPECT_EQ(MapData::ReadMusicInst(engine, mapWith({{"type", "MapData"}, {"musicInst", 3}})), nullptr);
    EXPECT_TRUE(engine.log().contains("[MapData] musicInst of maps/tune is not a \"res:\" clip reference: 3"));
}

} // namespace
