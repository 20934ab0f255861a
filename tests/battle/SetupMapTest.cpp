/*
 * Builds a whole battle scene from a song and checks what the setup leaves behind: the map under
 * the stage, the tap line, the beat-clock entries, health and camera fit, or the return to the
 * menus when content is missing. Songs, content files and the screen size are arranged before
 * buildSetupScene, because the checks read its result right after it. The parameterised suites run
 * one body over a table of screens or of failure causes.
 */
#include "battle/SetupFixture.h"

#include "content/AssetDeliveryDownload.h"
#include "core/ImageAnimate.h"
#include "engine/AssetPack.h"

#include <cmath>

namespace test {
namespace {

class SetupMapTest : public SetupFixture {};

// The id selects the map and the file id the chart: an id of nomap fails on the map, a file id of
// nochart on the chart. The four flags are the same for every song made here, so a test needing
// another value sets the field afterwards.
std::shared_ptr<tap::Song> testSong(const char* id, const char* fileId) {
    return std::make_shared<tap::Song>(id, fileId, "Tune", "Band", true, false, true, false);
}

TEST_F(SetupMapTest, BuildsTheSongMapUnderTheStageWithItsTapLineTicksAndHealth) {
    buildSetupScene();
    ASSERT_TRUE(map);
    eng::SceneObject& stage = object("Background");
    EXPECT_EQ(map->object().parent(), &stage);
    // The template's own local pose is kept.
    EXPECT_FLOAT_EQ(map->object().localPosition().y, 0.5f);
    for (tap::Character* c : {map->myPlayer.get(), map->opPlayer.get(), map->girlFriendPlayer.get()}) {
        ASSERT_TRUE(c);
        EXPECT_TRUE(c->object().activeInHierarchy()) << c->object().name();
    }

    // The tap line: a new copy under the controller, hidden until the HUD drops it in, its presses
    // in lane order.
    eng::SceneObject* line = controller->tTapArea.get();
    ASSERT_TRUE(line);
    EXPECT_EQ(line->parent(), &controller->object());
    EXPECT_FALSE(line->activeSelf());
    // Heights are laid out for a camera size of 5 and stretched by size / 5, so the expected value
    // has to follow the camera the scene ended up with.
    const float k = camera->size() / 5.0f;
    EXPECT_NEAR(line->localPosition().y, tap::GameConstants::linePositionY * k, 1e-4f);
    ASSERT_EQ(controller->listTouchEffect.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        ASSERT_TRUE(controller->listTouchEffect[i]);
        EXPECT_EQ(controller->listTouchEffect[i]->object().name(), "Press" + std::to_string(i));
    }

    // The beat clock reaches the stage, the tap line and the singers.
    const auto ticks = [&](const eng::SceneObject* o) {
        return std::any_of(music->listTick.begin(), music->listTick.end(), [o](const auto& r) { return r.get() == o; });
    };
    EXPECT_TRUE(ticks(&map->object()));
    EXPECT_TRUE(ticks(map->object().find("Lamp")));
    EXPECT_TRUE(ticks(line));
    music->onBPMTick.emit(150);
    for (tap::Character* c : {map->myPlayer.get(), map->opPlayer.get(), map->girlFriendPlayer.get()})
        EXPECT_FLOAT_EQ(c->currentBpm, 150.0f) << c->object().name();

    controller->RemoveTick(*map);
    EXPECT_FALSE(ticks(&map->object()));
    EXPECT_FALSE(ticks(map->object().find("Lamp")));
    // A singer still connected would now read 90; keeping 150 shows that RemoveTick also cut the
    // tempo signal, not just the list entries.
    music->onBPMTick.emit(90);
    EXPECT_FLOAT_EQ(map->myPlayer->currentBpm, 150.0f);

    EXPECT_EQ(health->maxHealth, kMapHealth);
    EXPECT_EQ(health->health, kMapHealth / 2);
}

TEST_F(SetupMapTest, APackSongsMapComesFromTheLoadedPackOfItsWeek) {
    tmp.write("pack/maps/s9.tmpl", mapTemplate("PackMap", "PackHero", "PackRival", "PackFriend").dump());
    const auto pack = eng::AssetPack::mount(engine.content(), "week9", tmp / "pack", tmp / "cache");
    ASSERT_TRUE(pack);
    tap::AssetDeliveryDownload* delivery = tap::AssetDeliveryDownload::Instance();
    ASSERT_TRUE(delivery);
    delivery->currentAsset = pack;
    delivery->weekId = "week9";
    song = testSong("s9", kChartFile);
    // Marking the song as not included in the build sends the map lookup to the loaded pack; the
    // delivery and the song both name week9.
    song->isIncludeInBuild = false;
    song->weekId = "week9";
    buildSetupScene();
    ASSERT_TRUE(map);
    EXPECT_EQ(map->object().name(), "PackMap");
    EXPECT_EQ(map->myPlayer->object().name(), "PackHero");
    EXPECT_TRUE(stepUntilPlaying());
}

TEST_F(SetupMapTest, NoStartAnimationsMakesTheBattleReadyBeforeTheAudioThenPlays) {
    buildSetupScene();
    EXPECT_TRUE(controller->isReady);
    EXPECT_FALSE(music->CanStartGame());
    EXPECT_TRUE(stepUntilPlaying());
    EXPECT_GT(controller->timeMoving, 0.0f);
}

// A screen in pixels and the camera size it has to give. The narrow 540 × 1080 needs 6.4, while
// 720 × 960 and the square screen share 5.3333, so going wider than 3:4 does not shrink the view
// there.
struct CameraCase {
    int width, height;
    float size;
};

class SetupCameraTest : public SetupFixture, public ::testing::WithParamInterface<CameraCase> {};

TEST_P(SetupCameraTest, FitsTheCameraAndKeepsMarkersTapLineAndStageOnScreen) {
    const CameraCase c = GetParam();
    engine.input().setScreenSize(c.width, c.height);
    buildSetupScene();
    EXPECT_NEAR(camera->size(), c.size, 1e-3f);
    const float k = c.size / 5.0f;
    EXPECT_NEAR(object("Bottom").localPosition().y, kBottomY * k, 1e-3f);
    EXPECT_NEAR(object("Top").localPosition().y, kTopY * k, 1e-3f);
    EXPECT_NEAR(controller->tTapArea->localPosition().y, kTapLineY * k, 1e-3f);
    EXPECT_NEAR(object("Background").localScale().x, 2 * k, 1e-3f);
    // The fall distance is measured after the move.
    EXPECT_NEAR(controller->distanceMoving, kLaneY - kTapLineY * k, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Aspects, SetupCameraTest,
                         ::testing::Values(CameraCase{540, 1080, 6.4f}, CameraCase{720, 960, 5.3333f},
                                           CameraCase{1080, 1080, 5.3333f}));

TEST_F(SetupMapTest, ATempoOfZeroMeansNoTimedFocus) {
    buildSetupScene([&] {
        // The scene build writes the default chart; this one wins.
        tmp.write(std::string("content/Level/") + kChartFile + ".json", chartOf({{noteRow(1.0f, 0, true)}}, 0).dump());
    });
    // The focus interval is computed from the tempo, and a tempo of 0 gives infinity, which no
    // running clock reaches.
    EXPECT_TRUE(std::isinf(controller->timeChangeFocus));
    EXPECT_EQ(logLines(" time change focus num 4 + bpm 0 ").size(), 1u);
}

// Failures never leave a battle waiting behind the overlay: each one logs and returns to the menus.
struct FailureCase {
    // Becomes the suffix of the test's name, so it has to be unique and made of letters and
    // digits.
    const char* name;
    // Changes the song or the content before the scene is built.
    std::function<void(std::shared_ptr<tap::Song>& song, const TempFolder& folder)> arrange;
    const char* errorLine;
};

class SetupFailureTest : public SetupFixture, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(SetupFailureTest, LogsAndReturnsToTheMenus) {
    // Runs before the build because the scene reads the song and its files then. The song's
    // pointer is passed by reference, so a case can replace the song whole.
    GetParam().arrange(song, tmp);
    buildSetupScene();
    EXPECT_TRUE(leftForMenus());
    EXPECT_FALSE(logLines(GetParam().errorLine).empty());
    EXPECT_NE(controller->gameState, tap::GameState::PLAYING);
}

INSTANTIATE_TEST_SUITE_P(
    Causes, SetupFailureTest,
    ::testing::Values(
        FailureCase{"MissingMap", [](auto& song, const auto&) { song = testSong("nomap", "tune"); },
                    "the map of song nomap is not found in the game"},
        FailureCase{"PackNotLoaded",
                    [](auto& song, const auto&) {
                        // With the song marked as not included in the build and no pack loaded,
                        // the error names the week instead of the song.
                        song = testSong("s1", "tune");
                        song->isIncludeInBuild = false;
                        song->weekId = "week7";
                    },
                    "Map is not found from downloaded asset week7"},
        FailureCase{"MissingChart", [](auto& song, const auto&) { song = testSong("s1", "nochart"); },
                    "song s1 has no chart to play"},
        FailureCase{"MusicFails",
                    [](auto&, const auto& folder) {
                        std::filesystem::remove(folder / "content/MusicData/tune_Inst.wav");
                    },
                    "the music of song s1 could not be loaded"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace test
