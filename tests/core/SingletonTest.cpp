/*
 * Exercises two singleton bases against a real engine: one that registers, searches, creates and
 * logs through Instance, and one that does the same silently and removes later duplicates. The
 * small components at the top differ in what their wake does, which decides whether Instance finds
 * them registered or has to search the scenes. Tests load scenes in sequence, ask for the instance
 * and compare object names, scenes and whole log lines. Destruction needs a following step to
 * finish, and several tests depend on that gap.
 */
#include "core/Singleton.h"
#include "core/SingletonComponent.h"
#include "engine/CallLog.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Registered by the base's wake, like most singletons.
class Keeper : public tap::Singleton<Keeper> {
public:
    // Static, so the count outlives a test and SetUp has to clear it.
    static inline int createdCalls = 0;

protected:
    void OnSingletonCreated() override { ++createdCalls; }
};

// Its own wake replaces the base's, so only Instance registers it.
class Quiet : public tap::Singleton<Quiet> {
protected:
    void onWake() override {}
};

// Asks for its own instance while it wakes, after registering itself.
class AsksAfterWake : public tap::Singleton<AsksAfterWake> {
public:
    static inline eng::Ref<AsksAfterWake> seen;

protected:
    void onWake() override {
        // The base's wake registers this component, so the Instance call below answers from the
        // registration and neither searches nor creates.
        Singleton::onWake();
        seen = Instance();
    }
};

// Asks for its own instance while it wakes, without having registered itself.
class AsksInsteadOfWake : public tap::Singleton<AsksInsteadOfWake> {
public:
    static inline eng::Ref<AsksInsteadOfWake> seen;
    static inline int createdCalls = 0;

protected:
    // Runs inside the outer Instance call that is still creating this component. Nothing is
    // registered yet, so the inner call has to find the half-created one by searching; otherwise
    // it would create another.
    void onWake() override { seen = Instance(); }
    void OnSingletonCreated() override { ++createdCalls; }
};

// Asks another singleton for its instance while being destroyed.
class AsksOnDestroy : public eng::Component {
public:
    // The optional tells two cases apart: empty means onDestroy never ran, while a held null means
    // it ran and Instance answered none.
    static inline std::optional<Keeper*> seen;

protected:
    void onDestroy() override { seen = Keeper::Instance(); }
};

class Mixer : public tap::SingletonComponent<Mixer> {
public:
    static inline int wakes = 0;

protected:
    // The caller's own wake goes on after the check, whatever it found.
    void onWake() override {
        // For a duplicate this call arranges the removal of the component but still returns, so
        // the count below rises for it too.
        SingletonComponent::onWake();
        ++wakes;
    }
};

// These texts are compared with whole log lines, so spacing and punctuation matter, including the
// two spaces before the dash in the duplicates message.
const std::string kCreatedKeeper =
    "[Singleton] An instance of Keeper is needed in the scene, so '(singleton) Keeper' was created with "
    "Engine::keepAcrossScenes.";
const std::string kDuplicates =
    "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening the scene "
    "might fix it.";
const std::string kKeeperQuitting =
    "[Singleton] Instance 'Keeper' already destroyed on application quit. Won't create again - returning null.";

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        Keeper::createdCalls = 0;
        AsksInsteadOfWake::createdCalls = 0;
        Mixer::wakes = 0;
    }

    // Builds and activates a scene; a builder may leave it empty.
    void load(const std::string& name, eng::Scenes::Builder build = [](eng::Engine&) {}) {
        e.scenes().add(name, std::move(build));
        e.scenes().load(name);
        e.step();
    }

    template <class T>
    static T* addOn(eng::Engine& en, const std::string& name) {
        return en.createObject(name)->add<T>();
    }

    // Being kept across loads means that the object sits in the engine's persistent scene, so
    // comparing scene addresses is enough.
    bool kept(const eng::Component* c) { return c->object().scene() == &e.persistentScene(); }

    // Gives the level of the first line with exactly this text. A missing line gives nullopt,
    // which equals no level, so one EXPECT_EQ checks both presence and level.
    std::optional<eng::LogLevel> levelOf(const std::string& text) const {
        for (const eng::LogLine& line : e.log().lines())
            if (line.text == text) return line.level;
        return std::nullopt;
    }

    // GoogleTest builds a new fixture for each test, so every test starts with its own engine and
    // the log counts do not add up across tests.
    eng::Engine e{test::headless()};
};

TEST_F(SingletonTest, NoneInTheScenesCreatesOneKeptAcrossLoads) {
    load("Home");
    Keeper* k = Keeper::Instance();
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->object().name(), "(singleton) Keeper");
    EXPECT_TRUE(kept(k));
    EXPECT_EQ(Keeper::createdCalls, 1);
    EXPECT_EQ(levelOf(kCreatedKeeper), eng::LogLevel::Info);

    EXPECT_EQ(Keeper::Instance(), k);
    load("Game");
    EXPECT_EQ(Keeper::Instance(), k);
    EXPECT_EQ(e.findAll<Keeper>().size(), 1u);
    EXPECT_EQ(Keeper::createdCalls, 1);
    // Three calls were made, but only the first had to create; the other two answered from the
    // registration.
    EXPECT_EQ(e.log().count("[Singleton]"), 1) << "later calls log nothing";
}

TEST_F(SingletonTest, TheOneInTheSceneIsUsedAndKeptAcrossLoads) {
    // Quiet does not register as it wakes, so Instance has to search for it. A Keeper here would
    // already be registered, and neither the log line nor the move to the persistent scene would
    // happen.
    load("Home", [](eng::Engine& en) { addOn<Quiet>(en, "Toasts"); });
    Quiet* q = Quiet::Instance();
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->object().name(), "Toasts");
    EXPECT_EQ(levelOf("[Singleton] Using instance already created: Toasts"), eng::LogLevel::Info);
    EXPECT_TRUE(kept(q));

    load("Game");
    EXPECT_EQ(Quiet::Instance(), q);
    EXPECT_EQ(e.log().count("[Singleton]"), 1);
}

TEST_F(SingletonTest, TwoInTheSceneLogTheErrorAndNeitherIsKept) {
    load("Home", [](eng::Engine& en) {
        addOn<Quiet>(en, "First");
        addOn<Quiet>(en, "Second");
    });
    // With two candidates Instance logs the error, still returns and registers one of them, and
    // leaves both in their scene. The second call below finds the registration, so the error is
    // logged once.
    Quiet* q = Quiet::Instance();
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(levelOf(kDuplicates), eng::LogLevel::Error);
    for (Quiet* each : e.findAll<Quiet>()) EXPECT_FALSE(kept(each)) << each->object().name();
    EXPECT_EQ(Quiet::Instance(), q) << "the one found stays registered";
    EXPECT_EQ(e.log().count("[Singleton]"), 1);
}

TEST_F(SingletonTest, OneWakingInALaterSceneReplacesTheRegisteredOne) {
    load("Home");
    Keeper* first = Keeper::Instance();
    // The base's wake registers the new Keeper over the earlier one. Instance then returns it
    // without the step that would move it to the persistent scene, so it belongs to the Game scene
    // alone.
    load("Game", [](eng::Engine& en) { addOn<Keeper>(en, "SceneKeeper"); });
    Keeper* later = Keeper::Instance();
    ASSERT_NE(later, nullptr);
    EXPECT_NE(later, first);
    EXPECT_EQ(later->object().name(), "SceneKeeper");
    EXPECT_FALSE(kept(later)) << "registered by its wake, not by Instance";
}

TEST_F(SingletonTest, ADestroyedInstanceReadsAsNoneAndTheNextCallCreatesAgain) {
    load("Home");
    // Held as a Ref because it reads as empty once the object is gone; a plain pointer would
    // dangle and could not be tested.
    eng::Ref<Keeper> first = Keeper::Instance();
    e.destroy(&first->object());
    e.step();
    ASSERT_FALSE(first);

    Keeper* second = Keeper::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->object().name(), "(singleton) Keeper");
    // One creation for the first call and one after the destruction make 2.
    EXPECT_EQ(Keeper::createdCalls, 2);
    EXPECT_EQ(e.log().count(kCreatedKeeper), 2);
    EXPECT_FALSE(e.log().contains(kKeeperQuitting)) << "a destroyed instance is not the application quitting";
}

TEST_F(SingletonTest, ADestroyedInstanceIsReplacedByOneFoundInTheScene) {
    load("Home", [](eng::Engine& en) { addOn<Quiet>(en, "Toasts"); });
    eng::Ref<Quiet> first = Quiet::Instance();
    // The kept Toasts survives this load and stays registered, so GameToasts goes unnoticed until
    // Toasts is destroyed and Instance searches again.
    load("Game", [](eng::Engine& en) { addOn<Quiet>(en, "GameToasts"); });
    e.destroy(&first->object());
    e.step();

    Quiet* found = Quiet::Instance();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->object().name(), "GameToasts");
    EXPECT_TRUE(e.log().contains("[Singleton] Using instance already created: GameToasts"));
}

TEST_F(SingletonTest, ADestroyedDuplicateChangesNothing) {
    load("Home", [](eng::Engine& en) { addOn<Quiet>(en, "Extra"); });
    Quiet* registered = Quiet::Instance();
    load("Game", [](eng::Engine& en) { addOn<Quiet>(en, "Duplicate"); });
    // The registered one sits in the persistent scene, so looking in the active scene picks the
    // duplicate. Destroying it must not clear a registration that belongs to another component.
    e.destroy(e.activeScene().find("Duplicate"));
    e.step();

    EXPECT_EQ(Quiet::Instance(), registered);
    EXPECT_FALSE(e.log().contains("already destroyed on application quit"));
}

TEST_F(SingletonTest, OneOnItsWayOutIsNotChosen) {
    load("Home", [](eng::Engine& en) {
        eng::SceneObject* parent = en.createObject("Old");
        en.createObject("Toasts", parent)->add<Quiet>();
    });
    // Only the parent is destroyed, and no step has run, so the child still exists when Instance
    // searches. It must be passed over because of its parent, or the caller would get a component
    // that is gone after the next step.
    e.destroy(e.activeScene().find("Old"));
    Quiet* q = Quiet::Instance();
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->object().name(), "(singleton) Quiet");
    e.step();
    EXPECT_EQ(Quiet::Instance(), q);
}

TEST_F(SingletonTest, QuittingAnswersNoneWithTheWarningOnEveryCall) {
    load("Home");
    Keeper* alive = Keeper::Instance();
    ASSERT_NE(alive, nullptr);
    e.quit();
    // An instance was registered before the quit, yet both calls answer null, and each logs its
    // own warning, hence the count of 2.
    EXPECT_EQ(Keeper::Instance(), nullptr);
    EXPECT_EQ(Keeper::Instance(), nullptr);
    EXPECT_EQ(e.log().count(kKeeperQuitting), 2);
    EXPECT_EQ(levelOf(kKeeperQuitting), eng::LogLevel::Warning);
}

// Its own engine, so the one being destroyed is the current one.
TEST(SingletonQuitTest, NothingIsCreatedWhileTheEngineIsDestroyed) {
    // The value is static, so it is cleared first; a leftover one would pass the has_value check
    // without onDestroy having run.
    AsksOnDestroy::seen.reset();
    // Declared outside the block so that the lines logged during the engine's destruction can
    // still be read after it.
    eng::LogCapture log;
    {
        eng::Engine engine{test::headless()};
        engine.scenes().add("Home", [](eng::Engine& en) { en.createObject("Asker")->add<AsksOnDestroy>(); });
        engine.scenes().load("Home");
        engine.step();
    }
    ASSERT_TRUE(AsksOnDestroy::seen.has_value());
    EXPECT_EQ(*AsksOnDestroy::seen, nullptr);
    EXPECT_TRUE(log.contains(kKeeperQuitting));
    EXPECT_FALSE(log.contains("[Singleton] An instance of"));
}

TEST_F(SingletonTest, AnInstanceAskedForDuringItsOwnWakeIsItself) {
    load("Home");
    AsksAfterWake* a = AsksAfterWake::Instance();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(AsksAfterWake::seen.get(), a);
    EXPECT_EQ(e.findAll<AsksAfterWake>().size(), 1u);
    EXPECT_EQ(e.log().count("[Singleton] An instance of AsksAfterWake is needed"), 1);

    // The outer call adds the component, its wake calls Instance again, and that inner call
    // returns the same component. One object and one OnSingletonCreated call must come out of the
    // two nested calls.
    AsksInsteadOfWake* b = AsksInsteadOfWake::Instance();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(AsksInsteadOfWake::seen.get(), b) << "the inner call finds the component being created";
    EXPECT_EQ(e.findAll<AsksInsteadOfWake>().size(), 1u);
    EXPECT_EQ(b->object().name(), "(singleton) AsksInsteadOfWake");
    EXPECT_TRUE(kept(b));
    EXPECT_EQ(AsksInsteadOfWake::createdCalls, 1);
    EXPECT_EQ(AsksInsteadOfWake::Instance(), b);
}

TEST_F(SingletonTest, ComponentFirstFoundIsKeptAndALaterOneRemovesItself) {
    load("Home", [](eng::Engine& en) { addOn<Mixer>(en, "Sound"); });
    Mixer* first = Mixer::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->object().name(), "Sound");
    EXPECT_TRUE(kept(first));

    load("Game", [](eng::Engine& en) { addOn<Mixer>(en, "GameSound"); });
    // One wake for Sound and one for GameSound: the duplicate's own wake runs to its end although
    // its component is removed.
    EXPECT_EQ(Mixer::wakes, 2);
    eng::SceneObject* later = e.activeScene().find("GameSound");
    ASSERT_NE(later, nullptr) << "only the component goes, not its object";
    EXPECT_EQ(later->get<Mixer>(), nullptr);
    EXPECT_EQ(Mixer::Instance(), first);
    EXPECT_FALSE(e.log().contains("[Singleton]"));
}

TEST_F(SingletonTest, ComponentWithNoneAnywhereIsCreatedUnderItsTypeName) {
    load("Home");
    // This base logs nothing even when it creates, so the total number of lines must stay the
    // same.
    const std::size_t linesBefore = e.log().lines().size();
    Mixer* m = Mixer::Instance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->object().name(), "Mixer");
    EXPECT_TRUE(kept(m));
    e.step();
    EXPECT_EQ(Mixer::Instance(), m) << "its own wake found itself and kept it";
    EXPECT_EQ(e.log().lines().size(), linesBefore);
}

TEST_F(SingletonTest, ComponentDestroyedReadsAsNoneAndIsCreatedAgain) {
    load("Home");
    eng::Ref<Mixer> first = Mixer::Instance();
    e.destroy(&first->object());
    e.step();
    ASSERT_FALSE(first);
    Mixer* second = Mixer::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->object().name(), "Mixer");
}

} // namespace
