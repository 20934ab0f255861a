/*
 * Checks that HealthBarAnimation turns the health slider's value into a held animation pose. The
 * fixture writes an animator and a clip to a temporary folder, and stage() builds a rig that uses
 * them and joins it to the controller and bar. show() sets the slider and runs a frame, in which
 * the component follows the slider and poses the Animator. The clip scales from 0 to 1 in one
 * second, so a slider at 0.5 gives normalized time 0.5 and scale.x 0.5.
 */
#include "BattleFixture.h"

#include "battle/BattleComponents.h"
#include "battle/HealthBar.h"
#include "battle/HealthBarAnimation.h"
#include "engine/Animator.h"
#include "engine/CallLog.h"
#include "engine/Content.h"
#include "engine/Json.h"
#include "engine/RectTransform.h"
#include "engine/Slider.h"
#include "engine/Template.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A stage whose "Pose" rig has a one-second "Fill" state that grows scale.x from 0 to 1.
class HealthBarAnimationTest : public ::testing::Test {
protected:
    // Component types are registered before stage() instantiates a template that names them, and
    // the files are written before their folder is mounted. The controller starts in PLAYING
    // because the pose stays still in the other states tested.
    HealthBarAnimationTest() {
        tap::registerBattleComponents();
        tmp.write("anim/fill.json", R"({"length": 1, "loop": false,
            "curves": [{"property": "scale.x", "keys": [{"t": 0, "v": 0}, {"t": 1, "v": 1}]}]})");
        tmp.write("anim/bar.json", R"({"states": [{"name": "Idle"}, {"name": "Fill", "clip": "res:anim/fill"}]})");
        engine.content().mount(tmp.path());
        controller = engine.createObject("Controller")->add<test::FakeGameController>();
        controller->state = tap::GameState::PLAYING;
        eng::SceneObject* hud = engine.createObject("Hud");
        hud->add<eng::RectTransform>();
        slider = hud->add<eng::Slider>();
        bar = hud->add<tap::HealthBar>();
        bar->iconSlider = slider;
    }

    // The stage's animation with `flags` added to its fields, joined to the battle by code.
    tap::HealthBarAnimation* stage(const std::string& flags = "") {
        // The flags text lands right after "animationName", inside the component's object, so a
        // non-empty value has to start with a comma.
        const std::string tree = R"({"name": "Stage", "components": [{"type": "HealthBarAnimation",
            "animator": "#/Pose", "animationName": "Fill")" + flags + R"(}],
            "children": [{"name": "Pose", "components": [{"type": "Animator", "controller": "res:anim/bar"}]}]})";
        eng::SceneObject* root = eng::Template("test/Stage", eng::Json::parse(tree)).instantiate(engine);
        auto* animation = root->get<tap::HealthBarAnimation>();
        animation->gameController = controller;
        animation->healthBar = bar;
        return animation;
    }

    // Puts the slider at `value` and lets one frame pass.
    void show(float value) {
        slider->setValueWithoutNotify(value);
        engine.step();
    }

    static eng::Animator& animator(const tap::HealthBarAnimation& animation) { return *animation.animator; }

    // Declared before engine and therefore destroyed after it, so the mounted folder outlives the
    // engine that reads it.
    test::TempFolder tmp;
    eng::Engine engine{test::headless()};
    test::FakeGameController* controller = nullptr;
    eng::Slider* slider = nullptr;
    tap::HealthBar* bar = nullptr;
};

TEST_F(HealthBarAnimationTest, ThePoseHoldsAtTheSliderValueEachFrame) {
    tap::HealthBarAnimation* animation = stage();
    // -1 lies below the slider values used here and marks that nothing has been followed yet.
    EXPECT_FLOAT_EQ(animation->lastValue, -1);
    for (float value : {0.5f, 0.8f, 0.3f}) {
        show(value);
        EXPECT_FLOAT_EQ(animation->lastValue, value);
        EXPECT_EQ(animator(*animation).currentState(), "Fill");
        EXPECT_TRUE(animator(*animation).holding()) << "playback stops on the pose";
        EXPECT_NEAR(animator(*animation).normalizedTime(), value, 1e-6);
        EXPECT_NEAR(animation->animator->object().localScale().x, value, 1e-5) << "the pose is shown";
    }
    // Ten frames are about 0.17 s; a clip still playing would have moved on from 0.3 to about
    // 0.47.
    engine.step(10);
    EXPECT_NEAR(animator(*animation).normalizedTime(), 0.3, 1e-6) << "no time passes while held";
}

// followed lists lastValue after each slider value, and lastPose is the normalized time at the
// end. The first value is taken whatever the flags say. With falls only, 0.7 is skipped and
// lastValue stays 0.5, then 0.2 counts as a fall. Reversed keeps 0.6 in lastValue but poses at 1 -
// 0.6 = 0.4.
TEST_F(HealthBarAnimationTest, TheFlagsChooseWhichMovesThePoseFollows) {
    const struct {
        const char* what;
        const char* flags;
        std::vector<float> values;
        std::vector<float> followed;
        float lastPose;
    } cases[] = {
        {"rises only", R"(, "runWhenDescrease": false)", {0.5f, 0.7f, 0.2f}, {0.5f, 0.7f, 0.7f}, 0.7f},
        {"falls only", R"(, "runWhenIncrease": false)", {0.5f, 0.7f, 0.2f}, {0.5f, 0.5f, 0.2f}, 0.2f},
        {"neither: the first value stays", R"(, "runWhenIncrease": false, "runWhenDescrease": false)",
         {0.5f, 0.7f, 0.2f}, {0.5f, 0.5f, 0.5f}, 0.5f},
        {"a tiny fall is not followed", "", {0.5f, 0.49995f, 0.4f}, {0.5f, 0.5f, 0.4f}, 0.4f},
        {"reversed", R"(, "isReverse": true)", {0.25f, 0.6f}, {0.25f, 0.6f}, 0.4f},
    };
    for (const auto& c : cases) {
        tap::HealthBarAnimation* animation = stage(c.flags);
        for (std::size_t i = 0; i < c.values.size(); ++i) {
            show(c.values[i]);
            EXPECT_FLOAT_EQ(animation->lastValue, c.followed[i]) << c.what << ", value " << i;
        }
        EXPECT_NEAR(animator(*animation).normalizedTime(), c.lastPose, 1e-6) << c.what;
        // Removes this case's rig, so the next case has the slider to itself and starts from
        // lastValue -1.
        engine.destroy(&animation->object());
    }
}

TEST_F(HealthBarAnimationTest, NothingMovesOutsidePlayOrWithoutTheControllerOrItsBar) {
    // Gives the rig a value to follow, so a pose that stays put is due to the state or the missing
    // link.
    slider->setValueWithoutNotify(0.5f);
    const struct {
        const char* what;
        tap::GameState state;
        bool withController, withBar;
    } cases[] = {
        {"preparing", tap::GameState::PREPARING, true, true},
        {"paused", tap::GameState::PAUSE, true, true},
        {"losing", tap::GameState::PRE_GAME_OVER, true, true},
        {"over", tap::GameState::GAME_OVER, true, true},
        {"no controller", tap::GameState::PLAYING, false, true},
        {"no health bar", tap::GameState::PLAYING, true, false},
    };
    for (const auto& c : cases) {
        tap::HealthBarAnimation* animation = stage();
        controller->state = c.state;
        if (!c.withController) animation->gameController.reset();
        if (!c.withBar) animation->healthBar.reset();
        engine.step(2);
        EXPECT_FLOAT_EQ(animation->lastValue, -1) << c.what;
        EXPECT_EQ(animator(*animation).currentState(), "Idle") << c.what;
        EXPECT_FALSE(animator(*animation).holding()) << c.what;
        engine.destroy(&animation->object());
    }

    controller->state = tap::GameState::PLAYING;
    // Comes after the loop because its cases share this bar, and the slider is not put back.
    bar->iconSlider.reset();
    tap::HealthBarAnimation* animation = stage();
    engine.step();
    EXPECT_FLOAT_EQ(animation->lastValue, -1) << "a bar without its slider has nothing to follow";
}

} // namespace
