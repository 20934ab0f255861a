/*
 * Builds stage objects from JSON trees and checks how tap::Character turns game calls into
 * animator triggers, speed floats, sprite colours and positions. The fixture's build and
 * characterOf give the live character, a test calls it as the game would, and takeTriggers or the
 * renderer shows the effect. Directions may be mirrored or replaced by a fallback, a beat sets the
 * tempo of the looping clips, and absent parts must be tolerated. The last tests drive a character
 * from the keyboard and read the offset of a PlayerProperty.
 */
#include "StageFixture.h"

#include "content/PlayerProperty.h"
#include "content/TestCharacterController.h"
#include "engine/AnimationLibrary.h"
#include "engine/Bounds.h"
#include "engine/Input.h"

#include <cmath>
#include <functional>

namespace {

using tap::Character;

// animator() and renderer() dereference root, so a test has to set it first, through singer() or
// by hand.
class StageCharacterTest : public test::StageTest {
protected:
    // A character standing on the rig with its hold clips for directions 0..4 (the rig has
    // speed floats for 0..3 only).
    Character& singer(const eng::Json& fields = eng::Json::object()) {
        // The caller's fields are merged over these, so passing singLongClip replaces the whole
        // list. hold0 and hold1 differ in length, which lets the tempo tests tell the directions
        // apart.
        eng::Json all = {{"singLongClip", {"res:anim/hold0", "res:anim/hold1", "res:anim/hold0", "res:anim/hold1",
                                           "res:anim/hold0"}}};
        all.update(fields);
        root = build(character("Singer", all));
        return characterOf(root);
    }
    eng::Animator& animator() { return *root->get<eng::Animator>(); }
    eng::SpriteRenderer& renderer() { return *root->get<eng::SpriteRenderer>(); }

    eng::SceneObject* root = nullptr;
};

// Mirroring swaps 0 with 3 and 4 with 7 and is applied before the trigger is looked up. Sing then
// falls back by direction modulo 4 when the rig lacks the trigger: 6 becomes 2, 9 becomes 1, and a
// mirrored 4 becomes 7, which is missing, so Sing3 plays. Holds have triggers of their own for the
// high directions, and a miss without a trigger plays nothing.
TEST_F(StageCharacterTest, EachCallPlaysTheTriggerOfItsMappedDirection) {
    using Call = void (Character::*)(int);
    const struct {
        const char* what;
        bool mirrored;
        Call call;
        int dir;
        std::vector<std::string> triggers;
    } cases[] = {
        {"sing left", false, &Character::Sing, 0, {"Sing0"}},
        {"mirrored left sings right", true, &Character::Sing, 0, {"Sing3"}},
        {"mirrored right sings left", true, &Character::Sing, 3, {"Sing0"}},
        {"mirrored down stays", true, &Character::Sing, 1, {"Sing1"}},
        {"mirrored alternative 5 stays", true, &Character::Sing, 5, {"Sing5"}},
        {"6 without its trigger sings 2", false, &Character::Sing, 6, {"Sing2"}},
        {"mirrored 4 is 7, missing, so 0 mirrored", true, &Character::Sing, 4, {"Sing3"}},
        {"mirrored 7 is 4", true, &Character::Sing, 7, {"Sing4"}},
        {"out of range falls back by lane", false, &Character::Sing, 9, {"Sing1"}},
        {"negative plays nothing", false, &Character::Sing, -1, {}},
        {"hold start has all eight", false, &Character::SingLongStart, 6, {"SingLongStart6"}},
        {"mirrored hold end of 4", true, &Character::SingLongEnd, 4, {"SingLongEnd7"}},
        {"mirrored miss of left", true, &Character::MissNote, 0, {"MissNote3"}},
        {"miss has no fallback", false, &Character::MissNote, 5, {}},
    };
    Character& c = singer();
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.what);
        // One character serves all the rows, so the flag is written in each round, also when it is
        // false. The rows likewise rely on takeTriggers leaving nothing pending for the next.
        c.isSwapCharacter = tc.mirrored;
        (c.*tc.call)(tc.dir);
        EXPECT_EQ(takeTriggers(animator()), tc.triggers);
    }
    EXPECT_FALSE(engine.log().contains("Sing6")) << "a missing trigger is asked for, never set";
}

TEST_F(StageCharacterTest, HoldsClearEveryHoldTriggerFirst) {
    Character& c = singer();
    // Leaves start and end triggers of several directions pending, plus Sing1, which is no hold
    // trigger and must survive the clearing. Without the clearing, a leftover such as SingLongEnd5
    // could still fire after a new hold has begun.
    const auto setSome = [&] {
        for (const char* name : {"SingLongStart2", "SingLongStart7", "SingLongEnd0", "SingLongEnd5", "Sing1"})
            animator().setTrigger(name);
    };
    setSome();
    c.SingLongStart(1);
    EXPECT_EQ(takeTriggers(animator()), (std::vector<std::string>{"Sing1", "SingLongStart1"}));

    setSome();
    c.SingLongEnd(2);
    EXPECT_EQ(takeTriggers(animator()), (std::vector<std::string>{"Sing1", "SingLongEnd2"}));
}

// The colour to return to is defaultColor, which the character takes from its renderer, so art
// that is tinted to begin with gets its own colour back and not white. The end of a hold is the
// one call in the table that leaves the tint.
TEST_F(StageCharacterTest, AMissTintsUntilTheNextSingHoldStartOrBeat) {
    const eng::Color miss{85.0f / 255, 40.0f / 255, 193.0f / 255, 1};
    const eng::Color art{0.5f, 0.6f, 0.7f, 1};
    const struct {
        const char* what;
        std::function<void(Character&)> after;
        eng::Color color;
    } cases[] = {
        {"next beat", [](Character& c) { c.Tick(100); }, art},
        {"sing", [](Character& c) { c.Sing(2); }, art},
        {"hold start", [](Character& c) { c.SingLongStart(2); }, art},
        {"hold end keeps the tint", [](Character& c) { c.SingLongEnd(2); }, miss},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.what);
        eng::Json tree = character("Singer");
        // The renderer's colour is set in the tree, before the build, because defaultColor is
        // expected to hold it as soon as the character exists.
        tree["components"][1]["color"] = {art.r, art.g, art.b, art.a};
        Character& c = characterOf(build(tree));
        EXPECT_EQ(c.defaultColor, art);
        c.MissNote(1);
        EXPECT_EQ(c.spriteRenderer->color(), miss);
        tc.after(c);
        EXPECT_EQ(c.spriteRenderer->color(), tc.color);
    }

    // Three numbers are enough for a colour; alpha then becomes 1.
    Character& custom = characterOf(build(character("Custom", {{"colorChangeWhenMiss", {1, 0, 0}}})));
    custom.MissNote(0);
    EXPECT_EQ(custom.spriteRenderer->color(), (eng::Color{1, 0, 0, 1}));
}

// A loop's speed is its clip length divided by the length of a beat, so that it fills one beat. At
// 120 a beat lasts 0.5 s: a 1 s idle clip needs speed 2, and the 0.25 s hold of direction 1 needs
// 0.5. At 60 the beat lasts 1 s and both values halve.
TEST_F(StageCharacterTest, BeatsIdleAndScaleTheLoopsToTheTempo) {
    Character& c = singer();
    c.Tick(120);
    EXPECT_EQ(takeTriggers(animator()), (std::vector<std::string>{"Idle"}));
    EXPECT_FLOAT_EQ(c.idleSpeed, 2);
    EXPECT_FLOAT_EQ(animator().getFloat("IdleSpeed"), 2);
    EXPECT_FLOAT_EQ(animator().getFloat("SingLongSpeed0"), 1) << "0.5 s hold over a 0.5 s beat";
    EXPECT_FLOAT_EQ(animator().getFloat("SingLongSpeed1"), 0.5f);
    EXPECT_FLOAT_EQ(c.currentBpm, 120);
    // The character has five hold clips but the rig has four speed floats, so the float has to be
    // looked up before it is written.
    EXPECT_FALSE(engine.log().contains("SingLongSpeed4")) << "a float the rig lacks is not written";

    // The same tempo again writes nothing.
    animator().setFloat("IdleSpeed", 7);
    c.Tick(120);
    EXPECT_FLOAT_EQ(animator().getFloat("IdleSpeed"), 7);

    // No tempo is no beat: nothing changes.
    for (const float bpm : {0.0f, -60.0f, NAN, INFINITY}) {
        SCOPED_TRACE(bpm);
        c.SetBpm(bpm);
        EXPECT_FLOAT_EQ(c.currentBpm, 120);
        EXPECT_FLOAT_EQ(animator().getFloat("IdleSpeed"), 7);
    }

    c.Tick(60);
    EXPECT_FLOAT_EQ(animator().getFloat("IdleSpeed"), 1);
    EXPECT_FLOAT_EQ(animator().getFloat("SingLongSpeed1"), 0.25f);

    // idleSpeedScale multiplies the result: 2 for the tempo times 2 gives 4.
    Character& doubled = characterOf(build(character("Doubled", {{"idleSpeedScale", 2}})));
    doubled.SetBpm(120);
    EXPECT_FLOAT_EQ(doubled.animator->getFloat("IdleSpeed"), 4);
}

// The tempo has not changed, so a further Tick(120) would write nothing. ChangeAnimator therefore
// has to write the speeds to the new controller itself.
TEST_F(StageCharacterTest, ANewControllerKeepsTheLoopsOnTheBeat) {
    Character& c = singer();
    c.Tick(120);
    c.ChangeAnimator(eng::animationLibrary(engine).controller("anim/singer"));
    EXPECT_FLOAT_EQ(animator().getFloat("IdleSpeed"), 2);
    EXPECT_FLOAT_EQ(animator().getFloat("SingLongSpeed1"), 0.5f);
}

// The sprite is 2 wide and 4 high and stands on the object at (3, 1), so its centre is at y = 1 +
// 4 / 2 = 3. Left and right lie offsetShowCam from the centre, 3 - 1.5 and 3 + 1.5, and not half
// the sprite's width.
TEST_F(StageCharacterTest, PositionsComeFromTheSpriteAndTheFoot) {
    eng::Json tree = character("Singer", {{"footTranform", "#/Foot"}, {"focusCameraTranform", "#/Focus"},
                                          {"offsetShowCam", 1.5}, {"focusScale", 1.25}});
    tree["position"] = {3, 1, 0};
    tree["children"] = {{{"name", "Foot"}, {"position", {0.5, -1, 0}}}, {{"name", "Focus"}}};
    Character& c = characterOf(build(tree));
    // The sprite is given after the build, so the positions must be worked out from the current
    // sprite when they are asked for.
    c.spriteRenderer->setSprite(standingSprite(2, 4));

    EXPECT_TRUE(eng::nearlyEqual(c.GetCenterPosition(), {3, 3, 0}));
    EXPECT_TRUE(eng::nearlyEqual(c.GetLeftPosition(), {1.5f, 3, 0}));
    EXPECT_TRUE(eng::nearlyEqual(c.GetRightPosition(), {4.5f, 3, 0}));
    EXPECT_TRUE(eng::nearlyEqual(c.GetBottomPosition(), {3, 1, 0}));
    EXPECT_TRUE(eng::nearlyEqual(c.GetFootPosition(), {3.5f, 0, 0}));
    EXPECT_EQ(c.GetFocusTransform().get(), c.object().find("Focus"));
    EXPECT_EQ(c.GetFocusScale(), (eng::Vec3{1.25f, 1.25f, 1.25f}));

    // SetPosition places the foot, not the object. The foot is at (0.5, -1) from the object, so a
    // foot at (10, 0) puts the object at (9.5, 1).
    c.SetPosition({10, 0, 0});
    EXPECT_TRUE(eng::nearlyEqual(c.object().worldPosition(), {9.5f, 1, 0}));
    EXPECT_TRUE(eng::nearlyEqual(c.GetFootPosition(), {10, 0, 0}));

    c.SetSortingOrder(7);
    EXPECT_EQ(c.GetSortingOrder(), 7);
    EXPECT_EQ(c.spriteRenderer->sortingOrder(), 7);
}

// With no animator, renderer, foot or focus, the positions fall back to the object's own. The left
// one still lies the default offset of 1 to the side, which the added vector makes up for.
TEST_F(StageCharacterTest, ABareCharacterStandsOnItsOwnPositionAndTakesEveryCall) {
    Character& c = characterOf(
        build({{"name", "Bare"}, {"position", {2, 3, 0}}, {"components", {{{"type", "Character"}}}}}));
    EXPECT_FALSE(c.animator);
    EXPECT_FALSE(c.spriteRenderer);
    for (const eng::Vec3 p : {c.GetCenterPosition(), c.GetLeftPosition() + eng::Vec3{1, 0, 0},
                              c.GetBottomPosition(), c.GetFootPosition()})
        EXPECT_TRUE(eng::nearlyEqual(p, {2, 3, 0}));
    EXPECT_EQ(c.GetFocusScale(), (eng::Vec3{1, 1, 1}));

    c.SetPosition({-1, 0, 0});
    EXPECT_TRUE(eng::nearlyEqual(c.object().worldPosition(), {-1, 0, 0}));
    c.SetSortingOrder(4);
    // The order is kept in the renderer, so with none the 4 is dropped and 0 comes back.
    EXPECT_EQ(c.GetSortingOrder(), 0);
    c.Sing(4);
    c.SingLongStart(1);
    c.SingLongEnd(1);
    c.MissNote(2);
    c.Tick(90);
    c.ChangeAnimator(nullptr);
    // The tempo is remembered even though there is no clip whose speed could be set.
    EXPECT_FLOAT_EQ(c.currentBpm, 90);
    EXPECT_FLOAT_EQ(c.idleSpeed, 1) << "no idle clip to scale";
}

// An active child is searched whatever its name, while an inactive one counts just when it is
// called sprite. Hiding the characters switches off what is drawn, but the renderer is still found
// and its colour still read.
TEST_F(StageCharacterTest, TheSpriteIsFoundOnTheObjectItsChildrenOrAnInactiveSpriteChild) {
    const eng::Json renderer = {{"type", "SpriteRenderer"}, {"color", {0, 1, 0}}};
    const eng::Json self = {{"type", "Character"}};
    const struct {
        const char* what;
        eng::Json tree;
        int showCharacters;
        bool found;
    } cases[] = {
        {"own object", {{"components", {renderer, self}}}, 1, true},
        {"a child", {{"components", {self}}, {"children", {{{"name", "Art"}, {"components", {renderer}}}}}}, 1, true},
        {"an inactive child named sprite",
         {{"components", {self}}, {"children", {{{"name", "sprite"}, {"active", false}, {"components", {renderer}}}}}},
         1,
         true},
        {"an inactive child of another name",
         {{"components", {self}}, {"children", {{{"name", "Art"}, {"active", false}, {"components", {renderer}}}}}},
         1,
         false},
        {"hidden when characters are not shown", {{"components", {renderer, self}}}, 0, true},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.what);
        // A static value shared by all characters, so each round sets it before building.
        tap::GameConstants::showCharacters = tc.showCharacters;
        Character& c = characterOf(build(tc.tree));
        ASSERT_EQ(static_cast<bool>(c.spriteRenderer), tc.found);
        if (!tc.found) {
            EXPECT_EQ(c.defaultColor, eng::Color::white());
            // Without a renderer the checks below would dereference an empty reference; the
            // default colour is white in that case.
            continue;
        }
        EXPECT_EQ(c.defaultColor, (eng::Color{0, 1, 0, 1}));
        EXPECT_EQ(c.spriteRenderer->shown(), tc.showCharacters > 0);
    }
}

TEST_F(StageCharacterTest, HoldClipsKeepTheirDirectionWhenAnEntryIsBad) {
    Character& c = singer({{"singLongClip", {"res:anim/hold0", 5, nullptr, "res:anim/hold1"}}});
    ASSERT_EQ(c.singLongClip.size(), 4u);
    EXPECT_NE(c.singLongClip[0], nullptr);
    EXPECT_EQ(c.singLongClip[1], nullptr);
    EXPECT_EQ(c.singLongClip[2], nullptr);
    EXPECT_NE(c.singLongClip[3], nullptr);
    EXPECT_TRUE(
        engine.log().contains("singLongClip of Singer in test/Stage is not a list of \"res:\" clip references"));
    c.SetBpm(120);
    EXPECT_FLOAT_EQ(animator().getFloat("SingLongSpeed3"), 0.5f);
}

// Left, Down, Up and Right stand for directions 0, 1, 2 and 3. Digit 0 selects holds, 1 taps and 2
// misses.
TEST_F(StageCharacterTest, TheKeyboardDriverPlaysTheFirstCharacterByMode) {
    root = build(character("Singer"));
    engine.createObject("Driver")->add<tap::TestCharacterController>();
    engine.step();
    eng::Keyboard& keys = engine.input().keys();
    // The driver sees a key when a frame runs, so each change is followed by one step.
    const auto press = [&](eng::Key key) {
        keys.keyDown(key);
        engine.step();
    };
    const auto release = [&](eng::Key key) {
        keys.keyUp(key);
        engine.step();
    };

    press(eng::Key::Left);
    EXPECT_EQ(takeTriggers(animator()), (std::vector<std::string>{"SingLongStart0"})) << "hold mode at the start";
    release(eng::Key::Left);
    EXPECT_EQ(takeTriggers(animator()), (std::vector<std::string>{"SingLongEnd0"}));

    press(eng::Key::Digit1);
    press(eng::Key::Right);
    release(eng::Key::Right);
    EXPECT_EQ(takeTriggers(animator()), (std::vector<std::string>{"Sing3"})) << "tap mode ends nothing on release";

    // Digit1 has not been released, so the mode must follow the digit pressed last and not the
    // digits held down.
    press(eng::Key::Digit2);
    press(eng::Key::Down);
    EXPECT_EQ(takeTriggers(animator()), (std::vector<std::string>{"MissNote1"}));
    EXPECT_NE(renderer().color(), eng::Color::white());

    press(eng::Key::Digit0);
    // Down is still held here, and the single trigger expected shows that a held arrow does not
    // play again when the mode changes.
    press(eng::Key::Up);
    EXPECT_EQ(takeTriggers(animator()), (std::vector<std::string>{"SingLongStart2"}));
}

} // namespace

namespace {

class StagePlayerPropertyTest : public test::StageTest {};

// A missing z becomes 0. A bad list is refused as a whole: [1, "2"] gives (0, 0, 0) and not (1, 0,
// 0), while the scale next to it is still read.
TEST_F(StagePlayerPropertyTest, TheOffsetTakesTwoOrThreeNumbers) {
    const struct {
        eng::Json offset;
        eng::Vec3 expected;
        bool logged;
    } cases[] = {
        {{1, 2}, {1, 2, 0}, false},
        {{1, 2, 3}, {1, 2, 3}, false},
        {{1}, {0, 0, 0}, true},
        {{1, "2"}, {0, 0, 0}, true},
        {"up", {0, 0, 0}, true},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.offset.dump());
        constexpr const char* complaint = "offsetPosition of Model in test/Stage is not [x, y] or [x, y, z]";
        // The log is not emptied between rounds, so the complaint is counted as a difference; the
        // plain total would grow from 1 to 3 over the bad rows.
        const int before = engine.log().count(complaint);
        const auto* p =
            build({{"name", "Model"},
                   {"components", {{{"type", "PlayerProperty"}, {"scale", 0.8}, {"offsetPosition", tc.offset}}}}})
                ->get<tap::PlayerProperty>();
        EXPECT_FLOAT_EQ(p->scale, 0.8f);
        EXPECT_EQ(p->offsetPosition, tc.expected);
        EXPECT_EQ(engine.log().count(complaint) - before, tc.logged ? 1 : 0);
    }
}

} // namespace
