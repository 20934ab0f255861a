/*
 * Checks a single song record and the loaders that make such records from JSON: construction,
 * defaults, file names, speeds, the unlock of the opponent role, and how the catalogue and the
 * song id lists treat odd input. Loaders read from the engine's mounted content, so a test writes
 * its data there first and then loads it by path. Unlocks go through the engine's settings, and
 * the restart test shows them outliving the engine that stored them.
 */
#include "SongsFixture.h"

#include "core/SongCatalogue.h"
#include "core/SongIdList.h"

namespace {

using Mode = tap::LevelController::DifficultMode;

class SongsRecordTest : public test::SongsTest {};

TEST_F(SongsRecordTest, ConstructorsAndAddSongTakeTheirArgumentsInTheirOwnOrder) {
    tap::SongData data;
    // AddSong takes the name first and the id last, while the constructor starts with the id and
    // the file id. All four are strings, so the compiler accepts a mix-up and only the values
    // checked below reveal it.
    data.AddSong("Bài hát", "file2", "Ca sĩ", "song2");
    struct Case {
        tap::Song song;
        bool hasVocal;
        std::string line;
    } cases[] = {
        {tap::Song("song1", "file1", "Name", "Singer", true, false, true, false), false,
         "id :: song1 - fileID :: file1 - songName :: Name - singer :: Singer - unlock :: True - isOnline :: False - "
         "hasSongData :: True"},
        {tap::Song("song3", "", "N", "S", false, true, false, true), true,
         "id :: song3 - fileID ::  - songName :: N - singer :: S - unlock :: False - isOnline :: True - "
         "hasSongData :: False"},
        {*data.listSong.at(0), true,
         "id :: song2 - fileID :: file2 - songName :: Bài hát - singer :: Ca sĩ - unlock :: False - isOnline :: False - "
         "hasSongData :: True"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Checked on its own because the logged line does not mention the vocals.
        EXPECT_EQ(c.song.hasVocal, c.hasVocal);
        c.song.LogInfo();
        EXPECT_TRUE(logged(eng::LogLevel::Info, c.line));
    }
    const tap::Song& added = *data.listSong.at(0);
    // The search copy drops the diacritics, so a search typed without them can match "Bài hát".
    EXPECT_EQ(added.songNameUnicode, "Bai hat") << "search copies are filled when made";
    EXPECT_EQ(added.singerUnicode, "Ca si");
    EXPECT_EQ(added.week, 1);

    // The reference taken above points into the list, so it must not be used after this call.
    data.ClearSongs();
    EXPECT_TRUE(data.listSong.empty());
}

// These values matter beyond the constructor: the catalogue reader leaves a field at its default
// when the key is missing or null.
TEST_F(SongsRecordTest, APlainRecordHasTheDefaults) {
    const tap::Song song;
    EXPECT_EQ(song.speedMultipleEasy, 1);
    EXPECT_EQ(song.speedMultiple, 1);
    EXPECT_EQ(song.speedMultipleHard, 1);
    EXPECT_TRUE(song.hasVocal);
    // The default is week 1 although weeks count from 0, so a song of the opening week has to
    // state its 0.
    EXPECT_EQ(song.week, 1);
    EXPECT_EQ(song.catalogueWeek, 1);
    EXPECT_EQ(song.weekId, "");
    EXPECT_FALSE(song.isDataSwap);
    EXPECT_TRUE(song.isSelectBackground);
    EXPECT_TRUE(song.isIncludeInBuild);
    EXPECT_FALSE(song.isMappingNote);
    EXPECT_FALSE(song.unlock);
    EXPECT_FALSE(song.IsOnline);
    EXPECT_TRUE(song.hasSongData);
    EXPECT_EQ(song.costAds, 0);
}

// The file id wins, and an empty one falls back to the song id. The suffixes are added only when
// the song has vocals; without them both names lead to the same single file, so "y" gives "y"
// twice instead of "y_Inst" and "y_Voices".
TEST_F(SongsRecordTest, FileNamesFollowTheFileIdAndTheVocals) {
    const struct {
        std::string fileId;
        bool hasVocal;
        std::string file, inst, voices;
    } cases[] = {
        {"", true, "x", "x_Inst", "x_Voices"},
        {"y", true, "y", "y_Inst", "y_Voices"},
        {"y", false, "y", "y", "y"},
        {"", false, "x", "x", "x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file + (c.hasVocal ? " with vocals" : " without"));
        tap::Song song("x", c.fileId, "", "", false, false, true, c.hasVocal);
        EXPECT_EQ(song.GetFileId(), c.file);
        EXPECT_EQ(song.GetInstFileName(), c.inst);
        EXPECT_EQ(song.GetVoicesFileName(), c.voices);
    }
}

TEST_F(SongsRecordTest, SpeedMultipleByDifficultyAndNormalForAnyOtherValue) {
    tap::Song song;
    song.speedMultipleEasy = 0.5f;
    song.speedMultiple = 1.5f;
    song.speedMultipleHard = 2.5f;
    // The casts produce values outside the enumerators, and these get the normal speed. The speeds
    // are exactly representable as floats, so comparing with plain equality is fine.
    const std::pair<Mode, float> cases[] = {
        {Mode::easy, 0.5f}, {Mode::normal, 1.5f}, {Mode::hard, 2.5f}, {static_cast<Mode>(7), 1.5f},
        {static_cast<Mode>(-1), 1.5f}};
    for (const auto& [mode, expected] : cases) EXPECT_EQ(song.GetSpeedMultiple(mode), expected) << int(mode);
}

TEST_F(SongsRecordTest, OpponentRoleUnlockedByTheDefaultListOrTheStoredKey) {
    tap::Song tutorial("tutorial", "", "", "", false, false, true, true);
    tap::Song other("sunrise", "", "", "", false, false, true, true);
    EXPECT_TRUE(tutorial.IsChar2Unlocked()) << "in the shipped default list, nothing stored";
    // Asking does not store anything; the default list is consulted without turning its answer
    // into a saved unlock.
    EXPECT_FALSE(engine->settings().has("IsUnlockChar2tutorial"));
    EXPECT_FALSE(other.IsChar2Unlocked());

    other.UnlockChar2();
    // The key is the fixed prefix followed by the song id, so changing either one loses the
    // unlocks that players have already stored.
    EXPECT_EQ(engine->settings().getInt("IsUnlockChar2sunrise"), 1);
    EXPECT_TRUE(engine->settings().dirty()) << "saved at the next flush";
    EXPECT_TRUE(other.IsChar2Unlocked());

    // Once stored, the default list no longer matters.
    writeData("data/DefaultUnlockSongIds", eng::Json::array());
    EXPECT_TRUE(other.IsChar2Unlocked());
    EXPECT_FALSE(tutorial.IsChar2Unlocked());
}

TEST_F(SongsRecordTest, AnOpponentUnlockSurvivesARestart) {
    eng::EngineConfig config = test::headless();
    // Both engines get the same data directory, which is how the second finds what the first one
    // saved.
    config.dataDir = tmp / "data";
    engine.reset();
    engine = std::make_unique<eng::Engine>(config);
    tap::Song("sunrise", "", "", "", false, false, true, true).UnlockChar2();
    // The unlock has only marked the settings as changed, and the test never flushes them itself;
    // they are on disk afterwards because destroying the engine saves them.
    engine.reset();

    engine = std::make_unique<eng::Engine>(config);
    EXPECT_EQ(engine->settings().getInt("IsUnlockChar2sunrise"), 1);
}

TEST_F(SongsRecordTest, TheShippedCatalogueAndLists) {
    const auto data = tap::SongCatalogue::load(engine->content());
    ASSERT_NE(data, nullptr);
    // The generated demo catalogue: the tutorial opens week 0 and the story goes on from week 1.
    ASSERT_GE(data->listSong.size(), 2u);
    // The size was asserted first, since a failed ASSERT ends the test before the first two
    // entries are indexed.
    const tap::Song& first = *data->listSong[0];
    EXPECT_EQ(first.id, "tutorial");
    EXPECT_EQ(first.week, 0);
    // Straight after loading both week fields agree; they part only when a level list renumbers
    // the week.
    EXPECT_EQ(first.catalogueWeek, 0);
    EXPECT_EQ(data->listSong[1]->week, 1);
    EXPECT_TRUE(data->eventData.is_object());

    for (const auto path : {tap::SongIdList::kDefaultUnlockedSongs, tap::SongIdList::kDefaultUnlockSongIds}) {
        const auto list = tap::SongIdList::load(engine->content(), path);
        EXPECT_NE(std::find(list.begin(), list.end(), "tutorial"), list.end()) << path;
    }
}

// Values of the wrong JSON type are converted where that makes sense: numbers given as text, a
// number used as an id, and booleans spelled as text in any letter case, such as "FALSE" and
// "True".
TEST_F(SongsRecordTest, TheCatalogueIsReadLeniently) {
    writeData("data/Lenient", eng::Json::parse(R"({
        "listSong": [
            {"id": "full", "songName": "Full", "singer": "S", "fileId": "f", "speedMultipleEasy": "0.5",
             "speedMultiple": 2, "speedMultipleHard": "3", "hasVocal": "FALSE", "week": "4", "weekId": "pack-1",
             "myCharacterIcon": "icons/me", "opCharacterIcon": "icons/op", "isDataSwap": true,
             "isSelectBackground": "false", "isIncludeInBuild": false, "isMappingNote": "True", "unlock": "true",
             "IsOnline": true, "hasSongData": false, "costAds": "2.9"},
            {"id": 42},
            {"id": "nulls", "week": null, "hasVocal": null}
        ],
        "eventData": {"eventId": "spring", "days": [1, 2]}
    })"));
    const auto data = tap::SongCatalogue::load(engine->content(), "data/Lenient");
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->listSong.size(), 3u);

    const tap::Song& full = *data->listSong[0];
    EXPECT_EQ(full.songName, "Full");
    EXPECT_EQ(full.singer, "S");
    EXPECT_EQ(full.fileId, "f");
    EXPECT_EQ(full.speedMultipleEasy, 0.5f);
    EXPECT_EQ(full.speedMultiple, 2.f);
    EXPECT_EQ(full.speedMultipleHard, 3.f);
    EXPECT_FALSE(full.hasVocal);
    EXPECT_EQ(full.week, 4);
    // One JSON key fills both fields, so the catalogue's own number survives a later renumbering
    // of the week.
    EXPECT_EQ(full.catalogueWeek, 4);
    EXPECT_EQ(full.weekId, "pack-1");
    EXPECT_EQ(full.myCharacterIcon, "icons/me");
    EXPECT_EQ(full.opCharacterIcon, "icons/op");
    EXPECT_TRUE(full.isDataSwap);
    EXPECT_FALSE(full.isSelectBackground);
    EXPECT_FALSE(full.isIncludeInBuild);
    EXPECT_TRUE(full.isMappingNote);
    EXPECT_TRUE(full.unlock);
    EXPECT_TRUE(full.IsOnline);
    EXPECT_FALSE(full.hasSongData);
    EXPECT_EQ(full.costAds, 2) << "truncated toward zero";

    EXPECT_EQ(data->listSong[1]->id, "42") << "a number as text";
    EXPECT_EQ(data->listSong[1]->week, 1) << "missing keys keep the defaults";
    EXPECT_EQ(data->listSong[2]->week, 1) << "null counts as missing";
    EXPECT_TRUE(data->listSong[2]->hasVocal);

    // The event data is handed on as plain JSON, with no fields picked out or converted.
    EXPECT_EQ(data->eventData, eng::Json::parse(R"({"eventId": "spring", "days": [1, 2]})"));
}

TEST_F(SongsRecordTest, SongsWhoseNamesAreNotPlainAreSkipped) {
    const struct {
        const char* key;
        eng::Json value;
    } refused[] = {
        {"id", "../up"}, {"id", "a/b"}, {"id", ""}, {"id", "with space"}, {"id", ".."}, {"id", "a..b"},
        {"fileId", "x/../../y"}, {"fileId", "back\\slash"}, {"weekId", "/etc"}, {"weekId", "pack\n1"},
    };
    // An empty file id or week id is accepted, unlike an empty id, because both fields are
    // optional.
    eng::Json list = eng::Json::array({eng::Json{{"id", "kept"}, {"fileId", ""}, {"weekId", ""}}});
    for (const auto& r : refused) {
        eng::Json song = {{"id", "ok"}};
        // Each song starts with a valid id and then gets exactly one bad field, so a refusal can
        // only come from that field. For the "id" entries this replaces the valid one.
        song[r.key] = r.value;
        list.push_back(song);
    }
    list.push_back(eng::Json{{"id", "also_kept-1.0"}, {"fileId", "file.v2"}, {"weekId", "Week_3"}});
    writeData("data/Names", eng::Json{{"listSong", list}});

    const auto data = tap::SongCatalogue::load(engine->content(), "data/Names");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(ids(data->listSong), (std::vector<std::string>{"kept", "also_kept-1.0"}));
    // One line for each refused song: a song reported twice or dropped silently would change the
    // count.
    EXPECT_EQ(engine->log().count("Song catalogue: skipped a song whose "), static_cast<int>(std::size(refused)));
    EXPECT_TRUE(engine->log().contains("Song catalogue: skipped a song whose id \"../up\" is not a plain name"));
    EXPECT_TRUE(engine->log().contains("Song catalogue: skipped a song whose weekId \"/etc\" is not a plain name"));
}

TEST_F(SongsRecordTest, MissingOrMalformedDataGivesNothing) {
    // A catalogue that cannot be read is a null pointer, while an id list that cannot be read is
    // just empty, so only callers of the catalogue have to check for null.
    EXPECT_EQ(tap::SongCatalogue::load(engine->content(), "data/Nowhere"), nullptr);
    EXPECT_TRUE(tap::SongIdList::load(engine->content(), "data/Nowhere").empty());

    writeData("data/NotAList", eng::Json{{"ids", "tutorial"}});
    EXPECT_TRUE(tap::SongIdList::load(engine->content(), "data/NotAList").empty());
    EXPECT_TRUE(engine->log().contains("Song id list data/NotAList is not an array"));

    writeData("data/Mixed", eng::Json::array({"a", 3, nullptr, "b"}));
    // Entries that are not strings are dropped and the rest keep their order. The 3 is not turned
    // into text here, unlike a numeric id in the catalogue.
    EXPECT_EQ(tap::SongIdList::load(engine->content(), "data/Mixed"), (std::vector<std::string>{"a", "b"}));

    // Written as raw text, because a parsed JSON value cannot hold broken syntax.
    tmp.write("content/data/Broken.json", "{\"listSong\": [");
    engine->content().mount(tmp / "content");
    EXPECT_EQ(tap::SongCatalogue::load(engine->content(), "data/Broken"), nullptr);

    // Valid JSON of the wrong shape, an array where an object belongs, still gives a catalogue,
    // only one without songs. Null is kept for data that is missing or does not parse.
    writeData("data/NoSongs", eng::Json::array());
    const auto empty = tap::SongCatalogue::load(engine->content(), "data/NoSongs");
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->listSong.empty());
}

} // namespace
