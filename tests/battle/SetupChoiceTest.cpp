/*
 * Checks how the battle set-up turns the ids stored in settings into the singers, stage and tap
 * line of a battle. A test stores its choices and adds any templates first, then builds the scene,
 * because the set-up starts on the frame that building steps. Some of the work ends on later
 * frames, so tests step until a condition holds, within a frame limit. They then read the map's
 * references, the log and the settings that remain: opponent and stage choices are removed, while
 * player and note choices are kept.
 */
#include "battle/SetupFixture.h"

namespace test {
namespace {

constexpr const char* kMissingCharacter = "Character selection khong ton tai trong Resources/chars";

class SetupChoiceTest : public SetupFixture {};

TEST_F(SetupChoiceTest, ChosenCharactersTakeTheMapsPlacesAndOnlyTheOpponentChoiceIsUsedUp) {
    addCharacter("hero2");
    addCharacter("rival2");
    settings().setString("InUseCharacter", "hero2");
    settings().setString("OP-InUseCharacter", "rival2");
    buildSetupScene();
    // The null check comes first because the poll may run while no opponent is set.
    ASSERT_TRUE(stepUntil([&] { return map->opPlayer && map->opPlayer->object().name() == "rival2"; }, 30));
    ASSERT_TRUE(map->myPlayer);
    EXPECT_EQ(map->myPlayer->object().name(), "hero2");
    EXPECT_EQ(map->myPlayer->object().parent(), &map->object());
    // The added character template has no position of its own, so 1.5 can only come from the place
    // of the replaced Hero.
    EXPECT_FLOAT_EQ(map->myPlayer->object().localPosition().x, 1.5f);
    EXPECT_TRUE(map->myPlayer->object().activeInHierarchy());
    // The map's own singers are gone; the girlfriend was not chosen and stays.
    EXPECT_EQ(map->object().find("Hero"), nullptr);
    EXPECT_EQ(map->object().find("Rival"), nullptr);
    EXPECT_EQ(map->girlFriendPlayer->object().name(), "Friend");
    EXPECT_EQ(settings().getString("InUseCharacter"), "hero2");
    EXPECT_FALSE(settings().has("OP-InUseCharacter"));
    EXPECT_TRUE(logLines(kMissingCharacter).empty());
}

// A stored id that names no character, or is no content name at all, never leaves the folder.
class SetupBadChoiceTest : public SetupFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(SetupBadChoiceTest, KeepsTheMapsOwnCharacterWithTheErrorLine) {
    settings().setString("InUseCharacter", GetParam());
    buildSetupScene();
    // The result of the wait is not asserted, since the count below fails if the line never came.
    stepUntil([&] { return !logLines(kMissingCharacter).empty(); }, 30);
    EXPECT_EQ(logLines(kMissingCharacter).size(), 1u);
    ASSERT_TRUE(map->myPlayer);
    EXPECT_EQ(map->myPlayer->object().name(), "Hero");
    EXPECT_TRUE(map->myPlayer->object().activeInHierarchy());
}

// "nobody" is a plain name without a template. The other two contain slashes, and "../maps/s1"
// joined to the chars folder would point at the song map, which does exist.
INSTANTIATE_TEST_SUITE_P(Ids, SetupBadChoiceTest, ::testing::Values("nobody", "../maps/s1", "a/b"));

TEST_F(SetupChoiceTest, AChosenStagePlaysWithTheSongsOwnMusicChartAndSingersOnce) {
    // The stage's singers have names of their own, so the checks below can tell them from the
    // song's.
    engine.content().addTemplate("maps/park", mapTemplate("Park", "ParkHero", "ParkRival", "ParkFriend"));
    settings().setString("MAP-InUseCharacter", "park");
    buildSetupScene();
    ASSERT_TRUE(map);
    EXPECT_EQ(map->object().name(), "Park");
    // The song's singers stand where the stage's stood; the hidden song map is gone.
    EXPECT_EQ(map->myPlayer->object().name(), "Hero");
    EXPECT_EQ(map->opPlayer->object().name(), "Rival");
    EXPECT_EQ(map->girlFriendPlayer->object().name(), "Friend");
    EXPECT_EQ(map->myPlayer->object().parent(), &map->object());
    EXPECT_FLOAT_EQ(map->myPlayer->object().localPosition().x, 1.5f);
    // A single child means that the song's map did not stay beside the stage.
    EXPECT_EQ(object("Background").childCount(), 1u);
    EXPECT_TRUE(map->musicInst);
    EXPECT_FALSE(settings().has("MAP-InUseCharacter"));
    EXPECT_TRUE(stepUntilPlaying());
}

TEST_F(SetupChoiceTest, AMissingNoteSkinLogsAndUsesTheMapsTapLine) {
    settings().setString("NOTE-InUseCharacter", "shiny");
    buildSetupScene();
    stepUntil([&] { return controller->listTouchEffect.size() == 4; }, 30);
    EXPECT_EQ(logLines("Character selection khong ton tai trong Resources/notes").size(), 1u);
    ASSERT_TRUE(controller->tTapArea);
    EXPECT_EQ(controller->tTapArea->name(), "TapArea");
    // The choice is kept even though its skin could not be found.
    EXPECT_EQ(settings().getString("NOTE-InUseCharacter"), "shiny");
}

} // namespace
} // namespace test

namespace test {
namespace {

// Play as the opponent: only where the song's opponent role is unlocked; else the swap is off.
class SetupSwapTest : public SetupFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(SetupSwapTest, SwapsTheSidesOnlyWhenTheRoleIsUnlocked) {
    const bool unlocked = GetParam();
    // The key ends in the song id, so the role is unlocked for one song at a time.
    if (unlocked) settings().setInt(std::string("IsUnlockChar2") + kSongId, 1);
    // The flag is set in the callback because the level object is created inside the build, and
    // must be ready before the first frame.
    buildSetupScene([&] { level->isSwapCharacter = true; });
    ASSERT_TRUE(map && map->myPlayer);
    EXPECT_EQ(map->myPlayer->object().name(), unlocked ? "Rival" : "Hero");
    // A refused swap also clears the flag on the level.
    EXPECT_EQ(level->isSwapCharacter, unlocked);
}

INSTANTIATE_TEST_SUITE_P(Role, SetupSwapTest, ::testing::Bool());

} // namespace
} // namespace test
