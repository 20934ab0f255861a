/*
 * Plays the clips of ClipPlayer entries in a real engine and checks the poses, hook calls and
 * playing entries that result. The fixture writes two clips into a temporary content folder, from
 * which each engine made with config() loads them. stars() builds one player with a child object
 * per entry, so an entry's index is enough for star() to find its object and for playing() to
 * report whether it runs. The expected numbers rest on step() advancing 1/60 s per frame.
 */
#include "engine/AnimationLibrary.h"
#include "engine/ClipPlayer.h"
#include "engine/ComponentTypes.h"
#include "engine/Engine.h"
#include "engine/Hooks.h"
#include "engine/Log.h"
#include "engine/Template.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using eng::Json;

// Counts the animation events its object receives.
struct Star : eng::Component {
    int popped = 0;
};

const char* kPop = R"({"length": 0.5, "curves": [{"property": "scale.x", "keys": [{"t": 0, "v": 0}, {"t": 0.5, "v": 1}]}],
                       "events": [{"t": 0.5, "hook": "Popped"}]})";
const char* kSpin = R"({"length": 1, "loop": true,
                        "curves": [{"property": "rotation", "keys": [{"t": 0, "v": 0}, {"t": 1, "v": 360}]}]})";

class ClipPlayerTest : public ::testing::Test {
protected:
    ClipPlayerTest() {
        // The fixture is built anew for each test, while the registration goes through static
        // functions. The local static runs it once per process, before the first engine is made.
        static const bool registered = [] {
            eng::ComponentTypes::add<Star>("ClipPlayerTest.Star");
            eng::ComponentTypes::add<eng::ClipPlayer>("ClipPlayerTest.ClipPlayer");
            eng::Hooks::add<Star>("Popped", [](Star& s, const eng::JsonNode&) { ++s.popped; });
            return true;
        }();
        (void)registered;
        tmp.write("anim/pop.json", kPop);
        tmp.write("anim/spin.json", kSpin);
    }

    eng::EngineConfig config(std::uint64_t seed = 42) {
        eng::EngineConfig c;
        c.contentRoot = tmp.path();
        c.seed = seed;
        return c;
    }

    // A player on "Stars" with one child per entry, each with a Star.
    static eng::ClipPlayer* stars(eng::Engine& engine, const std::vector<const char*>& clips) {
        eng::SceneObject* root = engine.createObject("Stars");
        auto* player = root->add<eng::ClipPlayer>();
        for (std::size_t i = 0; i < clips.size(); ++i) {
            // The child's name doubles as the entry's path, so entry i drives child S followed by
            // i.
            const std::string name = "S" + std::to_string(i);
            engine.createObject(name, root)->add<Star>();
            player->addEntry(eng::animationLibrary(engine).clip(clips[i]), name);
        }
        return player;
    }

    static Star* star(eng::ClipPlayer* p, std::size_t i) {
        return p->object().findChild("S" + std::to_string(i))->get<Star>();
    }

    std::vector<std::size_t> playing(eng::ClipPlayer* p) {
        // Indices are collected in ascending order, so the result shows which entries play but not
        // the order in which they were started.
        std::vector<std::size_t> out;
        for (std::size_t i = 0; i < p->entryCount(); ++i)
            if (p->isPlaying(i)) out.push_back(i);
        return out;
    }

    // The entries of five that playRandom(count) starts in a fresh engine.
    std::vector<std::size_t> randomPicks(std::uint64_t seed, int count) {
        // A new engine per call makes the picks depend on the seed alone, not on random numbers
        // drawn earlier.
        eng::Engine e(config(seed));
        eng::ClipPlayer* p = stars(e, {"anim/spin", "anim/spin", "anim/spin", "anim/spin", "anim/spin"});
        p->playRandom(count);
        return playing(p);
    }

    // Must outlive the engines that read from it; they are locals of the test bodies and of
    // randomPicks().
    test::TempFolder tmp;
};

TEST_F(ClipPlayerTest, PlayAllStartsEveryEntryOnItsOwnObject) {
    eng::Engine e(config());
    eng::ClipPlayer* p = stars(e, {"anim/pop", "res:anim/pop", "anim/spin"});
    p->playAll();
    EXPECT_EQ(playing(p), (std::vector<std::size_t>{0, 1, 2}));
    // No frame has run yet, so playAll() itself must have applied the key at time 0.
    EXPECT_FLOAT_EQ(star(p, 0)->object().localScale().x, 0) << "the first pose shows inside the call";

    // 15 frames are 0.25 s: half of the 0.5 s pop, so scale.x is 0.5, and a quarter of the 1 s
    // spin, so the rotation is 90.
    e.step(15);
    EXPECT_NEAR(star(p, 1)->object().localScale().x, 0.5f, 1e-5);
    EXPECT_FLOAT_EQ(star(p, 2)->object().localRotationZ(), 90);
    // Frame 30 lands exactly on 0.5 s, where the pop clip has both its event and its end. The
    // event must still fire before the entry stops.
    e.step(15);
    EXPECT_EQ(star(p, 0)->popped, 1);
    EXPECT_EQ(star(p, 1)->popped, 1);
    EXPECT_EQ(star(p, 2)->popped, 0) << "each entry's events reach its own object";
    EXPECT_EQ(playing(p), std::vector<std::size_t>{2}) << "clips that do not loop end; looping ones go on";

    // Frame 45 puts the spin at 0.75 * 360 = 270. Another 15 frames would complete the turn, so
    // 270 after them shows that stop() held.
    e.step(15);
    p->stop();
    EXPECT_FALSE(p->isPlaying());
    e.step(15);
    EXPECT_FLOAT_EQ(star(p, 2)->object().localRotationZ(), 270) << "stopping leaves the pose";
    EXPECT_EQ(star(p, 0)->popped, 1);
}

TEST_F(ClipPlayerTest, PlayRandomStartsDistinctEntriesPickedByTheEngineRandom) {
    std::set<std::vector<std::size_t>> seen;
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        const std::vector<std::size_t> picks = randomPicks(seed, 2);
        EXPECT_EQ(picks.size(), 2u);
        EXPECT_EQ(randomPicks(seed, 2), picks) << "the same seed picks the same entries";
        seen.insert(picks);
    }
    // Two out of five entries allow ten different sets, so some of the eight seeds may agree; two
    // distinct results are enough.
    EXPECT_GT(seen.size(), 1u) << "other seeds pick other entries";
    EXPECT_EQ(randomPicks(7, 3).size(), 3u);
    EXPECT_EQ(randomPicks(7, 9).size(), 5u) << "asking for more than there are plays them all";
    EXPECT_TRUE(randomPicks(7, 0).empty());
}

TEST_F(ClipPlayerTest, PlaysOnActivationFromContentAndLogsWhatItCannotPlay) {
    eng::Engine e(config());
    eng::LogCapture cap;
    const eng::Template t("test/Burst", Json::parse(R"({"name": "Burst", "components": [
        {"type": "ClipPlayerTest.ClipPlayer", "playOnEnable": true, "entries": [
            {"clip": "res:anim/pop", "path": "A"}, {"clip": "res:anim/missing", "path": "A"},
            {"clip": "res:anim/pop", "path": "Nowhere"}, {"path": "A"}]}],
        "children": [{"name": "A", "components": [{"type": "ClipPlayerTest.Star"}]}]})"));
    eng::SceneObject* burst = t.instantiate(e);
    auto* p = burst->get<eng::ClipPlayer>();
    EXPECT_TRUE(cap.contains("Content not found: anim/missing"));
    EXPECT_TRUE(cap.contains("ClipPlayer on Burst: entry 1 names a missing clip \"res:anim/missing\""));
    EXPECT_TRUE(cap.contains("ClipPlayer on Burst: entry 3 names a missing clip null"));
    EXPECT_TRUE(cap.contains("ClipPlayer on Burst: entry 2 plays on Nowhere, which does not exist"));
    // Entries that cannot play keep their place, so indices still match the content.
    EXPECT_EQ(p->entryCount(), 4u);
    EXPECT_EQ(playing(p), std::vector<std::size_t>{0});

    eng::SceneObject* a = burst->findChild("A");
    // Brings scale.x to 0.5, so the 0 seen after reactivation must come from a restart.
    e.step(15);
    burst->setActive(false);
    EXPECT_FALSE(p->isPlaying()) << "deactivation stops every entry";
    burst->setActive(true);
    EXPECT_FLOAT_EQ(a->localScale().x, 0) << "activation starts again from the beginning";
    // The first run was cut off at 0.25 s, before its event. These 30 frames reach 0.5 s of the
    // second run, hence one call in all.
    e.step(30);
    EXPECT_EQ(a->get<Star>()->popped, 1);
    EXPECT_FALSE(p->isPlaying());
}

} // namespace
