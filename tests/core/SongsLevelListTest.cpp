/*
 * Writes small song catalogues, loads a menu scene over them and checks the list that the level
 * controller builds: its order, the week numbers its songs get, and the queries and song starts
 * that read it. The week order is a global value read while the list is being built, so a test
 * sets it before loading the scene, or before emitting the remote-config event that triggers a
 * rebuild. Songs are shared records whose week is rewritten by a build, so a list copied earlier
 * sees the new numbers too.
 */
#include "SongsFixture.h"

#include "core/RemoteConfigEvents.h"

#include <set>

namespace {

using Mode = tap::LevelController::GameMode;

class SongsLevelListTest : public test::SongsTest {};

TEST_F(SongsLevelListTest, TheListFollowsTheWeekOrder) {
    const struct {
        const char* name;
        // Read digit by digit from the left, where digit d picks catalogue week d - 1. So 213
        // takes weeks 1, 0 and 2, and week 3, which no digit names, follows at the end.
        std::int32_t weekOrder;
        std::vector<std::pair<std::string, int>> catalogue;
        std::vector<std::string> ids;
        // Weeks are renumbered from 0 in list order, and a week without songs uses up no number.
        // In the first case digits 4 to 8 match nothing, so "i" of catalogue week 8 becomes week
        // 3, and "x" and "y" follow as 4 and 5.
        std::vector<int> weeks;
    } cases[] = {
        {"default order, weeks beyond it at the end in catalogue order", 123456789,
         {{"a", 0}, {"b", 1}, {"x", 20}, {"c", 2}, {"d", 0}, {"y", 9}, {"i", 8}},
         {"a", "d", "b", "c", "i", "x", "y"},
         {0, 0, 1, 2, 3, 4, 5}},
        {"213", 213, {{"a", 0}, {"b", 1}, {"c", 2}, {"d", 3}}, {"b", "a", "c", "d"}, {0, 1, 2, 3}},
        {"a digit twice, next to each other, is one week", 112, {{"a", 0}, {"b", 0}, {"c", 1}},
         {"a", "b", "a", "b", "c"},
         {0, 0, 0, 0, 1}},
        // The records are shared, so a week taken twice apart carries the later number.
        {"a digit twice, apart", 121, {{"a", 0}, {"b", 1}}, {"a", "b", "a"}, {2, 1, 2}},
        // The second "a" still holds 0 from its first place, the week "b" had: no new week.
        {"a digit twice, apart, back to a renumbered week", 212, {{"a", 1}, {"b", 0}}, {"a", "b", "a"},
         {1, 1, 1}},
        {"digit 0 names week -1", 102, {{"a", 0}, {"m", -1}, {"b", 1}, {"c", 5}}, {"a", "m", "b", "c"},
         {0, 1, 2, 3}},
        {"songs of one week apart in the catalogue stay together", 123456789, {{"a", 1}, {"b", 0}, {"c", 1}},
         {"b", "a", "c"},
         {0, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tap::GameConstants::weekOrder = c.weekOrder;
        // Destroys the old engine first; assigning the new one directly would construct it while
        // the old one is still alive.
        engine.reset();
        engine = std::make_unique<eng::Engine>(test::headless());
        engine->content().mount(tmp / "content");
        writeCatalogue("Songs", c.catalogue);
        loadLevelScene("Menu", "data/Songs");
        EXPECT_EQ(ids(level().listSong), c.ids);
        EXPECT_EQ(weeks(level().listSong), c.weeks);
        // The rebuild meets records that already carry new numbers, so it has to start from the
        // catalogue weeks again. With 213 the first build gives "b" week 0 and "a" week 1; picking
        // by those numbers would put "a" first and flip the list.
        tap::RemoteConfigEvents::onRemoteConfigLoad.emit();
        EXPECT_EQ(ids(level().listSong), c.ids) << "rebuilt";
        EXPECT_EQ(weeks(level().listSong), c.weeks) << "rebuilt";
    }
}

TEST_F(SongsLevelListTest, TheSameOrderAppliedTwiceGivesTheSameList) {
    tap::GameConstants::weekOrder = 213;
    writeCatalogue("Songs", {{"a", 0}, {"b", 1}, {"c", 1}, {"d", 2}});
    loadLevelScene("Menu", "data/Songs");
    const auto first = level().listSong;
    // The numbers are copied out before the rebuilds because the copied list shares its records
    // with the live one. Read afterwards, they would only be compared with themselves.
    const std::vector<int> firstWeeks = weeks(first);
    ASSERT_EQ(ids(first), (std::vector<std::string>{"b", "c", "a", "d"}));

    // Cached remote values, then the fresh ones: the same order twice.
    tap::RemoteConfigEvents::onRemoteConfigLoad.emit();
    tap::RemoteConfigEvents::onRemoteConfigLoad.emit();
    EXPECT_EQ(level().listSong, first);
    EXPECT_EQ(weeks(level().listSong), firstWeeks);
}

TEST_F(SongsLevelListTest, ARebuildKeepsTheCurrentSong) {
    writeCatalogue("Songs", {{"a", 0}, {"b", 1}, {"c", 2}});
    loadLevelScene("Menu", "data/Songs");
    level().StartGame(Mode::FreePlay, "c", false);
    ASSERT_EQ(level().currentSongId, 2);

    tap::GameConstants::weekOrder = 321;
    tap::RemoteConfigEvents::onRemoteConfigLoad.emit();
    ASSERT_EQ(ids(level().listSong), (std::vector<std::string>{"c", "b", "a"}));
    // The current song is held as an index into the list, so a rebuild has to move it. Song "c"
    // goes from index 2 to index 0; an index left at 2 would now select "a".
    EXPECT_EQ(level().currentSongId, 0);
    ASSERT_NE(level().GetCurrentSong(), nullptr);
    EXPECT_EQ(level().GetCurrentSong()->id, "c");
}

TEST_F(SongsLevelListTest, EventModeUsesTheEventSongsAsTheyAre) {
    writeCatalogue("Songs", {{"a", 0}});
    writeCatalogue("Spring", {{"e1", 3}, {"e2", 0}});
    loadLevelScene("Menu", "data/Songs", "data/Spring");
    level().gameMode = Mode::EventMode;
    level().UpdateListSong();
    // The event list is taken over record for record and the week order plays no part: "e1" of
    // week 3 stays ahead of "e2" of week 0.
    EXPECT_EQ(level().listSong, level().eventSongData->listSong);
    EXPECT_EQ(weeks(level().listSong), (std::vector<int>{3, 0})) << "not renumbered";

    level().gameMode = Mode::FreePlay;
    level().UpdateListSong();
    EXPECT_EQ(ids(level().listSong), (std::vector<std::string>{"a"}));
}

TEST_F(SongsLevelListTest, WeekQueries) {
    writeCatalogue("Songs", {{"a", 0}, {"b", 0}, {"c", 1}, {"d", 2}});
    loadLevelScene("Menu", "data/Songs");
    tap::LevelController& l = level();

    EXPECT_EQ(ids(l.GetWeekSong(0)), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(ids(l.GetWeekSong(2)), (std::vector<std::string>{"d"}));
    // A week beyond the last one, or a negative one, gives an empty list.
    EXPECT_TRUE(l.GetWeekSong(3).empty());
    EXPECT_TRUE(l.GetWeekSong(-1).empty());

    EXPECT_EQ(l.GetMaxWeekLocal(), 2);
    EXPECT_EQ(l.GetMaxWeek(), 2) << "no downloadable weeks";
    // Each week is named after the singer of its first song, so "b", the second song of week 0,
    // adds no name.
    EXPECT_EQ(l.GetListWeekName(), (std::vector<std::string>{"a singer", "c singer", "d singer"}));
    l.currentWeek = 3;
    // The index wraps around the number of weeks. With weeks 0 to 2 there are three, so week 3
    // gives 3 % 3 = 0 and week 5 gives 5 % 3 = 2.
    EXPECT_EQ(l.GetWeekBannerIndex(), 0);
    l.currentWeek = 5;
    EXPECT_EQ(l.GetWeekBannerIndex(), 2);

    // The cap is the highest week index still allowed, not a count: 1 leaves weeks 0 and 1, and
    // the banner index then wraps at two.
    tap::GameConstants::maxWeeksInGame = 1;
    EXPECT_EQ(l.GetMaxWeekLocal(), 1);
    EXPECT_EQ(l.GetMaxWeek(), 1);
    EXPECT_EQ(l.GetListWeekName(), (std::vector<std::string>{"a singer", "c singer"}));
    l.currentWeek = 2;
    EXPECT_EQ(l.GetWeekBannerIndex(), 0);
}

TEST_F(SongsLevelListTest, TheWeekNamesOfAnEventListFollowWeekOrder) {
    writeCatalogue("Songs", {{"a", 0}});
    writeCatalogue("Spring", {{"late", 2}, {"early", 0}, {"again", 0}, {"gone", 9}, {"end", 3}});
    loadLevelScene("Menu", "data/Songs", "data/Spring");
    level().gameMode = Mode::EventMode;
    level().UpdateListSong();
    // The maximum comes from the last song, 3 here, and not from the largest week, 9. The names
    // then run through weeks 0 to 3: week 1 has no song and adds nothing, "again" is second in
    // week 0, and "gone" lies beyond the end.
    EXPECT_EQ(level().GetMaxWeekLocal(), 3) << "the week of the last song";
    EXPECT_EQ(level().GetListWeekName(), (std::vector<std::string>{"early singer", "late singer", "end singer"}));
}

TEST_F(SongsLevelListTest, AnEmptyCatalogueNeverCrashes) {
    writeCatalogue("Songs", {});
    loadLevelScene("Menu", "data/Songs");
    tap::LevelController& l = level();
    EXPECT_TRUE(l.listSong.empty());
    EXPECT_TRUE(engine->log().contains("[LevelController] The song catalogue has no songs"));

    EXPECT_EQ(l.GetCurrentSong(), nullptr);
    EXPECT_EQ(l.SetRandomSong(), nullptr);
    l.currentWeek = 2;
    l.StartGame(Mode::StoryMode, "a", true);
    EXPECT_FALSE(l.isTryWeek) << "nothing is started";
    l.StartGame(Mode::FreePlay, "a", false);
    // The refused free-play start leaves the mode as it was.
    EXPECT_EQ(l.gameMode, Mode::StoryMode);
    EXPECT_EQ(engine->log().count("[LevelController] Can not start a song: the song list is empty"), 2);
    // No week at all is -1, because 0 already means that week 0 exists.
    EXPECT_EQ(l.GetMaxWeekLocal(), -1);
    EXPECT_TRUE(l.GetListWeekName().empty());
    // With no weeks there is nothing to wrap around, and a remainder by zero is undefined, so the
    // current week comes back unchanged.
    EXPECT_EQ(l.GetWeekBannerIndex(), 2);
}

TEST_F(SongsLevelListTest, NoCatalogueGivesAnEmptyList) {
    loadLevelScene("Menu", "");
    EXPECT_TRUE(level().listSong.empty());
    EXPECT_TRUE(engine->log().contains("[LevelController] No song catalogue: the song list is empty"));
}

TEST_F(SongsLevelListTest, ARandomSongComesFromTheListAndSelectsNothing) {
    writeCatalogue("Songs", {{"a", 0}, {"b", 1}, {"c", 2}});
    loadLevelScene("Menu", "data/Songs");
    level().currentSongId = 1;
    std::set<std::string> drawn;
    // If the draws are even, the chance that 60 of them miss one of the three songs is about 3 *
    // (2/3)^60, less than one in a billion.
    for (int i = 0; i < 60; ++i) {
        const auto song = level().SetRandomSong();
        ASSERT_NE(song, nullptr);
        drawn.insert(song->id);
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"a", "b", "c"}));
    EXPECT_EQ(level().currentSongId, 1);
}

} // namespace
