/*
 * Checks how much health a map starts with, how hits and misses change it, and how the number,
 * fill, slider and icons show it. The HUD comes from a template with a fake controller, whose
 * current map supplies the faces. Tests change health through the bar's methods, or write the
 * field and call UpdateBar. The number and icons change at once, while fill and slider take
 * kTweenFrames, so the engine is stepped before their final values are read. A loss that ends at
 * zero also fires onDie.
 */
#include "BattleFixture.h"

#include "battle/BattleComponents.h"
#include "battle/HealthBar.h"
#include "content/Character.h"
#include "content/MapData.h"
#include "core/GameConstants.h"
#include "core/LevelController.h"
#include "engine/CallLog.h"
#include "engine/ComponentTypes.h"
#include "engine/Image.h"
#include "engine/Json.h"
#include "engine/RectTransform.h"
#include "engine/Slider.h"
#include "engine/Template.h"
#include "engine/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

namespace {

// The HUD's bar with every part wired, a battle controller beside it, and a hook that logs
// when health runs out.
constexpr const char* kHud = R"({"name": "Hud", "components": [{"type": "Canvas"},
    {"type": "HealthBar", "fillImage": "#/Fill", "iconSlider": "#/Bar", "myIcon": "#/Bar/My", "opIcon": "#/Bar/Op",
     "txtHealth": "#/Count", "gameController": "#/Controller",
     "onDie": [{"target": "#/Events", "call": "SampleEvent"}]}],
  "children": [
    {"name": "Controller", "components": [{"type": "FakeGameController"}]},
    {"name": "Events", "components": [{"type": "Qor.EventHandler"}]},
    {"name": "Fill", "components": [{"type": "RectTransform"}, {"type": "Image", "fill": "horizontal"}]},
    {"name": "Bar", "components": [{"type": "RectTransform"}, {"type": "Slider"}], "children": [
      {"name": "My", "components": [{"type": "RectTransform", "sizeDelta": [60, 10]}, {"type": "Image"}]},
      {"name": "Op", "components": [{"type": "RectTransform", "sizeDelta": [60, 10]}, {"type": "Image"}]}]},
    {"name": "Count", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]})";

// The template's onDie hook writes this line to the engine's log, so counting it shows whether the
// hook ran.
constexpr const char* kDiedLine = "Trigger Sample Event";
// Frames of 1/60 s that the bar's tweens take.
constexpr int kTweenFrames = 30;

std::shared_ptr<const eng::Sprite> sprite(std::string name, float width, float height) {
    auto s = std::make_shared<eng::Sprite>();
    s->name = std::move(name);
    s->width = width;
    s->height = height;
    return s;
}

class HealthBarTest : public ::testing::Test {
protected:
    // Types must be registered before the template that names them is instantiated. The registry
    // outlives a single fixture, so the fake controller is added only if it is not there yet.
    HealthBarTest() {
        tap::registerBattleComponents();
        if (!eng::ComponentTypes::has("FakeGameController")) eng::ComponentTypes::add<test::FakeGameController>("FakeGameController");
        // These constants are static and shared between tests. Restoring them here and in the
        // destructor keeps a changed maxHealth from reaching another test.
        tap::GameConstants::restoreDefaults(nullptr, nullptr);
        eng::SceneObject* hud = eng::Template("test/Hud", eng::Json::parse(kHud)).instantiate(engine);
        bar = hud->get<tap::HealthBar>();
        controller = hud->find("Controller")->get<test::FakeGameController>();
        fill = hud->find("Fill")->get<eng::Image>();
        slider = hud->find("Bar")->get<eng::Slider>();
        myIcon = hud->find("Bar/My")->get<eng::Image>();
        opIcon = hud->find("Bar/Op")->get<eng::Image>();
        count = hud->find("Count")->get<eng::Text>();
        map = stage("Map", 25);
        controller->map = map;
        engine.step();
    }
    ~HealthBarTest() override { tap::GameConstants::restoreDefaults(nullptr, nullptr); }

    // A map with a player "me" and an opponent "op"; icons are 2:1, losing faces square.
    tap::MapData* stage(const char* name, int maxHealth) {
        eng::SceneObject* root = engine.createObject(name);
        auto* m = root->add<tap::MapData>();
        m->maxHealth = maxHealth;
        m->myPlayer = character(*root, "me");
        m->opPlayer = character(*root, "op");
        return m;
    }

    tap::Character* character(eng::SceneObject& parent, const std::string& face) {
        auto* c = engine.createObject(face, &parent)->add<tap::Character>();
        // The sprite name tells which face is shown, and the different shapes, 2:1 and square, let
        // the icon's height show that it was resized for that face.
        c->icon = sprite(face, 100, 50);
        c->iconDie = sprite(face + "Die", 100, 100);
        return c;
    }

    static std::string shown(const eng::Image* icon) { return icon->sprite() ? icon->sprite()->name : "(none)"; }

    eng::Engine engine{test::headless()};
    tap::HealthBar* bar = nullptr;
    test::FakeGameController* controller = nullptr;
    eng::Image* fill = nullptr;
    eng::Slider* slider = nullptr;
    eng::Image* myIcon = nullptr;
    eng::Image* opIcon = nullptr;
    eng::Text* count = nullptr;
    tap::MapData* map = nullptr;
};

// The start is half of the boosted maximum with the fraction dropped: 25 gives 12, and 25 * 2 = 50
// gives 25, not 12 * 2 = 24. A map maximum of 0 or less falls back to the game's 30.
TEST_F(HealthBarTest, ResetStartsAtHalfTheMapsMaximumTimesTheHealthBoost) {
    eng::SceneObject* levelObject = engine.createObject("Level");
    auto* level = levelObject->add<tap::LevelController>();
    const struct {
        int mapMax;
        bool boost;
        int max, start;
    } cases[] = {
        {0, false, 30, 15},  // no maximum on the map: the game's
        {0, true, 60, 30},
        {25, false, 25, 12},
        {25, true, 50, 25},
        {-4, false, 30, 15},
    };
    for (const auto& c : cases) {
        level->isBoostHealth = c.boost;
        map->maxHealth = c.mapMax;
        bar->Reset(*map);
        EXPECT_EQ(bar->maxHealth, c.max) << "map " << c.mapMax << ", boost " << c.boost;
        EXPECT_EQ(bar->health, c.start) << "map " << c.mapMax << ", boost " << c.boost;
    }

    level->isBoostHealth = true;
    // The boost was left on, so a level still in effect would give 60.
    engine.destroyNow(levelObject);
    map->maxHealth = 0;
    bar->Reset(*map);
    EXPECT_EQ(bar->maxHealth, 30) << "without a level selection there is no boost";
}

TEST_F(HealthBarTest, HitsAndMissesMoveHealthInsideItsRangeAndEveryLossAtZeroDies) {
    map->maxHealth = 0;
    bar->Reset(*map);
    ASSERT_EQ(bar->maxHealth, 30);
    int codeDeaths = 0;
    bar->onDie.add([&] { ++codeDeaths; });
    using Change = std::function<void(tap::HealthBar&)>;
    const auto decrease = [](float points) -> Change { return [points](tap::HealthBar& b) { b.Decrease(points); }; };
    const auto increase = [](int points) -> Change { return [points](tap::HealthBar& b) { b.Increase(points); }; };
    // Dying depends on where a loss ends, not on crossing zero: at 0 even a loss of 0.4, which
    // takes nothing away, fires onDie.
    const struct {
        const char* what;
        int start;
        Change change;
        int health;
        bool dies;
    } cases[] = {
        {"a hit", 15, increase(1), 16, false},
        {"a released long note", 15, increase(3), 18, false},
        {"a hit at the maximum", 30, increase(1), 30, false},
        {"a short miss", 15, decrease(1), 13, false},
        {"a long miss", 15, decrease(3), 9, false},
        {"a loss under one step", 15, decrease(0.4f), 15, false},
        {"a loss cut toward zero", 15, decrease(1.5f), 12, false},
        {"a short miss at 1", 1, decrease(1), 0, true},
        {"a miss at 0", 0, decrease(1), 0, true},
        {"a loss of nothing at 0", 0, decrease(0.4f), 0, true},
        {"a loss beyond what is left", 15, decrease(40), 0, true},
        {"a negated loss restores", 15, decrease(-2), 19, false},
        {"a negated loss stops at the maximum", 29, decrease(-5), 30, false},
    };
    for (const auto& c : cases) {
        bar->health = c.start;
        codeDeaths = 0;
        // The log still holds lines from earlier cases, so the count before the change is
        // subtracted.
        const int hooked = engine.log().count(kDiedLine);
        c.change(*bar);
        EXPECT_EQ(bar->health, c.health) << c.what;
        EXPECT_EQ(codeDeaths, c.dies ? 1 : 0) << c.what;
        EXPECT_EQ(engine.log().count(kDiedLine) - hooked, c.dies ? 1 : 0) << c.what << ": the template's hook";
        EXPECT_EQ(count->text(), std::to_string(c.health)) << c.what;
    }
}

// Once the tweens end, the fill and the slider add up to 1, as 13 / 25 is lost and 12 / 25 is
// left.
TEST_F(HealthBarTest, TheFillAndTheSliderReachTheSharesOverHalfASecond) {
    bar->Reset(*map);  // 12 of 25
    EXPECT_EQ(count->text(), "12") << "the number changes at once";
    // After 15 of 30 frames both must be strictly under way: the fill comes down from 1 to 0.52
    // and the slider goes up from 0 to 0.48.
    engine.step(kTweenFrames / 2);
    EXPECT_GT(fill->fillAmount(), 0.52f);
    EXPECT_LT(fill->fillAmount(), 1.0f);
    EXPECT_GT(slider->value(), 0.0f);
    EXPECT_LT(slider->value(), 0.48f);
    engine.step(kTweenFrames / 2);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 13.0f / 25) << "the fill shows the lost share";
    EXPECT_FLOAT_EQ(slider->value(), 12.0f / 25) << "the slider shows what is left";

    // Costs 2 health, so 10 are left and 15 lost.
    bar->Decrease(1);
    engine.step(kTweenFrames);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 15.0f / 25);
    EXPECT_FLOAT_EQ(slider->value(), 10.0f / 25);

    bar->RefillFull();
    EXPECT_EQ(bar->health, 25);
    EXPECT_EQ(count->text(), "25");
    engine.step(kTweenFrames);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0);
    EXPECT_FLOAT_EQ(slider->value(), 1);
}

// The limits are cut to whole numbers, 6.25 to 6 and 18.75 to 18, and include the limit itself.
// The player's losing face shows at 6 but not at 7, the opponent's at 18 but not at 17.
TEST_F(HealthBarTest, IconsTurnAtAQuarterAndThreeQuartersOfTheMaximum) {
    bar->Reset(*map);  // quarter 6, three-quarters 18
    const struct {
        int health;
        const char* me;
        const char* op;
    } cases[] = {
        {25, "me", "opDie"}, {18, "me", "opDie"}, {17, "me", "op"}, {7, "me", "op"}, {6, "meDie", "op"}, {0, "meDie", "op"},
    };
    for (const auto& c : cases) {
        bar->health = c.health;
        bar->UpdateBar();
        EXPECT_EQ(shown(myIcon), c.me) << "health " << c.health;
        EXPECT_EQ(shown(opIcon), c.op) << "health " << c.health;
        // Each icon keeps its width and takes its sprite's aspect: 2:1 faces, square losing ones.
        EXPECT_FLOAT_EQ(myIcon->rectTransform()->sizeDelta().y, shown(myIcon) == "me" ? 30 : 60) << c.health;
        // At 60 wide, a 100 by 50 face is 60 * 50 / 100 = 30 high and a square one 60.
        EXPECT_FLOAT_EQ(opIcon->rectTransform()->sizeDelta().y, shown(opIcon) == "op" ? 30 : 60) << c.health;
    }
}

TEST_F(HealthBarTest, IconsFollowTheCharactersOfTheControllersCurrentMap) {
    bar->Reset(*map);
    ASSERT_EQ(shown(myIcon), "me");

    map->myPlayer = character(map->object(), "hero");
    bar->UpdateBar();
    EXPECT_EQ(shown(myIcon), "hero") << "a character put on the stage shows after a redraw";

    // The new map's player is named "me" again; as "hero" was showing, reading "me" proves that
    // the other map is used.
    controller->map = stage("Medley", 25);
    bar->UpdateBar();
    EXPECT_EQ(shown(myIcon), "me") << "the controller's map of the moment, not the one reset from";

    controller->map->opPlayer.reset();
    // 20 is above the upper limit of 18, so an opponent on this map would show "opDie"; "op" means
    // the icon was left alone.
    bar->health = 20;
    bar->UpdateBar();
    EXPECT_EQ(shown(opIcon), "op") << "a map without an opponent leaves its icon";

    controller->map.reset();
    // 3 is below the lower limit of 6 and would show "meDie" if there were a map.
    bar->health = 3;
    bar->UpdateBar();
    EXPECT_EQ(shown(myIcon), "me") << "no map: the icons stay as they are";
    EXPECT_EQ(count->text(), "3") << "and the rest still draws";

    bar->gameController.reset();
    bar->Decrease(1);
    EXPECT_EQ(shown(myIcon), "me");
    EXPECT_EQ(count->text(), "1");
}

TEST_F(HealthBarTest, AMaximumOfNothingNeverDividesByZero) {
    // With the map's and the game's maximum both 0, the floor of 1 applies, and half of 1 cut to a
    // whole number starts health at 0.
    tap::GameConstants::maxHealth = 0;
    map->maxHealth = 0;
    bar->Reset(*map);
    EXPECT_EQ(bar->maxHealth, 1) << "the maximum is at least 1";
    EXPECT_EQ(bar->health, 0);
    engine.step(kTweenFrames);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 1) << "an empty bar, as health is 0";
    EXPECT_FLOAT_EQ(slider->value(), 0);
    bar->Decrease(0.4f);
    // One line in total: Reset to a health of 0 did not count as a death, but the loss after it
    // did.
    EXPECT_EQ(engine.log().count(kDiedLine), 1);

    // A maximum set by hand below 1 still draws and keeps health at 0.
    for (int max : {0, -5}) {
        // Written directly, past the floor that Reset applies. Health must stay at 0 and not
        // follow the maximum down to -5, and the shares must stay finite where a plain division by
        // 0 would not.
        bar->maxHealth = max;
        bar->Increase(3);
        EXPECT_EQ(bar->health, 0) << max;
        engine.step(kTweenFrames);
        EXPECT_TRUE(std::isfinite(fill->fillAmount())) << max;
        EXPECT_TRUE(std::isfinite(slider->value())) << max;
    }
}

} // namespace
