/*
 * Builds small scenes from JSON in a headless engine and checks how triggers start animation. The
 * animator tests call Trigger() or Tick() and then step the engine, because an animator takes its
 * transition during a step and shows its new state only afterwards. The clip tests read the
 * players straight after Trigger() and stop them before the next round, since a clip still playing
 * would be counted again. Where an entry is destroyed, one step runs between the destroy and the
 * trigger so that the object is gone by then.
 */
#include "TriggerFixture.h"

#include "core/AnimationClipTrigger.h"
#include "core/AnimationTick.h"
#include "core/AnimationTrigger.h"
#include "engine/Animator.h"
#include "engine/ClipPlayer.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// A child with an animator playing `controller`.
std::string rig(const char* name, const char* controller) {
    // Both arguments are pasted into the JSON unescaped, so they must not hold quotes or
    // backslashes. "anim/rig" ends up as "res:anim/rig".
    return std::string(R"({"name": ")") + name + R"(", "components": [{"type": "Animator", "controller": "res:)" +
           controller + R"("}]})";
}

// A child with a clip player of one 1 s clip.
std::string player(const char* name) {
    return std::string(R"({"name": ")") + name +
           R"(", "components": [{"type": "ClipPlayer", "entries": [{"clip": "res:anim/pop"}]}]})";
}

class TriggerAnimationTest : public test::TriggerFixture {
protected:
    eng::Animator* animator(eng::SceneObject* root, const char* path) { return root->find(path)->get<eng::Animator>(); }

    // A stage with a trigger of `type` over the rigs A (has "Hit"), B (lacks it) and C (has it).
    eng::SceneObject* stage(const char* type) {
        // The null leaves an unset entry between B and C, so a trigger has to step over it to
        // reach C.
        return build(std::string(R"({"name": "Stage", "components": [{"type": ")") + type + R"(",
            "animators": ["#/A", "#/B", null, "#/C"], "triggerName": "Hit"}], "children": [)" +
                     rig("A", "anim/rig") + "," + rig("B", "anim/plain") + "," + rig("C", "anim/rig") + "]}");
    }

    // A stage of three clip players P0..P2 and a trigger over `animations`.
    tap::AnimationClipTrigger* clips(const std::string& animations, int random) {
        // `animations` is pasted in as a JSON array, such as ["#/P0", null, "#/P2"], not as a
        // quoted string. The returned trigger lives only as long as the "Fx" object built here.
        eng::SceneObject* root = build(R"({"name": "Fx", "components": [{"type": "AnimationClipTrigger",
            "animations": )" + animations + R"(, "numAnimationRandom": )" + std::to_string(random) + R"(}],
            "children": [)" + player("P0") + "," + player("P1") + "," + player("P2") + "]}");
        return root->get<tap::AnimationClipTrigger>();
    }

    // Gives the names of the children whose clip is running now. Each child needs a ClipPlayer, as
    // the pointer is used unchecked. A set makes the result independent of the order in which the
    // trigger started them.
    static std::set<std::string> playing(const tap::AnimationClipTrigger& trigger) {
        std::set<std::string> names;
        for (const auto& c : trigger.object().children())
            if (c->get<eng::ClipPlayer>()->isPlaying()) names.insert(c->name());
        return names;
    }

    // Without this a 1 s clip from one round would still be playing in the next, as no time passes
    // between rounds, and playing() would return the union of both.
    static void stopAll(const tap::AnimationClipTrigger& trigger) {
        for (const auto& c : trigger.object().children()) c->get<eng::ClipPlayer>()->stop();
    }
};

TEST_F(TriggerAnimationTest, SetsTheTriggerOnlyOnAnimatorsThatHaveItAndSaysNothing) {
    eng::SceneObject* root = stage("AnimationTrigger");
    auto* trigger = root->get<tap::AnimationTrigger>();
    ASSERT_EQ(trigger->animators.size(), 4u) << "the unset entry keeps its place";
    // Taken after the build, so only lines logged by the trigger and the step after it would make
    // the counts differ.
    const std::size_t linesBefore = engine.log().lines().size();

    trigger->Trigger();
    engine.step();
    EXPECT_EQ(animator(root, "A")->currentState(), "Sing");
    EXPECT_EQ(animator(root, "B")->currentState(), "Idle");
    EXPECT_EQ(animator(root, "C")->currentState(), "Sing");
    EXPECT_EQ(engine.log().lines().size(), linesBefore);
}

TEST_F(TriggerAnimationTest, SkipsAnimatorsDestroyedSinceTheyWereSet) {
    eng::SceneObject* root = stage("AnimationTrigger");
    // A's entry stays in the trigger's list while its object goes away. C comes later in the list,
    // so its state shows that the loop got past the dead entry.
    engine.destroy(root->find("A"));
    engine.step();

    root->get<tap::AnimationTrigger>()->Trigger();
    engine.step();
    EXPECT_EQ(animator(root, "C")->currentState(), "Sing");
}

TEST_F(TriggerAnimationTest, ReportsAnAnimatorReferenceThatDoesNotResolve) {
    build(R"({"name": "Stage", "components": [{"type": "AnimationTrigger", "animators": ["#/Gone"],
        "triggerName": "Hit"}]})");
    // The message names the field and the template, "test/Triggers", which is the name the
    // fixture's build() gives to each tree.
    EXPECT_TRUE(engine.log().contains("Unresolved reference #/Gone (field animators) in test/Triggers"));
}

TEST_F(TriggerAnimationTest, AnAnimationTickSetsItsTriggerOnEveryBeat) {
    eng::SceneObject* root = stage("AnimationTick");
    tap::ITickable* tick = root->get<tap::ITickable>();
    ASSERT_NE(tick, nullptr);

    tick->Tick(120);
    // Read before the step, because the transition to Sing uses the trigger up: "Hit" is true here
    // and false again after engine.step().
    EXPECT_TRUE(animator(root, "A")->getBool("Hit"));
    EXPECT_TRUE(animator(root, "C")->getBool("Hit"));
    engine.step();
    EXPECT_EQ(animator(root, "A")->currentState(), "Sing");
    EXPECT_FALSE(animator(root, "A")->getBool("Hit")) << "taken by the transition";
    // A tempo of 0 sets the trigger as well. No step follows, so no transition has taken it yet
    // when it is read.
    tick->Tick(0);
    EXPECT_TRUE(animator(root, "A")->getBool("Hit"));
}

TEST_F(TriggerAnimationTest, ClipTriggerPlaysTheLiveEntriesAndCountsOnlyThose) {
    // `random` is the number of clips to pick, with 0 meaning all of them. A count above the
    // number of live entries is lowered to that number and stays lowered: 5 over three players
    // becomes 3, and 5 over P0, null and P2 becomes 2. A count of 0 stays 0.
    const struct {
        const char* name;
        std::string animations;
        int random;
        bool destroyP1;
        std::set<std::string> played;
        int countAfter;
    } cases[] = {
        {"all", R"(["#/P0", "#/P1", "#/P2"])", 0, false, {"P0", "P1", "P2"}, 0},
        {"more than there are", R"(["#/P0", "#/P1", "#/P2"])", 5, false, {"P0", "P1", "P2"}, 3},
        {"all with an unset entry", R"(["#/P0", null, "#/P2"])", 0, false, {"P0", "P2"}, 0},
        {"random with an unset entry", R"(["#/P0", null, "#/P2"])", 5, false, {"P0", "P2"}, 2},
        {"all with a destroyed entry", R"(["#/P0", "#/P1", "#/P2"])", 0, true, {"P0", "P2"}, 0},
        {"random with a destroyed entry", R"(["#/P0", "#/P1", "#/P2"])", 2, true, {"P0", "P2"}, 2},
    };
    for (const auto& c : cases) {
        tap::AnimationClipTrigger* trigger = clips(c.animations, c.random);
        if (c.destroyP1) {
            // P1 was alive when the list was filled, so this entry dies later, unlike the null
            // entries that were never set.
            engine.destroy(trigger->object().find("P1"));
            engine.step();
        }
        // Twice: the lowered count holds for later calls too.
        for (int round = 0; round < 2; ++round) {
            trigger->Trigger();
            EXPECT_EQ(playing(*trigger), c.played) << c.name << ", round " << round;
            EXPECT_EQ(trigger->numAnimationRandom, c.countAfter) << c.name;
            stopAll(*trigger);
        }
        // Each case builds its own "Fx", so the old one is removed before the next is made.
        engine.destroy(&trigger->object());
        engine.step();
    }
}

TEST_F(TriggerAnimationTest, ClipTriggerPicksTwoDistinctOfThreeAtRandom) {
    tap::AnimationClipTrigger* trigger = clips(R"(["#/P0", "#/P1", "#/P2"])", 2);
    // Holds the distinct pairs seen. Three players allow three pairs: P0 with P1, P0 with P2, and
    // P1 with P2.
    std::set<std::set<std::string>> picks;
    for (int round = 0; round < 20; ++round) {
        trigger->Trigger();
        const std::set<std::string> played = playing(*trigger);
        // Names in a set are unique, so a size of 2 also rules out the same player being picked
        // twice.
        EXPECT_EQ(played.size(), 2u);
        picks.insert(played);
        stopAll(*trigger);
    }
    EXPECT_EQ(trigger->numAnimationRandom, 2);
    // Random, but with a tiny chance of failing: if the three pairs are equally likely and the
    // rounds independent, 20 equal picks have a chance of (1/3)^19, about one in a billion.
    EXPECT_GT(picks.size(), 1u) << "not always the same pair";
}

} // namespace
