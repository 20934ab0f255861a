#include "BattleSceneFixture.h"

#include "battle/GameUI.h"
#include "core/GameStatic.h"
#include "engine/Ease.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "services/AdsManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using tap::GameUI;

// The battle scene with a HUD of its own (skip button, score line, pause button, countdown
// layer, results and game-over panels), the saved-progress facade pointing at the controller,
// the ad stand-in and a video player on the map.
class HudLayersTest : public test::BattleSceneFixture {
protected:
    static constexpr float kFrame = 1.0f / 60;

    HudLayersTest() {
        const auto child = [](const char* name, bool active, eng::Json components = eng::Json::array()) {
            return eng::Json{{"name", name}, {"active", active}, {"components", components}};
        };
        engine.content().addTemplate(
            "test/Hud",
            eng::Json{{"name", "Hud"},
                      {"components", eng::Json::array({eng::Json{{"type", "GameUI"},
                                                                 {"gStartGameCountDown", "#/CountDown"},
                                                                 {"textInfo", "#/ScoreLine"},
                                                                 {"gButtonSkip", "#/Skip"},
                                                                 {"listStartGame", {"#/ScoreLine", "#/Pause"}},
                                                                 {"gGameResult", "#/Result"},
                                                                 {"gGameOver", "#/GameOver"}}})},
                      {"children", eng::Json::array({child("CountDown", false), child("Skip", false),
                                                     child("ScoreLine", true, eng::Json::array({{{"type", "Text"}}})),
                                                     child("Pause", true), child("Result", false),
                                                     child("GameOver", false)})}});
    }

    // The battle scene built with the HUD. A still battle (the controller disabled, so it never
    // starts or calls the HUD itself) unless `running`.
    void buildWithHud(bool running) {
        buildBattle(test::chartOf({{test::noteRow(2.0f, 0, true)}}), {}, [&] {
            hud = engine.content().loadTemplate("test/Hud")->instantiate(engine);
            ui = hud->get<GameUI>();
            tap::GameStatic* progress = engine.createObject("Progress")->add<tap::GameStatic>();
            progress->gameController = controller;
            engine.createObject("Ads")->add<tap::AdsManager>();
            video = engine.createObject("Video");
            map->videoPlayer = video->add<eng::SpriteRenderer>();
            if (running)
                controller->gameUI = ui;
            else
                controller->setEnabled(false);
        });
        engine.step();
    }

    bool shown(std::string_view path) const { return hud->find(path)->activeSelf(); }
    eng::SceneObject& tapLine() const { return object("TapLine"); }
    std::string scoreLine() const { return ui->textInfo->text(); }

    eng::SceneObject* hud = nullptr;
    eng::Ref<GameUI> ui;
    eng::SceneObject* video = nullptr;
};

// The animation layer hides the HUD, the tap line and the video and shows the skip button; back
// to the HUD, the tap line shows at once at y −10 and bounces back to its place over 0.5 s.
TEST_F(HudLayersTest, AnimationLayerThenHudWithTheTapLineDroppingIn) {
    buildWithHud(false);
    ui->StartAnimation();
    EXPECT_TRUE(shown("Skip"));
    EXPECT_FALSE(shown("ScoreLine"));
    EXPECT_FALSE(shown("Pause"));
    EXPECT_FALSE(tapLine().activeSelf());
    EXPECT_FALSE(video->activeSelf());

    ui->EndAnimation();
    EXPECT_FALSE(shown("Skip"));
    EXPECT_TRUE(shown("ScoreLine"));
    EXPECT_TRUE(shown("Pause"));
    EXPECT_TRUE(video->activeSelf());
    EXPECT_TRUE(tapLine().activeSelf());
    EXPECT_FLOAT_EQ(tapLine().localPosition().y, GameUI::kTapAreaDropY);

    const float rise = kTapLineY - GameUI::kTapAreaDropY;
    for (int frame = 1; frame <= 36; ++frame) {
        engine.step();
        const float progress = std::min(1.0f, static_cast<float>(frame) * kFrame / 0.5f);
        const float expected = GameUI::kTapAreaDropY + eng::applyEase(eng::Ease::InOutBounce, progress) * rise;
        ASSERT_NEAR(tapLine().localPosition().y, expected, 1e-4f) << "frame " << frame;
    }
    EXPECT_FLOAT_EQ(tapLine().localPosition().y, kTapLineY);
}

// A tap line already on screen stays where it is.
TEST_F(HudLayersTest, AVisibleTapLineDoesNotDropIn) {
    buildWithHud(false);
    ui->EndAnimation();
    EXPECT_FLOAT_EQ(tapLine().localPosition().y, kTapLineY);
    engine.step(10);
    EXPECT_FLOAT_EQ(tapLine().localPosition().y, kTapLineY);
}

TEST_F(HudLayersTest, ResultScreenHidesTheHudTheSkipButtonAndTheTapLine) {
    buildWithHud(false);
    ui->StartAnimation();
    ui->ShowResultScreen();
    EXPECT_TRUE(shown("Result"));
    EXPECT_FALSE(shown("Skip"));
    EXPECT_FALSE(shown("ScoreLine"));
    EXPECT_FALSE(shown("Pause"));
    EXPECT_FALSE(tapLine().activeSelf());
}

// Outside a battle (no saved-progress facade) only the HUD's own layers switch.
TEST_F(HudLayersTest, WithoutABattleOnlyTheHudLayersSwitch) {
    buildWithHud(false);
    tap::GameStatic::ins->gameController = {};
    ui->StartAnimation();
    EXPECT_TRUE(tapLine().activeSelf());
    EXPECT_TRUE(video->activeSelf());
    ui->EndAnimation();
    EXPECT_TRUE(shown("ScoreLine"));
    ui->UpdateScoreInfo();
    EXPECT_EQ(scoreLine(), "");
}

struct ScoreLineCase {
    float speedRate;
    int runningScore;  // the level selection's, from earlier songs or before a revive
    int score;
    int perfect, good, miss;
    const char* expected;
};

// Singer, song, the speed rate with at most one decimal (halves away from zero, read as the
// single-precision value is written), the grouped running score plus the song's, the misses and
// the accuracy.
TEST_F(HudLayersTest, ScoreLineFormat) {
    const std::vector<ScoreLineCase> cases = {
        {1.0f, 0, 0, 0, 0, 0, "Band | Tune | Speed:x1\n Score:0 | Misses:0 | Accuracy:100%"},
        {1.25f, 0, 950, 3, 1, 1, "Band | Tune | Speed:x1.3\n Score:950 | Misses:1 | Accuracy:75%"},
        {1.15f, 1200, 34567, 2, 0, 1, "Band | Tune | Speed:x1.2\n Score:35,767 | Misses:1 | Accuracy:66.66%"},
        {0.5f, 1000000, 0, 1, 1, 0, "Band | Tune | Speed:x0.5\n Score:1,000,000 | Misses:0 | Accuracy:87.5%"},
        {2.04f, 0, 7, 0, 0, 4, "Band | Tune | Speed:x2\n Score:7 | Misses:4 | Accuracy:0%"},
    };
    buildWithHud(false);
    for (const ScoreLineCase& c : cases) {
        SCOPED_TRACE(c.expected);
        controller->boxSpeed = tap::GameConstants::defaultBoxSpeed * c.speedRate;
        level->currentScore = c.runningScore;
        controller->score = c.score;
        controller->perfectCount = c.perfect;
        controller->goodCount = c.good;
        controller->missCount = c.miss;
        ui->UpdateScoreInfo();
        EXPECT_EQ(scoreLine(), c.expected);
    }
}

// Through the battle: the score line is written as the controller starts, the countdown layer
// shows while it counts, and play brings the HUD back with the countdown gone.
TEST_F(HudLayersTest, TheBattleCountsDownAndThenPlaysWithTheHud) {
    buildWithHud(true);
    EXPECT_EQ(scoreLine(), "Band | Tune | Speed:x1\n Score:0 | Misses:0 | Accuracy:100%");
    ASSERT_TRUE(stepUntil([&] { return shown("CountDown"); }, 10));
    EXPECT_EQ(controller->gameState, tap::GameState::PREPARING);
    ASSERT_TRUE(stepUntilMusic());
    EXPECT_FALSE(shown("CountDown"));
    EXPECT_TRUE(shown("ScoreLine"));
    EXPECT_FALSE(shown("Skip"));
    EXPECT_TRUE(tapLine().activeSelf());
}

} // namespace
