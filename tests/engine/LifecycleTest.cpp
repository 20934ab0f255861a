/*
 * Checks the order in which an engine runs the callbacks of its components, from wake to destroy.
 * Probes append their tag and the callback's name to one call list shared by the whole program,
 * and the tests compare it with the exact sequence they expect. Wake and enable run inside the
 * call that adds or activates, start waits for the next step, and a deferred destroy waits for the
 * end of the frame. Later cases call back into the engine from a callback, to show that a teardown
 * under way still runs each step once.
 */
#include "CallLog.h"

#include <gtest/gtest.h>

using test::calls;
using test::Probe;
using Calls = std::vector<std::string>;

namespace {

class LifecycleTest : public ::testing::Test {
protected:
    // The list outlives each test, so entries of an earlier one would otherwise stand in front.
    // The engine member is built before this runs.
    void SetUp() override { calls().clear(); }
    eng::Engine e{test::headless()};
};

TEST_F(LifecycleTest, WakeRunsInsideAddAndStartWaitsForTheNextFrame) {
    auto* o = e.createObject("A");
    o->add<Probe>("a");
    EXPECT_EQ(calls(), (Calls{"a.wake", "a.enable"}));
    e.step();
    // Start comes just ahead of the component's first step, in the same frame.
    EXPECT_EQ(calls(), (Calls{"a.wake", "a.enable", "a.start", "a.step", "a.late"}));
}

TEST_F(LifecycleTest, StepsRunInWakeOrderAndLateStepsAfterAllSteps) {
    // B is made first, so an order by name would show up as a difference.
    e.createObject("B")->add<Probe>("b");
    e.createObject("A")->add<Probe>("a");
    e.step();
    // Drops the wakes and starts of the first frame, which leaves a plain frame to compare.
    calls().clear();
    e.step();
    EXPECT_EQ(calls(), (Calls{"b.step", "a.step", "b.late", "a.late"}));
}

TEST_F(LifecycleTest, HidingAParentDisablesEveryComponentBelowInsideTheCall) {
    auto* parent = e.createObject("P");
    auto* child = e.createObject("C", parent);
    // The object in the middle has no component, so the walk must go on through it to reach g.
    auto* grandchild = e.createObject("G", child);
    parent->add<Probe>("p");
    grandchild->add<Probe>("g");
    e.step();
    calls().clear();

    parent->setActive(false);
    EXPECT_EQ(calls(), (Calls{"p.disable", "g.disable"}));
    // Hiding a parent leaves the child's own flag as it was; just the combined state changes. That
    // is how showing the parent brings the child back.
    EXPECT_TRUE(grandchild->activeSelf());
    EXPECT_FALSE(grandchild->activeInHierarchy());
    e.step();
    EXPECT_EQ(calls().size(), 2u) << "hidden components do not step";

    calls().clear();
    parent->setActive(true);
    EXPECT_EQ(calls(), (Calls{"p.enable", "g.enable"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesAndStartsAtItsFirstActivation) {
    auto* o = e.createObject("A");
    // Hidden before the component is added, so add has nothing to wake yet.
    o->setActive(false);
    auto* p = o->add<Probe>("a");
    e.step(3);
    EXPECT_TRUE(calls().empty());
    EXPECT_FALSE(p->awake());

    o->setActive(true);
    EXPECT_EQ(calls(), (Calls{"a.wake", "a.enable"}));
    e.step();
    EXPECT_EQ(calls()[2], "a.start");
}

TEST_F(LifecycleTest, DisabledComponentWakesButStartsOnlyWhenEnabled) {
    auto* o = e.createObject("A");
    // Made by hand instead of through add, so that it can be disabled before the object sees it.
    // Nothing owns it until attach takes it over; p stays valid after that because the object
    // keeps it alive.
    auto* p = std::make_unique<Probe>("a").release();
    p->setEnabled(false);
    o->attach(std::unique_ptr<eng::Component>(p));
    e.step(2);
    // Waking depends on the object being active, not on the component's own flag.
    EXPECT_EQ(calls(), (Calls{"a.wake"}));
    p->setEnabled(true);
    e.step();
    EXPECT_EQ(calls(), (Calls{"a.wake", "a.enable", "a.start", "a.step", "a.late"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrameAndHandlesReadEmpty) {
    auto* o = e.createObject("A");
    eng::Ref<Probe> ref(o->add<Probe>("a"));
    eng::Ref<eng::SceneObject> objRef(o);
    e.step();
    calls().clear();

    e.destroy(o);
    EXPECT_TRUE(ref) << "still alive until the end of the frame";
    e.step();
    // The object still gets its step and late step in the frame in which it was marked, and its
    // teardown follows.
    EXPECT_EQ(calls(), (Calls{"a.step", "a.late", "a.disable", "a.destroy"}));
    // From here on the raw pointer o dangles, so just the handles may be asked.
    EXPECT_FALSE(ref);
    EXPECT_FALSE(objRef);
    EXPECT_EQ(e.activeScene().roots().size(), 0u);
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsItsObject) {
    auto* o = e.createObject("A");
    auto* a = o->add<Probe>("a");
    o->add<Probe>("b");
    e.step();
    e.destroy(a);
    e.step();
    ASSERT_EQ(o->components().size(), 1u);
    // The lookup finds the probe that is left, not the one that was destroyed.
    EXPECT_EQ(o->get<Probe>()->tag(), "b");
}

TEST_F(LifecycleTest, DestroyNowRunsInsideTheCall) {
    auto* o = e.createObject("A");
    eng::Ref<Probe> ref(o->add<Probe>("a"));
    e.step();
    calls().clear();
    e.destroyNow(o);
    EXPECT_EQ(calls(), (Calls{"a.disable", "a.destroy"}));
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, WakePriorityBeatsSceneOrder) {
    // The builder's objects are made in the order First, Second, Third, but their wakes are held
    // back and sorted: -10 first, then the default, then 10.
    e.scenes().add("S", [](eng::Engine& en) {
        en.createObject("First")->add<Probe>("late-waker", 10);
        en.createObject("Second")->add<Probe>("plain");
        en.createObject("Third")->add<Probe>("early-waker", -10);
    });
    e.start("S");
    e.step();
    EXPECT_EQ(calls(), (Calls{"early-waker.wake", "early-waker.enable", "plain.wake", "plain.enable",
                              "late-waker.wake", "late-waker.enable", "early-waker.start", "plain.start",
                              "late-waker.start", "early-waker.step", "plain.step", "late-waker.step",
                              "early-waker.late", "plain.late", "late-waker.late"}))
        << "wakes by priority first; starts and steps follow the wake order";
}

TEST_F(LifecycleTest, AppPauseReachesStartedComponents) {
    e.createObject("A")->add<Probe>("a");
    // The component has to be started before the pause, which is meant for started ones.
    e.step();
    calls().clear();
    e.setPaused(true);
    e.step();
    // The pause comes ahead of everything else logged up to the end of that frame.
    EXPECT_EQ(calls().front(), "a.pause");
    e.setPaused(false);
    e.step();
    EXPECT_TRUE(std::find(calls().begin(), calls().end(), "a.resume") != calls().end());
}

// A component whose disable hides its own object again, as a dialogue box ending itself does.
class SelfHider : public eng::Component {
public:
    int disables = 0;
protected:
    void onDisable() override {
        // Counts before hiding, so a nested disable would show up as a second count.
        ++disables;
        object().setActive(false);
    }
};

TEST_F(LifecycleTest, DisableThatHidesItsOwnObjectRunsOnce) {
    auto* o = e.createObject("Box");
    auto* h = o->add<SelfHider>();
    e.step();
    o->setActive(false);
    EXPECT_EQ(h->disables, 1);
}

// Throws from its step; the frame must go on for the others.
class Thrower : public eng::Component {
protected:
    void onStep() override { throw std::runtime_error("boom"); }
};

TEST_F(LifecycleTest, AThrowingStepIsLoggedAndOthersStillRun) {
    // The thrower is made first, so its exception comes before the probe's turn in both frames.
    e.createObject("T")->add<Thrower>();
    auto* p = e.createObject("A")->add<Probe>("a");
    e.step(2);
    EXPECT_EQ(p->steps, 2);
    EXPECT_TRUE(e.log().contains("onStep failed on T: boom"));
}

// Destroys an object at once from inside its own lifecycle steps, as a popup that
// removes itself when it is hidden or torn down does.
class Remover : public eng::Component {
public:
    enum class When { Disable, Destroy };
    // The target is a plain pointer that is not owned, so it has to be alive when the chosen
    // callback runs.
    Remover(std::string tag, When when, eng::SceneObject* target) : tag_(std::move(tag)), when_(when), target_(target) {}

protected:
    void onDisable() override {
        // Logs before destroying, so a second run of the same callback would be in the list even
        // if it came from inside destroyNow.
        calls().push_back(tag_ + ".disable");
        if (when_ == When::Disable) engine().destroyNow(target_);
    }
    void onDestroy() override {
        calls().push_back(tag_ + ".destroy");
        if (when_ == When::Destroy) engine().destroyNow(target_);
    }

private:
    std::string tag_;
    When when_;
    eng::SceneObject* target_;
};

class LifecycleTearDownTest : public ::testing::Test {
protected:
    void SetUp() override { calls().clear(); }
    eng::Engine e{test::headless()};
};

TEST(LifecycleTearDown, DestroyingTheObjectBeingTornDownFromItsOwnStepsRunsEachStepOnce) {
    // Each case destroys at once, from a disable or destroy step, the very object (or its
    // parent) whose teardown is running: every step still runs once and nothing is freed
    // while the teardown walks it.
    struct Case {
        const char* name;
        Remover::When when;
        bool targetParent;  // destroy the parent, not the own object
        bool rootSurvives;
        // Starts the teardown. The lambdas capture nothing, which is what lets them convert to a
        // plain function pointer.
        void (*end)(eng::Engine&, eng::SceneObject& root, eng::SceneObject& child);
    };
    const Case cases[] = {
        {"deferred destroy, disable removes own object", Remover::When::Disable, false, true,
         [](eng::Engine& en, eng::SceneObject&, eng::SceneObject& child) {
             en.destroy(&child);
             en.step();
         }},
        {"deferred destroy, destroy step removes the parent", Remover::When::Destroy, true, false,
         [](eng::Engine& en, eng::SceneObject& root, eng::SceneObject&) {
             en.destroy(&root);
             en.step();
         }},
        {"scene change, disable removes own object", Remover::When::Disable, false, false,
         [](eng::Engine& en, eng::SceneObject&, eng::SceneObject&) {
             en.scenes().load("Next");
             en.step();
         }},
        {"destroyNow, destroy step removes the parent", Remover::When::Destroy, true, false,
         [](eng::Engine& en, eng::SceneObject& root, eng::SceneObject&) { en.destroyNow(&root); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls().clear();
        // A new engine for each case, so a scene change in one does not carry over to the next.
        eng::Engine e{test::headless()};
        // An empty scene, so no roots are left once it has been loaded.
        e.scenes().add("Next", [](eng::Engine&) {});
        auto* root = e.createObject("Root");
        root->add<Probe>("root");
        auto* child = e.createObject("Child", root);
        child->add<Remover>("remover", c.when, c.targetParent ? root : child);
        // Sits behind the remover on the same object, so its teardown is still to come when the
        // remover calls destroyNow.
        child->add<Probe>("sibling");
        eng::Ref<eng::SceneObject> rootRef(root), childRef(child);
        // Lets every component start, so that the list cleared next holds nothing but teardown
        // afterwards.
        e.step();
        calls().clear();

        c.end(e, *root, *child);
        EXPECT_FALSE(childRef);
        EXPECT_EQ(bool(rootRef), c.rootSurvives);
        // The pointer root dangles in the cases where it does not survive, so it may be used in
        // this branch alone.
        if (c.rootSurvives) {
            EXPECT_EQ(root->childCount(), 0u);
        }
        for (const char* step : {"remover.disable", "remover.destroy", "sibling.disable", "sibling.destroy"})
            EXPECT_EQ(std::count(calls().begin(), calls().end(), step), 1) << step;
        EXPECT_EQ(e.activeScene().roots().size(), c.rootSurvives ? 1u : 0u);
    }
}

TEST_F(LifecycleTearDownTest, AComponentDestroyedAloneMayRemoveItsObjectFromItsDisableStep) {
    auto* o = e.createObject("A");
    auto* remover = o->add<Remover>("remover", Remover::When::Disable, o);
    o->add<Probe>("other");
    e.step();
    calls().clear();
    e.destroy(remover);
    e.step();
    // Trace: the remover's disable calls destroyNow, which disables the other probe, then destroys
    // both in component order. The teardown that began with the remover alone finds that done and
    // repeats nothing.
    EXPECT_EQ(calls(), (Calls{"other.step", "other.late", "remover.disable", "other.disable", "remover.destroy",
                              "other.destroy"}))
        << "the component's own teardown goes on where the object's left it, once";
    EXPECT_TRUE(e.activeScene().roots().empty());
}

} // namespace
