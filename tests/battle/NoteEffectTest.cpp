/*
 * Checks the component that plays a lane's hit effect and the tappable tile that can hold taps
 * back from the notes. The first group builds its effect from a JSON template in a bare headless
 * engine, then reads back particle state and trigger counts. The second sets up a battle on an
 * empty chart, drives a finger through the input service, steps the engine, and compares the
 * controller's touch flag, the log and the recorded callbacks.
 */
#include "BattleSceneFixture.h"

#include "battle/BattleComponents.h"
#include "battle/GameController.h"
#include "battle/OnTapSprite.h"
#include "battle/TouchEffect.h"
#include "core/DoTrigger.h"
#include "core/GameStatic.h"
#include "engine/Collider.h"
#include "engine/ComponentTypes.h"
#include "engine/EngineComponents.h"
#include "engine/Engine.h"
#include "engine/ParticleSystem.h"

#include "engine/CallLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Counts how often the effect fires it.
class CountingTrigger : public tap::DoTrigger {
public:
    void Trigger() override { ++count; }
    int count = 0;
};

// Stands in for a stage that listens to its letter tiles.
class LetterBoard : public eng::Component, public tap::OnTapSprite::Receiver {
public:
    void OnLetterTap(tap::OnTapSprite& tile) override { calls.push_back("tap " + tile.object().name()); }
    void OnTapSpriteUp(tap::OnTapSprite& tile) override { calls.push_back("up " + tile.object().name()); }
    std::vector<std::string> calls;
};

class NoteTouchEffect : public ::testing::Test {
protected:
    NoteTouchEffect() : engine(test::headless()) {
        // A function-local static runs the registrations once per process, although gtest builds a
        // new fixture for each test. They come before makeEffect because its template names
        // component types by string.
        static const bool registered = (eng::registerEngineComponents(), tap::registerBattleComponents(),
                                        eng::ComponentTypes::add<CountingTrigger>("CountingTrigger"), true);
        (void)registered;
    }

    // An effect with two lane colours and two lane triggers, with or without its particles.
    tap::TouchEffect& makeEffect(bool withParticles) {
        const eng::Json trigger = eng::Json::array({eng::Json{{"type", "CountingTrigger"}}});
        eng::Json components = eng::Json::array();
        if (withParticles) components.push_back(eng::Json{{"type", "ParticleSystem"}});
        // The mark # points at the instantiated root, where the ParticleSystem was added, and #/T0
        // at its child T0. Without particles the reference is null.
        components.push_back(eng::Json{{"type", "TouchEffect"},
                                       {"particle", withParticles ? eng::Json("#") : eng::Json(nullptr)},
                                       {"colorLane", eng::Json::array({{1, 0, 0}, {0, 1, 0}})},
                                       {"listTrigger", eng::Json::array({"#/T0", "#/T1"})},
                                       {"time", 0.5}});
        const eng::Json children = eng::Json::array({eng::Json{{"name", "T0"}, {"components", trigger}},
                                                     eng::Json{{"name", "T1"}, {"components", trigger}}});
        engine.content().addTemplate(
            "test/Effect", eng::Json{{"name", "Effect"}, {"components", components}, {"children", children}});
        root = engine.content().loadTemplate("test/Effect")->instantiate(engine);
        return *root->get<tap::TouchEffect>();
    }
    // A lane serves as the child index because T0 and T1 are listed in lane order; makeEffect must
    // have set root first.
    int fired(int lane) const { return root->child(static_cast<std::size_t>(lane))->get<CountingTrigger>()->count; }

    eng::Engine engine;
    eng::SceneObject* root = nullptr;
};

TEST_F(NoteTouchEffect, ReadsItsLaneLists) {
    tap::TouchEffect& effect = makeEffect(true);
    EXPECT_TRUE(effect.particle);
    EXPECT_EQ(effect.colorLane.size(), 2u);
    EXPECT_EQ(effect.listTrigger.size(), 2u);
    EXPECT_FLOAT_EQ(effect.time, 0.5f);
}

TEST_F(NoteTouchEffect, PlaysTheLaneItHasEntriesFor) {
    tap::TouchEffect& effect = makeEffect(true);
    eng::ParticleSystem& particles = *effect.particle;
    const eng::Color untouched = particles.settings().startColor;
    struct Case {
        int lane;
        eng::Color color;
        // Running totals: the counters aren't reset between cases, so lane 1 still expects the 1
        // that lane 0 left on the first trigger.
        int trigger0, trigger1;
    };
    const eng::Color red{1, 0, 0, 1}, green{0, 1, 0, 1};
    const Case cases[] = {
        {-1, untouched, 0, 0}, {0, red, 1, 0}, {1, green, 1, 1},
        // Beyond both lists: the colour stays the last one set, no trigger fires.
        {3, green, 1, 1},
    };
    for (const Case& c : cases) {
        // Stopping first means that a true playing() comes from this Play, which starts the
        // particles even for lanes -1 and 3.
        particles.stop(true);
        effect.Play(c.lane);
        EXPECT_TRUE(particles.playing()) << "lane " << c.lane;
        EXPECT_EQ(particles.settings().startColor, c.color) << "lane " << c.lane;
        EXPECT_EQ(fired(0), c.trigger0) << "lane " << c.lane;
        EXPECT_EQ(fired(1), c.trigger1) << "lane " << c.lane;
    }
    // The loop ended on green, so red proves that 0 was applied and that 7, past the two colours,
    // changed nothing.
    effect.SetColorId(0);
    effect.SetColorId(7);
    EXPECT_EQ(particles.settings().startColor, red);
}

TEST_F(NoteTouchEffect, WithoutParticlesOnlyTheTriggerFires) {
    tap::TouchEffect& effect = makeEffect(false);
    effect.Play(1);
    effect.SetColorId(1);
    EXPECT_EQ(fired(0), 0);
    EXPECT_EQ(fired(1), 1);
}

class NoteTapSprite : public test::BattleSceneFixture {
protected:
    void SetUp() override {
        buildBattle(test::chartOf({}));
        engine.step();
        board = engine.createObject("Board")->add<LetterBoard>();
    }
    // A tile with a collider of one unit at (0, y).
    tap::OnTapSprite& makeTile(const std::string& name, float y) {
        eng::SceneObject* obj = engine.createObject(name);
        obj->setLocalPosition({0, y, 0});
        obj->add<eng::Collider>()->setBox({1, 1});
        auto* tile = obj->add<tap::OnTapSprite>();
        // The tile reports a tap two ways, through its own events and to the Receiver on this
        // object; the two are recorded separately.
        tile->messageObject = &board->object();
        tile->onTap.add([this, name] { raised.push_back("onTap " + name); });
        tile->onTapUp.add([this, name] { raised.push_back("onTapUp " + name); });
        return *tile;
    }
    // Gives tiles a path to the battle: they reach the controller's canTouchedNote through
    // GameStatic, and without this call they leave it alone.
    void knowTheBattle() {
        auto* progress = engine.createObject("Progress")->add<tap::GameStatic>();
        progress->gameController = controller;
    }
    // Input takes screen points, so the world position goes through the camera; the step lets the
    // engine handle the touch. The matching lift must use the same finger number, 0.
    void press(float y) {
        engine.input().fingerDown(0, camera->worldToScreen({0, y, 0}));
        engine.step();
    }
    void lift(float y) {
        engine.input().fingerUp(0, camera->worldToScreen({0, y, 0}));
        engine.step();
    }

    LetterBoard* board = nullptr;
    std::vector<std::string> raised;
};

TEST_F(NoteTapSprite, HeldLowTileKeepsTapsFromTheNotes) {
    knowTheBattle();
    struct Case {
        float y;
        bool before, whileHeld;
    };
    // At -1 and 0 holding the tile clears the flag; at 2 the flag keeps its value, be it false or
    // true.
    const Case cases[] = {
        {-1, true, false},
        {0, true, false},
        // High on the screen it blocks nothing, yet lifting still lets the notes be judged.
        {2, false, false},
        {2, true, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        // A distinct name per case keeps its two log lines apart from those of earlier tiles.
        const std::string name = "Tile" + std::to_string(n++);
        tap::OnTapSprite& tile = makeTile(name, c.y);
        controller->canTouchedNote = c.before;
        press(c.y);
        EXPECT_EQ(controller->canTouchedNote, c.whileHeld) << name;
        lift(c.y);
        EXPECT_TRUE(controller->canTouchedNote) << name;
        EXPECT_EQ(logLines("Sprite Clicked Down" + name).size(), 1u);
        EXPECT_EQ(logLines("Sprite Clicked Up" + name).size(), 1u);
        // The last two cases share y 2, so the earlier tile has to be gone before the next press;
        // the step completes the removal.
        engine.destroy(&tile.object());
        engine.step();
    }
}

TEST_F(NoteTapSprite, TellsItsEventsAndItsMessageObject) {
    makeTile("Letter", -1);
    press(-1);
    lift(-1);
    EXPECT_EQ(raised, (std::vector<std::string>{"onTap Letter", "onTapUp Letter"}));
    EXPECT_EQ(board->calls, (std::vector<std::string>{"tap Letter", "up Letter"}));
    // No saved-progress facade knows the battle: the notes are left alone.
    EXPECT_TRUE(controller->canTouchedNote);
}

} // namespace
