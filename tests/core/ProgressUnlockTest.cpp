/*
 * Covers how songs become unlocked: the price in ads and stars, what UnlockSong records, and the
 * setup pass that runs at launch until version 16 is stored. The pass does its work inside
 * launch(), so catalogue, stored settings and price table have to be in place before that call.
 * Results are read from the settings or through unlockedSongs(). Tests that try several cases call
 * reinstall() in between, because the version stored by one case would make the next launch skip
 * the pass.
 */
#include "ProgressFixture.h"

#include "core/Song.h"

namespace {

using tap::GameConstants;

class ProgressUnlockTest : public test::ProgressTest {
protected:
    // Ids of the level selection's list whose unlock is stored, in list order.
    std::vector<std::string> unlockedSongs() {
        std::vector<std::string> ids;
        // Needs both a level selection and a facade in the running scene; the list comes from the
        // first and the unlock state from the second.
        for (const auto& song : tap::LevelController::ins->listSong)
            if (facade().isSongUnlock(song->id)) ids.push_back(song->id);
        return ids;
    }
};

TEST_F(ProgressUnlockTest, TheFirstUnlockNeedsOneAdOrStarAndEveryLaterOneThree) {
    // The price depends on how many songs are unlocked already. 99999 lies past the last row of
    // the table, where the fallback's default happens to give 3 as well.
    const struct {
        int unlocked;
        int ads;
        int stars;
    } cases[] = {{0, 1, 1}, {1, 3, 3}, {2, 3, 3}, {500, 3, 3}, {99999, 3, 3}};
    launch();
    for (const auto& c : cases) {
        EXPECT_EQ(facade().getNumberAdsNeedToUnLock(c.unlocked), c.ads) << c.unlocked;
        EXPECT_EQ(facade().getNumberStarNeedToUnLock(c.unlocked), c.stars) << c.unlocked;
    }
}

TEST_F(ProgressUnlockTest, PastTheLastRowTheRemoteFallbacksApply) {
    launch();
    // These statics outlive the engine; the fixture restores the defaults before and after each
    // test, so the changes stay inside this one.
    GameConstants::adsToUnlockSong = 7;
    GameConstants::starsToUnlockSong = 2;
    EXPECT_EQ(facade().getNumberAdsNeedToUnLock(99999), 7);
    EXPECT_EQ(facade().getNumberStarNeedToUnLock(99999), 2);
    // A row's bound is exclusive: 99998 is still priced by the table, while 99999 already takes
    // the fallback.
    EXPECT_EQ(facade().getNumberAdsNeedToUnLock(99998), 3);
}

// Adding an id drops the oldest once two are held: a, b, c leaves "b,c". Duplicates are not
// merged, so adding a twice fills both places.
TEST_F(ProgressUnlockTest, TheRecentListKeepsTheTwoLatestIdsNewestLast) {
    const struct {
        std::vector<std::string> added;
        const char* stored;
    } cases[] = {
        {{"a"}, "a"},
        {{"a", "b"}, "a,b"},
        {{"a", "b", "c"}, "b,c"},
        {{"a", "b", "c", "d"}, "c,d"},
        {{"a", "a"}, "a,a"},
    };
    launch();
    for (const auto& c : cases) {
        // Clears what the row before stored; otherwise its ids would still be in the list.
        facade().setListLastSongsUnlock("");
        for (const auto& id : c.added) facade().setLastSongsUnlock(id);
        EXPECT_EQ(settings().getString("last_songs_unlock"), c.stored) << c.stored;
    }
    EXPECT_EQ(facade().getListLastSongsUnlock(), (std::vector<std::string>{"a", "a"}));
}

TEST_F(ProgressUnlockTest, UnlockingASongRecordsItAndReloadsTheFreePlayList) {
    launch({.withList = true});
    auto* list = engine->activeScene().find("Menu/List")->get<test::CountingSongList>();
    ASSERT_EQ(facade().listSongController.get(), list);

    facade().UnlockSong("sunrise");
    EXPECT_EQ(settings().getInt("unlock_song_sunrise"), 1);
    EXPECT_EQ(settings().getString("last_songs_unlock"), "sunrise");
    EXPECT_EQ(settings().getInt("total_number_song_unlock"), 1);
    EXPECT_EQ(list->reloads, 1);

    // The setup pass unlocked "tutorial" at launch without adding to the total or the recent list.
    // UnlockSong does not look at that state: it records the song in full, which brings the total
    // to 2.
    facade().UnlockSong("tutorial");
    EXPECT_EQ(settings().getString("last_songs_unlock"), "sunrise,tutorial");
    EXPECT_EQ(settings().getInt("total_number_song_unlock"), 2);
    EXPECT_EQ(list->reloads, 2);
}

TEST_F(ProgressUnlockTest, UnlockingWorksWithoutAFreePlayList) {
    launch();
    ASSERT_FALSE(facade().listSongController);
    facade().UnlockSong("sunrise");
    EXPECT_TRUE(facade().isSongUnlock("sunrise"));
    EXPECT_EQ(facade().getTotalNumberSongUnlock(), 1);

    // A list that has gone with its screen is not called either.
    launch({.withList = true});
    // The facade keeps its reference to the list, which has to read as unset once the object is
    // destroyed. The total of 2 below includes the unlock stored by the launch before.
    engine->destroy(engine->activeScene().find("Menu/List"));
    engine->step();
    facade().UnlockSong("tutorial");
    EXPECT_EQ(facade().getTotalNumberSongUnlock(), 2);
}

TEST_F(ProgressUnlockTest, AFreshInstallUnlocksTheDefaultSongsOnce) {
    launch();
    EXPECT_EQ(unlockedSongs(), (std::vector<std::string>{"tutorial"}));
    EXPECT_EQ(settings().getInt("unlock_song_tutorial"), 1);
    // A song the pass leaves locked gets no key at all, not a stored 0.
    EXPECT_FALSE(settings().has("unlock_song_sunrise"));
    EXPECT_EQ(settings().getInt("setup_song_data_version"), 16);
    EXPECT_EQ(settings().getInt("total_number_song_unlock"), 0) << "the pass is not an unlock by ads";

    // Stars that would unlock the second song are not looked at again.
    tap::GameStatic::saveHighScoreStar("sunrise", 3);
    // If the pass ran again, "tutorial" would come back as a default song and "sunrise" through
    // its stars. An empty list proves that the stored 16 stops it.
    facade().setSongStatus("tutorial", 0);
    launch();
    EXPECT_TRUE(unlockedSongs().empty());
    EXPECT_EQ(settings().getInt("setup_song_data_version"), 16);
}

TEST_F(ProgressUnlockTest, AStoredSetupVersionOfSixteenOrMoreSkipsThePass) {
    // 17 shows that the check is "at least 16", and that a higher stored version is not lowered to
    // 16.
    for (const int stored : {16, 17}) {
        reinstall();
        storeBeforeLaunch({{"setup_song_data_version", stored}, {"high_score_star_sunrise", 3}});
        launch();
        EXPECT_TRUE(unlockedSongs().empty()) << stored;
        EXPECT_EQ(settings().getInt("setup_song_data_version"), stored);
    }
}

TEST_F(ProgressUnlockTest, ALaunchMissingTheCatalogueOrTheLevelSelectionTriesAgainNextTime) {
    const struct {
        const char* what;
        test::MenuScene scene;
    } cases[] = {
        {"no catalogue", {.facadeCatalogue = ""}},
        {"no level selection", {.withLevel = false}},
    };
    for (const auto& c : cases) {
        reinstall();
        launch(c.scene);
        EXPECT_EQ(engine->log().count("Song Data is null"), 1) << c.what;
        // The version stays unset when the pass cannot run, and that is what lets the next launch
        // try again.
        EXPECT_FALSE(settings().has("setup_song_data_version")) << c.what;
        EXPECT_FALSE(settings().has("unlock_song_tutorial")) << c.what;

        launch();
        // Each launch has a new engine with its own log, so the message of the failed launch
        // cannot show up here.
        EXPECT_FALSE(engine->log().contains("Song Data is null")) << c.what;
        EXPECT_EQ(settings().getInt("setup_song_data_version"), 16) << c.what;
        EXPECT_EQ(unlockedSongs(), (std::vector<std::string>{"tutorial"})) << c.what;
    }
}

TEST_F(ProgressUnlockTest, ThePassUnlocksByDefaultListStarsAndAdsCountingAsItGoes) {
    // The pass goes through the songs in list order, and each unlock raises the price for those
    // after it. With one ad each, a is unlocked at a count of 0 for one ad, then b needs three and
    // stays locked. In the row with two stars, "tutorial" already counts as one, so a needs three
    // stars.
    const struct {
        const char* what;
        std::vector<std::pair<std::string, int>> songs;
        std::map<std::string, int> stored;
        std::vector<std::string> unlocked;
    } cases[] = {
        {"default ids match whatever the case",
         {{"TUTORIAL", 0}, {"a", 1}, {"b", 1}},
         {},
         {"TUTORIAL"}},
        {"three stars unlock a song and the one after it",
         {{"tutorial", 0}, {"a", 1}, {"b", 1}, {"c", 1}},
         {{"high_score_star_a", 3}},
         {"tutorial", "a", "b"}},
        {"two stars are not enough",
         {{"tutorial", 0}, {"a", 1}, {"b", 1}},
         {{"high_score_star_a", 2}},
         {"tutorial"}},
        {"the first unlock of the pass needs one ad",
         {{"a", 1}, {"b", 1}},
         {{"ads_song_a", 1}, {"ads_song_b", 1}},
         {"a"}},
        {"later unlocks need three ads",
         {{"a", 1}, {"b", 1}},
         {{"ads_song_a", 1}, {"ads_song_b", 3}},
         {"a", "b"}},
        {"a song already unlocked counts, so the next needs three ads",
         {{"a", 1}, {"b", 1}},
         {{"unlock_song_a", 1}, {"ads_song_b", 1}},
         {"a"}},
        {"with nothing counted yet one star unlocks",
         {{"a", 1}, {"b", 1}},
         {{"high_score_star_b", 1}},
         {"b"}},
    };
    for (const auto& c : cases) {
        // The catalogue lies in the content folder, which reinstall() leaves alone; each row
        // overwrites the same file before its launch reads it.
        writeCatalogue("Pass", c.songs);
        reinstall();
        storeBeforeLaunch(c.stored);
        launch({.levelCatalogue = "data/Pass", .facadeCatalogue = "data/Pass"});
        EXPECT_EQ(unlockedSongs(), c.unlocked) << c.what;
        EXPECT_EQ(settings().getInt("setup_song_data_version"), 16) << c.what;
    }
}

TEST_F(ProgressUnlockTest, TheSecondWalkCountsAnUnlockedSongWithEnoughStarsAgain) {
    // Two ads are enough while two songs are counted, not once three are.
    GameConstants::adsToUnlockTable = {{{3, 2}, {3, 2}, {99999, 5}}};
    writeCatalogue("Pass", {{"a", 1}, {"b", 1}, {"c", 1}});
    storeBeforeLaunch({{"high_score_star_a", 3}, {"ads_song_c", 2}});
    launch({.levelCatalogue = "data/Pass", .facadeCatalogue = "data/Pass"});
    // a by its stars and b after it; a again in the second walk makes three, so c needs five.
    EXPECT_EQ(unlockedSongs(), (std::vector<std::string>{"a", "b"}));
}

} // namespace
