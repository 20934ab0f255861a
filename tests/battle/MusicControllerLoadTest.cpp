/*
 * Follows the music controller from a song to a started battle. Init reads the chart, LoadMusic
 * hands the song to the player, and the event the player raises on a later frame makes the
 * controller report the start to the fake battle controller. A chart comes from the map when
 * useMap has set one, otherwise from JSON files in the temporary content folder. The tests read
 * the outcome from startCalls, CanStartGame and the engine's log.
 */
#include "MusicControllerFixture.h"

#include "core/LevelController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Mode = tap::LevelController::DifficultMode;

class MusicControllerLoadTest : public test::MusicControllerFixture {
protected:
    bool logged(const std::string& text) const { return engine.log().contains(text); }
};

TEST_F(MusicControllerLoadTest, TheChartFileIsTheFileIdWithTheDifficultyAppendedExceptForNormal) {
    // No map is set here, so Init has to read these files. Their tempos differ, so bpm tells which
    // one was opened.
    tmp.write("content/Level/tune.json", chart(101));
    tmp.write("content/Level/tune-easy.json", chart(102));
    tmp.write("content/Level/tune-hard.json", chart(103));
    auto* level = engine.createObject("Level")->add<tap::LevelController>();
    const struct {
        Mode mode;
        const char* file;
        int bpm;
    } cases[] = {{Mode::normal, "tune", 101}, {Mode::easy, "tune-easy", 102}, {Mode::hard, "tune-hard", 103}};
    for (const auto& c : cases) {
        level->gameDifficultMode = c.mode;
        music->Init(song(), controller);
        EXPECT_EQ(music->bpm, c.bpm) << c.file;
        EXPECT_TRUE(logged(std::string("Load file name ") + c.file)) << c.file;
    }
}

TEST_F(MusicControllerLoadTest, InitRewindsTheWalkAndKeepsTheSongAndController) {
    useMap(3, chart(90, eng::Json::parse(R"([{"notes": [[{"start_time": 0, "notes": [{"note_id": 1}]}]]}])"), 10));
    // Leftovers of an earlier run: index 4 lies beyond the single segment of this chart, so Init
    // has to bring it back to 0.
    music->canStartGame = true;
    music->currentSegmentIndex = 4;
    const auto s = song();
    music->Init(s, controller);
    EXPECT_EQ(music->currentSong, s);
    EXPECT_EQ(music->gameController.get(), controller);
    EXPECT_EQ(music->levelData.segments.size(), 1u);
    EXPECT_EQ(music->currentSegmentIndex, 0);
    EXPECT_FALSE(music->CanStartGame());
    EXPECT_TRUE(music->CanGenerateNextNote());
    EXPECT_TRUE(logged("Reset music controller"));
    EXPECT_EQ(music->maxNoteBonus, 3) << "10 x 150 / 400, truncated";
    EXPECT_TRUE(logged("id :: s1 - fileID :: tune")) << "the song's information line";
}

TEST_F(MusicControllerLoadTest, ReadyAudioStartsTheBattleOnceWithTheClockAtZero) {
    useMap(3, chart(100));
    const auto s = song();
    music->Init(s, controller);
    // Set after Init, so the zeros checked below must come from the audio becoming ready and not
    // from Init.
    music->nextLevelBeat = music->nextMusicBeat = 7;
    music->LoadMusic(s);
    EXPECT_TRUE(logged("StartLoadMusic :: "));
    EXPECT_TRUE(controller->startCalls.empty());
    EXPECT_FALSE(music->CanStartGame());

    engine.step();
    EXPECT_EQ(controller->startCalls, std::vector<int>{1});
    EXPECT_TRUE(music->CanStartGame());
    EXPECT_TRUE(music->CanGenerateNextNote());
    EXPECT_FLOAT_EQ(music->musicLength, 3);
    EXPECT_FLOAT_EQ(music->GetCurrentTimePlay(), 0);
    EXPECT_EQ(music->nextMusicBeat, 0);
    EXPECT_EQ(music->nextLevelBeat, 0);
    EXPECT_TRUE(logged("SongAudioLoadFinished"));
    EXPECT_TRUE(logged("totalTime :: 3"));

    // Half a second of frames at 1/60 s, enough to show a start reported again on later frames.
    engine.step(30);
    EXPECT_EQ(controller->startCalls, std::vector<int>{1}) << "reported once";
}

TEST_F(MusicControllerLoadTest, WithoutAChartOrWithoutAudioTheBattleStaysInPreparation) {
    const struct {
        const char* name;
        const char* fileId;
        bool chartLoaded;
        const char* line;
    } cases[] = {
        {"no chart", "nochart", false, "no level chart for this song, so its audio is not loaded"},
        {"no music file", "tune", true, "SongAudioLoadError"},
    };
    // Written for both cases: the first asks for another file id and finds no chart, the second
    // finds this one and fails at the audio instead.
    tmp.write("content/Level/tune.json", chart(100));
    for (const auto& c : cases) {
        const auto s = song(c.fileId);
        // No map: the music comes from the song's files, which do not exist.
        controller->map = nullptr;
        music->Init(s, controller);
        music->LoadMusic(s);
        engine.step(5);
        EXPECT_TRUE(logged(c.line)) << c.name;
        EXPECT_TRUE(controller->startCalls.empty()) << c.name;
        EXPECT_FALSE(music->CanStartGame()) << c.name;
        EXPECT_EQ(music->bpm, c.chartLoaded ? 100 : 0) << c.name << ": an unread chart leaves it empty";
    }
}

TEST_F(MusicControllerLoadTest, AMapWithAVideoKeepsTheScenesPlayer) {
    tap::MapData& map = useMap(3, chart(100));
    // The test needs some component in the video slot, not a real video player, so a beat receiver
    // fills it.
    map.videoPlayer = engine.createObject("Video")->add<test::BeatEar>();
    music->Init(song(), controller);
    EXPECT_TRUE(logged("Music videos are not available"));
    EXPECT_EQ(music->musicPlayer.get(), player);
}

TEST_F(MusicControllerLoadTest, DisposeUnsubscribesFromThePlayer) {
    useMap(3, chart(100));
    const auto s = song();
    music->Init(s, controller);
    music->LoadMusic(s);
    // Comes before any frame is stepped, while the load is still on its way. Both events are then
    // raised by hand, and a handler still connected would show up as a start call or an error
    // line.
    music->Dispose();
    player->onLoadMusicCompleted.emit();
    player->onLoadMusicError.emit();
    EXPECT_TRUE(controller->startCalls.empty());
    EXPECT_FALSE(logged("SongAudioLoadError"));
}

} // namespace
