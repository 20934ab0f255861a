/*
 * Loads scenes by name on a headless engine and checks when the switch happens and which objects
 * outlive it. A scene is a name with a build function that creates its objects; a load only asks
 * for the switch, and a later step carries it out. Probes write their life-cycle calls to one
 * shared log, which tests read for order and counts.
 */
#include "CallLog.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using test::Probe;

class SceneLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The log outlives a single test, so entries left by an earlier one have to go first.
        test::calls().clear();
        e.scenes().add("Home", [](eng::Engine& en) { en.createObject("HomeRoot")->add<Probe>("home"); });
        e.scenes().add("Game", [](eng::Engine& en) { en.createObject("GameRoot")->add<Probe>("game"); });
    }
    eng::Engine e{test::headless()};
};

TEST_F(SceneLoadTest, DirectLoadActivatesInTheNextFrameAndDestroysTheOldScene) {
    e.start("Home");
    e.step();
    EXPECT_EQ(e.scenes().active(), "Home");
    // A Ref turns false once its object is destroyed, so it can still be asked after the switch,
    // when a plain pointer would dangle.
    eng::Ref<eng::SceneObject> home(e.activeScene().find("HomeRoot"));
    ASSERT_TRUE(home);
    e.scenes().load("Game");
    EXPECT_EQ(e.scenes().active(), "Home");
    e.step();
    EXPECT_EQ(e.scenes().active(), "Game");
    EXPECT_FALSE(home);
    EXPECT_NE(e.activeScene().find("GameRoot"), nullptr);
}

TEST_F(SceneLoadTest, HeldLoadIsDoneOnlyAfterActivationIsAllowed) {
    e.start("Home");
    e.step();
    auto op = e.scenes().loadAsync("Game", false);
    e.step(10);
    // Progress stops at 0.9 while activation is held back, however many steps run.
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(e.scenes().active(), "Home");
    op->allowActivation();
    e.step();
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(op->failed());
    EXPECT_EQ(e.scenes().active(), "Game");
}

TEST_F(SceneLoadTest, KeptObjectsSurviveLoadsAndReloadingTheSameScene) {
    e.start("Home");
    e.step();
    auto* keeper = e.createObject("Service");
    keeper->add<Probe>("service");
    e.keepAcrossScenes(keeper);
    eng::Ref<eng::SceneObject> kept(keeper);
    e.scenes().load("Home");
    e.step();
    e.scenes().load("Home");
    e.step();
    EXPECT_TRUE(kept);
    EXPECT_EQ(e.findAll<Probe>().size(), 2u) << "the new Home plus the kept service";
    // The search gives the end of the log when the entry is absent, so a difference of 0 means
    // that the service was never destroyed.
    EXPECT_EQ(test::calls().end() - std::find(test::calls().begin(), test::calls().end(), "service.destroy"), 0);
}

TEST_F(SceneLoadTest, DirectLoadBeatsAPendingHeldLoad) {
    e.start("Home");
    e.step();
    auto held = e.scenes().loadAsync("Game", false);
    e.step();
    e.scenes().load("Home");
    EXPECT_TRUE(held->discarded());
    EXPECT_TRUE(held->isDone()) << "nobody waits forever on a discarded load";
    // Allowing a discarded load must change nothing; the five steps after it would give Game time
    // to take over.
    held->allowActivation();
    e.step(5);
    EXPECT_EQ(e.scenes().active(), "Home");
}

TEST_F(SceneLoadTest, UnknownSceneIsReportedNotAHang) {
    EXPECT_FALSE(e.scenes().load("Nowhere"));
    // An unknown name still gives an operation, one that is already failed and done, so code that
    // waits for it can go on. The two calls log the message once each.
    auto op = e.scenes().loadAsync("Nowhere");
    EXPECT_TRUE(op->failed());
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(e.log().count("Scene not found: Nowhere"), 2);
}

TEST_F(SceneLoadTest, SceneTimeRestartsOnActivation) {
    e.start("Home");
    e.step(30);
    // The first step activates Home at scene time 0, and the other 29 add 1/60 of a second each.
    EXPECT_NEAR(e.time().sceneTime(), 29.0 / 60, 1e-9);
    e.scenes().load("Game");
    e.step();
    EXPECT_NEAR(e.time().sceneTime(), 0, 1e-9);
}

TEST_F(SceneLoadTest, AnObjectKeptAcrossScenesByTheSceneBuilderWakesWithTheScene) {
    e.scenes().add("Boot", [](eng::Engine& en) {
        en.createObject("Root")->add<Probe>("scene");
        auto* service = en.createObject("Service");
        service->add<Probe>("service", -1);
        en.keepAcrossScenes(service);
    });
    auto* keeper = e.createObject("Keeper");
    keeper->add<Probe>("keeper");
    e.keepAcrossScenes(keeper);
    // The captured pointer is still good when this build runs, because the keeper is kept across
    // scenes and outlives Boot.
    e.scenes().add("Boot2", [keeper](eng::Engine& en) {
        auto* helper = en.createObject("Helper");
        helper->add<Probe>("helper");
        helper->setParent(keeper);
    });
    // This step wakes the keeper. Clearing the log afterwards leaves only the calls that come from
    // loading Boot.
    e.step();
    test::calls().clear();
    e.start("Boot");
    e.step();
    // All of this comes from a single step: wake and enable object by object, then the starts, the
    // steps and the late calls. The service goes ahead of the scene's root although it was built
    // after it.
    EXPECT_EQ(test::calls(),
              (std::vector<std::string>{"service.wake", "service.enable", "scene.wake", "scene.enable", "service.start",
                                        "scene.start", "keeper.step", "service.step", "scene.step", "keeper.late",
                                        "service.late", "scene.late"}))
        << "the kept keeper, awake already, neither wakes nor enables again";

    test::calls().clear();
    e.scenes().load("Boot2");
    e.step();
    EXPECT_EQ(std::count(test::calls().begin(), test::calls().end(), "helper.wake"), 1)
        << "also when the build puts it under an object kept before";
    EXPECT_EQ(e.findAll<Probe>().size(), 3u) << "keeper, service and helper; the old scene's root is gone";
}

} // namespace
