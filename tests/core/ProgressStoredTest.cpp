/*
 * Checks the progress values GameStatic keeps in the settings: their keys, their defaults, the
 * rules applied on writing, and the lookups over the song list. Values go in through the facade
 * and are read back both through it and straight from the settings, so a wrong key cannot hide
 * behind a matching getter. A second launch() on the same data folder plays the part of a restart.
 * The lookup tests use a catalogue of six songs, which makes list positions known.
 */
#include "ProgressFixture.h"

#include "engine/Settings.h"

#include <functional>

namespace {

using tap::GameStatic;

class ProgressStoredTest : public test::ProgressTest {};

TEST_F(ProgressStoredTest, AFreshInstallReadsEveryDefault) {
    launch();
    // "sunrise" is used because the setup pass at launch leaves it locked, whereas "tutorial" is
    // unlocked by then.
    EXPECT_FALSE(facade().isSongUnlock("sunrise"));
    EXPECT_EQ(facade().getNumberAdsOfSong("sunrise"), 0);
    EXPECT_FALSE(facade().isFavoriteSong("sunrise"));
    EXPECT_EQ(GameStatic::getHighScore("sunrise"), 0);
    EXPECT_EQ(GameStatic::getHighScoreStar("sunrise"), 0);
    EXPECT_EQ(facade().getTotalNumberSongUnlock(), 0);
    EXPECT_TRUE(facade().getListLastSongsUnlock().empty());
}

TEST_F(ProgressStoredTest, EveryValueIsStoredUnderItsKeyAndSurvivesARestart) {
    // Each row carries its own write and read, so one loop covers instance methods and static ones
    // alike; the static ones ignore the facade they are handed.
    const struct {
        const char* key;
        int value;
        std::function<void(GameStatic&)> write;
        std::function<int(GameStatic&)> read;
    } cases[] = {
        {"unlock_song_sunrise", 1, [](GameStatic& g) { g.setSongStatus("sunrise", 1); },
         [](GameStatic& g) { return int(g.isSongUnlock("sunrise")); }},
        {"ads_song_sunrise", 2, [](GameStatic& g) { g.setNumberAdsOfSong("sunrise", 2); },
         [](GameStatic& g) { return g.getNumberAdsOfSong("sunrise"); }},
        {"favorite_song_sunrise", 1, [](GameStatic& g) { g.setFavoriteSong("sunrise", 1); },
         [](GameStatic& g) { return int(g.isFavoriteSong("sunrise")); }},
        {"high_score_sunrise", 1200, [](GameStatic&) { GameStatic::saveHighScore("sunrise", 1200); },
         [](GameStatic&) { return GameStatic::getHighScore("sunrise"); }},
        {"high_score_star_sunrise", 2, [](GameStatic&) { GameStatic::saveHighScoreStar("sunrise", 2); },
         [](GameStatic&) { return GameStatic::getHighScoreStar("sunrise"); }},
        {"total_number_song_unlock", 5,
         [](GameStatic& g) {
             // Setting 4 and counting once gives the expected 5, which covers the setter and the
             // increment in one row.
             g.setTotalNumberSongUnlock(4);
             g.countTotalNumberSongUnlock();
         },
         [](GameStatic& g) { return g.getTotalNumberSongUnlock(); }},
        {"setup_song_data_version", 20, [](GameStatic& g) { g.setupStatusListSong(20); },
         // Reached at 20 and not at 21: the stored version is 20.
         [](GameStatic& g) { return g.isSetupStatusListSong(20) && !g.isSetupStatusListSong(21) ? 20 : 0; }},
    };
    launch();
    for (const auto& c : cases) c.write(facade());
    facade().setListLastSongsUnlock("tutorial,sunrise");
    // The values are looked for on disk after one more frame, not right after each write.
    engine->step();

    // The file holds every value while the game runs on, so a crash keeps them.
    const eng::Settings onDisk(settings().file());
    // The fallback of -1 matches none of the expected values, so a missing key fails the check.
    for (const auto& c : cases) EXPECT_EQ(onDisk.getInt(c.key, -1), c.value) << c.key;
    EXPECT_EQ(onDisk.getString("last_songs_unlock"), "tutorial,sunrise");

    // The stored setup version of 20 is above 16, so the setup pass is skipped and changes none of
    // the stored values.
    launch();
    for (const auto& c : cases) {
        EXPECT_EQ(settings().getInt(c.key, -1), c.value) << c.key;
        EXPECT_EQ(c.read(facade()), c.value) << c.key;
    }
    EXPECT_EQ(facade().getListLastSongsUnlock(), (std::vector<std::string>{"tutorial", "sunrise"}));
}

TEST_F(ProgressStoredTest, FlagsAreOnOnlyAboveZero) {
    // The rows run on one launch, so the 0 after the 2 also shows a flag being turned off again.
    const struct {
        int stored;
        bool on;
    } cases[] = {{1, true}, {2, true}, {0, false}, {-1, false}};
    launch();
    for (const auto& c : cases) {
        facade().setSongStatus("sunrise", c.stored);
        facade().setFavoriteSong("sunrise", c.stored);
        EXPECT_EQ(facade().isSongUnlock("sunrise"), c.on) << c.stored;
        EXPECT_EQ(facade().isFavoriteSong("sunrise"), c.on) << c.stored;
    }
}

TEST_F(ProgressStoredTest, AHighScoreIsStoredOnlyWhenItBeatsTheStoredOne) {
    launch();
    EXPECT_TRUE(GameStatic::saveHighScore("sunrise", 500));
    // An equal score is refused as well: the new one has to be strictly higher, so 501 is the next
    // to be stored after 500.
    EXPECT_FALSE(GameStatic::saveHighScore("sunrise", 500));
    EXPECT_FALSE(GameStatic::saveHighScore("sunrise", 499));
    EXPECT_EQ(settings().getInt("high_score_sunrise"), 500);
    EXPECT_TRUE(GameStatic::saveHighScore("sunrise", 501));
    EXPECT_EQ(settings().getInt("high_score_sunrise"), 501);
    // A score of 0 never beats the default.
    EXPECT_FALSE(GameStatic::saveHighScore("week_1", 0));
    EXPECT_FALSE(settings().has("high_score_week_1"));
}

TEST_F(ProgressStoredTest, StarsAboveThreeAreStoredAsThree) {
    launch();
    // The limit is applied before the comparison: 5 is stored as 3, and a later 4 also becomes 3,
    // which does not beat it.
    EXPECT_TRUE(GameStatic::saveHighScoreStar("sunrise", 5));
    EXPECT_EQ(settings().getInt("high_score_star_sunrise"), 3);
    EXPECT_FALSE(GameStatic::saveHighScoreStar("sunrise", 4)) << "4 counts as 3, no better";
    EXPECT_FALSE(GameStatic::saveHighScoreStar("sunrise", 2));
    EXPECT_EQ(GameStatic::getHighScoreStar("sunrise"), 3);
}

class ProgressSongLookupTest : public test::ProgressTest {
protected:
    // Both components get the same catalogue, so the facade and the level selection agree on the
    // songs. gtest calls SetUp after the fixture's constructor, which has already made the content
    // folder.
    void SetUp() override {
        writeCatalogue("Six", {{"a", 1}, {"b", 1}, {"c", 1}, {"d", 2}, {"e", 2}, {"f", 2}});
        launch({.levelCatalogue = "data/Six", .facadeCatalogue = "data/Six"});
    }
};

// The result is the index of the first locked song minus one, and never below 0. With only f
// locked, index 5 gives 4; with d and f locked, index 3 gives 2. A 0 is ambiguous: it stands for a
// locked first song, a locked second song, or no locked song at all.
TEST_F(ProgressSongLookupTest, TheFirstLockedSongIsFoundOneBeforeItself) {
    const struct {
        std::vector<std::string> unlocked;
        int expected;
    } cases[] = {
        {{}, 0},
        {{"b", "c", "d", "e", "f"}, 0},
        {{"a", "b", "c", "d", "e", "f"}, 0},
        {{"a", "b", "c", "d", "e"}, 4},
        {{"a", "b", "c", "e"}, 2},
        {{"a"}, 0},
    };
    for (const auto& c : cases) {
        // Every song is locked again first, because the unlocks of the row before are still
        // stored.
        for (const char* id : {"a", "b", "c", "d", "e", "f"}) facade().setSongStatus(id, 0);
        for (const auto& id : c.unlocked) facade().setSongStatus(id, 1);
        EXPECT_EQ(facade().getFirstSongLock(), c.expected) << testing::PrintToString(c.unlocked);
    }
}

TEST_F(ProgressSongLookupTest, ASongIsFoundByItsExactId) {
    const auto& list = tap::LevelController::ins->listSong;
    // Pointers are compared: the lookup hands out the entry of the level selection's list itself,
    // not a copy.
    EXPECT_EQ(facade().getSongByID("d"), list[3]);
    EXPECT_EQ(facade().getSongByID("D"), nullptr) << "case counts";
    EXPECT_EQ(facade().getSongByID("d "), nullptr);
    EXPECT_EQ(facade().getSongByID(""), nullptr);
}

TEST_F(ProgressSongLookupTest, ThePreviousSongIsTheOneBeforeInTheList) {
    const auto& list = tap::LevelController::ins->listSong;
    // Null means either the first song or an unknown id; the caller cannot tell the two apart.
    EXPECT_EQ(facade().getPreviousSong("a"), nullptr) << "the first song has none";
    EXPECT_EQ(facade().getPreviousSong("b"), list[0]);
    EXPECT_EQ(facade().getPreviousSong("f"), list[4]);
    EXPECT_EQ(facade().getPreviousSong("F"), nullptr);
    EXPECT_EQ(facade().getPreviousSong("nowhere"), nullptr);
}

TEST_F(ProgressStoredTest, LookupsOverTheSongListFindNothingWithoutALevelSelection) {
    // The facade still has its own catalogue here, yet finds nothing, since the lookups walk the
    // level selection's list. The lookup fixture cannot be used, as its SetUp launches with that
    // list present.
    launch({.withLevel = false});
    EXPECT_EQ(facade().getFirstSongLock(), 0);
    EXPECT_EQ(facade().getSongByID("tutorial"), nullptr);
    EXPECT_EQ(facade().getPreviousSong("sunrise"), nullptr);
}

} // namespace
