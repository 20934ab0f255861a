/*
 * Covers the three sources a song's audio can come from, and when each reports back. Music files
 * complete in a later frame, map clips at the next step, and a custom clip inside the call itself.
 * The fixture counts the completion and error events, while the log lines tell which files were
 * requested and which tracks were ready at each check. Tests that loop over cases share one
 * player, so they clear counters and channels before each load.
 */
#include "MusicPlayerFixture.h"

#include "engine/AudioLoader.h"

#include <functional>

namespace {

using MusicPlayerLoadTest = test::MusicPlayerFixture;

// The full path follows this prefix, so lines() with it gives the requested files in the order of
// the requests.
const std::string kLoadFrom = "load from directory :: path :: ";

TEST_F(MusicPlayerLoadTest, WakingMakesOneChildChannelForEachTrack) {
    ASSERT_TRUE(player->audioSource);
    ASSERT_TRUE(player->voiceSource);
    EXPECT_NE(&inst(), &voices());
    EXPECT_EQ(inst().object().parent(), &player->object());
    EXPECT_EQ(voices().object().parent(), &player->object());
    EXPECT_EQ(lines("Init audio source").size(), 1u);
}

TEST_F(MusicPlayerLoadTest, SongWithoutVoicesRequestsOneFile) {
    writeSong("content/MusicData/beat.mp3", 2);
    // The voices file exists as well, so the single request below follows from the song having no
    // voices and not from a missing file. Such a song also uses the plain name beat.mp3 instead of
    // beat_Inst.mp3.
    writeSong("content/MusicData/beat_Voices.mp3", 2);
    player->LoadSongAudio(song(false), nullptr);
    EXPECT_EQ(lines(kLoadFrom), std::vector{kLoadFrom + (tmp / "content/MusicData/beat.mp3").string()});
    EXPECT_EQ(completions, 0) << "files arrive in a later frame";

    engine.step(1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(lines("Load song complete"), std::vector<std::string>{"Load song complete  audio 1 "});
    EXPECT_FLOAT_EQ(player->GetLength(), 2);
    EXPECT_EQ(voices().clip(), nullptr);
    EXPECT_TRUE(player->isLoaded);
    EXPECT_TRUE(player->isFileLoaded);

    engine.step(3);
    EXPECT_EQ(completions, 1);
}

// heldAlready is the content path, without extension, of the clip loaded beforehand so that it
// arrives first. checks lists the log lines expected in order.
struct SecondFileCase {
    const char* name;
    const char* heldAlready;
    std::vector<std::string> checks;
};

// Each order in a fresh engine, so no clip of another case is still shared by the loader.
class MusicPlayerSecondFileTest : public test::MusicPlayerFixture,
                                  public ::testing::WithParamInterface<SecondFileCase> {};

// Completion waits for the second file, whichever arrives first. A clip the loader still
// shares completes before one it has to decode.
TEST_P(MusicPlayerSecondFileTest, SongWithVoicesCompletesOnceAfterTheSecondFile) {
    const SecondFileCase& c = GetParam();
    writeSong("content/MusicData/beat_Inst.mp3", 3);
    writeSong("content/MusicData/beat_Voices.mp3", 3);
    auto& loader = engine.services().get<eng::AudioSystem>()->loader();
    // This reference must live until the load has run: it keeps the clip shared in the loader,
    // which is what decides the order of arrival.
    const Clip held = loader.loadContentNow(c.heldAlready);
    ASSERT_NE(held, nullptr);
    player->LoadSongAudio(song(true), nullptr);
    engine.step(2);

    const auto all = lines("Load song complete");
    EXPECT_EQ(all, c.checks);
    EXPECT_EQ(completions, 1);
    // The count was taken inside the completion handler. Raised after the first file it would be
    // 1, while all.size() is 2.
    EXPECT_EQ(checksAtCompletion, all.size()) << "raised at the second check";
    EXPECT_TRUE(inst().clip() && voices().clip());
}

// Whole lines are compared, so spaces count: with only the voices ready three spaces stand before
// "audio 2", and with only the instrumental ready one space trails "audio 1". The case name
// becomes part of the test name, so it may hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Orders, MusicPlayerSecondFileTest,
    ::testing::Values(SecondFileCase{"InstrumentalFirst", "MusicData/beat_Inst",
                                     {"Load song complete  audio 1 ", "Load song complete  audio 1  audio 2"}},
                      SecondFileCase{"VoicesFirst", "MusicData/beat_Voices",
                                     {"Load song complete   audio 2", "Load song complete  audio 1  audio 2"}}),
    [](const ::testing::TestParamInfo<SecondFileCase>& info) { return std::string(info.param.name); });

TEST_F(MusicPlayerLoadTest, DataFolderCopyWinsOverTheGamesOwn) {
    writeSong("content/MusicData/beat_Inst.mp3", 1);
    writeSong("content/MusicData/beat_Voices.mp3", 1);
    // The lengths tell the copies apart: 4 s from the data folder, 1 s from the content folder. No
    // voices file is written here, which shows that the folder is chosen for each file and not for
    // the song as a whole.
    writeSong("data/MusicData/beat_Inst.mp3", 4);
    player->LoadSongAudio(song(true), nullptr);
    EXPECT_EQ(lines(kLoadFrom), (std::vector{kLoadFrom + (tmp / "data/MusicData/beat_Inst.mp3").string(),
                                             kLoadFrom + (tmp / "content/MusicData/beat_Voices.mp3").string()}));
    engine.step(1);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(player->GetLength(), 4);
    EXPECT_DOUBLE_EQ(voices().clip()->length(), 1);
}

// Uses the plain headless setup instead of the fixture's temporary folders, so the tutorial's real
// files are loaded. Their decoding time is not fixed, hence stepping until completion with a limit
// instead of a set number of frames.
TEST(MusicPlayerDemoTest, TheGamesOwnSongLoadsBothTracks) {
    eng::Engine engine{test::headless()};
    eng::installAudio(engine);
    auto* player = engine.createObject("Music")->add<tap::MusicPlayer>();
    int completions = 0;
    player->onLoadMusicCompleted.connect([&] { ++completions; });
    const auto tutorial = std::make_shared<tap::Song>("tutorial", "", "Tutorial", "", true, false, true, true);
    player->LoadSongAudio(tutorial, nullptr);
    ASSERT_TRUE(engine.stepUntil([&] { return completions > 0; }, 5));
    EXPECT_GT(player->GetLength(), 0);
    EXPECT_DOUBLE_EQ(player->voiceSource->clip()->length(), player->GetLength());
}

TEST_F(MusicPlayerLoadTest, MapClipsCompleteAtTheNextPhysicsStep) {
    // Voices play when the song has them and the map brings a clip for them. Song yes and map yes
    // gives true; if either is missing, the instrumental plays alone.
    struct Case {
        const char* name;
        bool hasVocal;
        bool mapHasVoices;
        bool playsVoices;
        const char* check;
    };
    const std::vector<Case> cases = {
        {"both clips", true, true, true, "Load song complete  audio 1  audio 2"},
        {"song without voices", false, true, false, "Load song complete  audio 1 "},
        // Would never become ready if the voices were still waited for.
        {"map without voices clip", true, false, false, "Load song complete  audio 1 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case leaves a voices clip on the channel, and the second expects none there.
        voices().setClip(nullptr);
        completions = 0;
        tap::MapData& stage = map(clip("inst"), c.mapHasVoices ? clip("voices") : nullptr);
        const auto shared = song(c.hasVocal);
        player->LoadSongAudio(shared, &stage);
        EXPECT_EQ(completions, 0) << "not inside the call";
        // The instrumental is on its channel as soon as the call returns; only the completion
        // event waits for the step.
        EXPECT_EQ(inst().clip(), stage.musicInst);

        engine.step(1);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(lines("Load song complete").back(), c.check);
        EXPECT_EQ(player->hasVoices(), c.playsVoices);
        EXPECT_EQ(voices().clip() != nullptr, c.playsVoices);
        EXPECT_FALSE(player->isFileLoaded);
        EXPECT_EQ(shared->hasVocal, c.hasVocal) << "the song record stays as it was";

        player->Play();
        EXPECT_TRUE(inst().isPlaying());
        EXPECT_EQ(voices().isPlaying(), c.playsVoices);
        // Stops the channels, so that the isPlaying checks of the next case see the effect of its
        // own Play.
        player->Pause();
    }
    EXPECT_TRUE(lines(kLoadFrom).empty()) << "no music file is opened";
    // Counted over the three cases: the line comes from the map that lacks a clip the song wants,
    // and not from the song without voices.
    EXPECT_EQ(lines("Map 'Map' has no voices clip; song s1 plays without voices").size(), 1u);
}

TEST_F(MusicPlayerLoadTest, LoadsThatCannotCarryTheSongRaiseTheErrorNotCompletion) {
    // Three ways for a file to fail: a sound file without samples, a text under a sound file's
    // name, and an instrumental whose voices file is absent.
    writeSong("content/MusicData/silent.mp3", 0);
    tmp.write("content/MusicData/page.mp3", "<html>503</html>");
    writeSong("content/MusicData/beat_Inst.mp3", 2);
    // Each call makes a new song, so changing its fileId does not reach another case.
    auto named = [](const char* fileId, bool hasVocal) {
        auto s = song(hasVocal);
        s->fileId = fileId;
        return s;
    };
    struct Case {
        const char* name;
        std::function<void(tap::MusicPlayer&, tap::MapData&)> load;
    };
    // The second argument picks the source: nullptr means no map, so the music files are used,
    // while an empty Clip() is a custom clip that holds nothing. The two therefore test different
    // paths.
    const std::vector<Case> cases = {
        {"missing file", [&](auto& p, auto&) { p.LoadSongAudio(named("none", false), nullptr); }},
        {"not a sound file", [&](auto& p, auto&) { p.LoadSongAudio(named("page", false), nullptr); }},
        {"file of length 0", [&](auto& p, auto&) { p.LoadSongAudio(named("silent", false), nullptr); }},
        {"voices file missing", [&](auto& p, auto&) { p.LoadSongAudio(song(true), nullptr); }},
        {"map clip of length 0",
         [&](auto& p, auto& m) {
             // Replaces the map's usable clip before the load, so the length of 0 is what makes
             // this case fail.
             m.musicInst = clip("inst", 0);
             p.LoadSongAudio(song(false), &m);
         }},
        {"custom clip of length 0", [&](auto& p, auto&) { p.LoadSongAudio(song(false), clip("custom", 0)); }},
        {"custom without a clip", [&](auto& p, auto&) { p.LoadSongAudio(song(false), Clip()); }},
        {"no song", [&](auto& p, auto& m) { p.LoadSongAudio(nullptr, &m); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        errors = 0;
        completions = 0;
        inst().setClip(nullptr);
        tap::MapData& stage = map(clip("inst"), nullptr);
        c.load(*player, stage);
        // Some errors may come inside the call and others when a file arrives. Three frames leave
        // room for both, and for a second error that would break the count of 1.
        engine.step(3);
        EXPECT_EQ(errors, 1);
        EXPECT_EQ(completions, 0);
        EXPECT_FALSE(player->isLoaded);
    }
}

TEST_F(MusicPlayerLoadTest, CustomAudioCompletesInsideTheCallWithoutTouchingTheSong) {
    const auto shared = song(true);
    const Clip custom = clip("custom", 90);
    // The song has voices but the custom clip is a single track, so hasVoices() turns false while
    // the song's own flag stays true.
    player->LoadSongAudio(shared, custom);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(player->isLoaded);
    EXPECT_FALSE(player->isFileLoaded);
    EXPECT_FALSE(player->hasVoices());
    EXPECT_TRUE(shared->hasVocal) << "other screens still see a song with voices";
    EXPECT_EQ(inst().clip(), custom);
    EXPECT_FLOAT_EQ(player->GetLength(), 90);

    player->Dispose();
    EXPECT_EQ(inst().clip(), custom) << "the custom clip belongs to its owner";
    // Later frames must not raise completion a second time.
    engine.step(2);
    EXPECT_EQ(completions, 1);
}

// The second action follows before any frame, so the file is still on its way. In the map case a
// count of 2, or the file's clip on the channel, would mean that the first load had gone on beside
// the new one.
TEST_F(MusicPlayerLoadTest, ANewLoadOrDisposeEndsTheLoadOnItsWay) {
    writeSong("content/MusicData/beat.mp3", 2);
    struct Case {
        const char* name;
        std::function<void(tap::MusicPlayer&, tap::MapData&)> then;
        bool completes;
    };
    const std::vector<Case> cases = {
        {"dispose", [](auto& p, auto&) { p.Dispose(); }, false},
        {"map load", [](auto& p, auto& m) { p.LoadSongAudio(song(false), &m); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        completions = 0;
        inst().setClip(nullptr);
        tap::MapData& stage = map(clip("inst"), nullptr);
        player->LoadSongAudio(song(false), nullptr);
        c.then(*player, stage);
        engine.step(3);
        EXPECT_EQ(completions, c.completes ? 1 : 0);
        EXPECT_EQ(inst().clip(), c.completes ? stage.musicInst : nullptr) << "the file never arrives";
    }
}

} // namespace
