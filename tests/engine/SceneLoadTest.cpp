#include "CallLog.h"

#include <gtest/gtest.h>

namespace {

using test::Probe;

class SceneLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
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
    held->allowActivation();
    e.step(5);
    EXPECT_EQ(e.scenes().active(), "Home");
}

TEST_F(SceneLoadTest, UnknownSceneIsReportedNotAHang) {
    EXPECT_FALSE(e.scenes().load("Nowhere"));
    auto op = e.scenes().loadAsync("Nowhere");
    EXPECT_TRUE(op->failed());
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(e.log().count("Scene not found: Nowhere"), 2);
}

TEST_F(SceneLoadTest, SceneTimeRestartsOnActivation) {
    e.start("Home");
    e.step(30);
    EXPECT_NEAR(e.time().sceneTime(), 29.0 / 60, 1e-9);
    e.scenes().load("Game");
    e.step();
    EXPECT_NEAR(e.time().sceneTime(), 0, 1e-9);
}

} // namespace
