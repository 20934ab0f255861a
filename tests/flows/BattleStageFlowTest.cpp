#include "BattleFlowFixture.h"

#include "battle/HealthBar.h"
#include "content/Character.h"
#include "content/MapData.h"
#include "core/ImageAnimate.h"
#include "engine/Camera.h"
#include "engine/SceneObject.h"
#include "platform/DebugConsole.h"

#include <array>
#include <cmath>

namespace {

// Neon Alley's chart alternates eight-second sections: the opponent sings from 4 s, the player
// from 12 s, and so on.
constexpr const char* kSong = "neon_alley";

class BattleStageFlow : public test::BattleFlowFixture {
protected:
    // How far the character stands from the middle of the view.
    float offCentre(const tap::Character& character) const {
        const eng::Camera* camera = battle->mainCamera.get();
        const float middle = camera ? camera->object().worldPosition().x : 0;
        return std::abs(character.GetCenterPosition().x - middle);
    }
};

TEST_F(BattleStageFlow, TheCameraFollowsTheSideThatSings) {
    ASSERT_TRUE(start(kSong, "normal", 0.0));
    struct Moment {
        float songTime;
        bool opponentSings;
    };
    // Late in each section, once the stage has had time to move.
    for (const Moment m : {Moment{10, true}, Moment{18, false}, Moment{26, true}, Moment{34, false}}) {
        ASSERT_TRUE(stepUntilSongTime(m.songTime)) << m.songTime;
        battle = tap::GameController::THIS.get();
        const tap::MapData* map = battle->mapData.get();
        ASSERT_TRUE(map && map->myPlayer && map->opPlayer);
        const tap::Character& singer = m.opponentSings ? *map->opPlayer : *map->myPlayer;
        const tap::Character& other = m.opponentSings ? *map->myPlayer : *map->opPlayer;
        EXPECT_LT(offCentre(singer), offCentre(other)) << "at " << m.songTime << " s the singer is nearer the middle";
        EXPECT_EQ(battle->focusCharacter.get(), &singer) << m.songTime;
    }
}

TEST_F(BattleStageFlow, EachLaneShowsItsPressWhenThePlayerHitsIt) {
    ASSERT_TRUE(start(kSong, "normal", 0.0));
    // The lowest a lane's press object sank, and the song time of its first press.
    std::array<float, 4> lowest{};
    std::array<float, 4> firstPress{-1, -1, -1, -1};
    test::BattleFlowFixture::FrameWatch watch(*engine, [&] {
        const tap::GameController* b = tap::GameController::THIS.get();
        if (!b || b->listTouchEffect.size() != 4) return;
        for (std::size_t lane = 0; lane < 4; ++lane) {
            const tap::ImageAnimate* press = b->listTouchEffect[lane].get();
            if (!press) continue;
            const float y = press->object().localPosition().y;
            if (y < lowest[lane]) lowest[lane] = y;
            if (y < 0 && firstPress[lane] < 0) firstPress[lane] = songTime();
        }
    });
    ASSERT_TRUE(stepUntilSongTime(20));
    ASSERT_GT(autoplay->touches(), 0);
    for (std::size_t lane = 0; lane < 4; ++lane) {
        EXPECT_LT(lowest[lane], -0.1f) << "lane " << lane << " sank while pressed";
        EXPECT_GE(firstPress[lane], 12.f) << "lane " << lane << ": no press before the player's first note";
    }
}

// "kc 0" from a command file, as --commands runs it: misses cost no health, so a battle nobody
// plays reaches the end of its song.
TEST_F(BattleStageFlow, KcFromTheCommandFileKeepsAnUnplayedBattleAlive) {
    makeEngine(tmp.write("commands.txt", "# once the battle's commands are in the console\n300 kc 0\n").string());
    ASSERT_TRUE(start(kSong, "normal", std::nullopt));
    const std::optional<eng::Json> line = finish();
    ASSERT_TRUE(line);
    EXPECT_TRUE(tap::GameController::notDie);
    EXPECT_EQ((*line)["end"], "song") << "nobody played, yet health never ran out";
    EXPECT_GT((*line)["miss"].get<int>(), 0);
    EXPECT_GT((*line)["health"].get<double>(), 0);
}

// "sc" typed into the console mid-battle swaps the player's and the opponent's characters.
TEST_F(BattleStageFlow, ScFromTheConsoleSwapsTheCharacters) {
    ASSERT_TRUE(start(kSong, "normal", std::nullopt));
    ASSERT_TRUE(stepUntilSongTime(1));
    auto* console = engine->services().get<platform::DebugConsole>();
    ASSERT_TRUE(console);

    battle = tap::GameController::THIS.get();
    tap::MapData* map = battle->mapData.get();
    ASSERT_TRUE(map && map->myPlayer && map->opPlayer);
    const tap::Character* me = map->myPlayer.get();
    const tap::Character* op = map->opPlayer.get();
    ASSERT_TRUE(console->execute("sc"));
    EXPECT_EQ(map->myPlayer.get(), op);
    EXPECT_EQ(map->opPlayer.get(), me);
    ASSERT_TRUE(console->execute("sc"));
    EXPECT_EQ(map->myPlayer.get(), me) << "a second swap swaps back";
    EXPECT_EQ(map->opPlayer.get(), op);
}

} // namespace
