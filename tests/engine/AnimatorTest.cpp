/*
 * Runs Animator components in a real engine and checks their states, poses and hook calls frame by
 * frame. The fixture writes clips and controllers as JSON into a temporary folder, and spawn()
 * creates an object whose Animator plays a controller obtained from the animation library. Hooks
 * record their calls in the Singer on the same object, so tests can compare which events fired and
 * in what order. Transitions are taken inside step(), whereas play(), hold() and setController()
 * change the state within the call. Expected times assume 60 frames a second.
 */
#include "engine/AnimationLibrary.h"
#include "engine/Animator.h"
#include "engine/ComponentTypes.h"
#include "engine/Engine.h"
#include "engine/Hooks.h"
#include "engine/Log.h"
#include "engine/SpriteRenderer.h"
#include "engine/Template.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using eng::Json;

// Hears the animation events of its object.
struct Singer : eng::Component {
    // Calls in the order they came. Note adds its argument as compact JSON, so a text argument
    // keeps its quotes; Hum adds a bare word.
    std::vector<std::string> heard;
};

const char* kIdle = R"({"length": 1, "loop": true,
    "curves": [{"property": "position.y", "keys": [{"t": 0, "v": 0}, {"t": 0.5, "v": 1}, {"t": 1, "v": 0}]}]})";
// Events sit at the start, in the middle and at the very end, each with a different kind of
// argument, so both edges of the clip are covered.
const char* kSing = R"({"length": 0.5,
    "curves": [{"property": "scale.x", "keys": [{"t": 0, "v": 1}, {"t": 0.5, "v": 2}]}],
    "events": [{"t": 0, "hook": "Note", "arg": 7}, {"t": 0.25, "hook": "Note", "arg": "la"},
               {"t": 0.5, "hook": "Note", "arg": {"voice": "res:Audio/la"}}]})";
// The default, Idle, is not the first state in the list, which lets tests tell the two apart.
const char* kHero = R"({
    "parameters": [{"name": "Hit", "type": "trigger"}, {"name": "IdleSpeed", "type": "float", "default": 1}],
    "default": "Idle",
    "states": [{"name": "Sing", "clip": "res:anim/sing"},
               {"name": "Idle", "clip": "res:anim/idle", "speedParameter": "IdleSpeed"}],
    "transitions": [{"from": "any", "to": "Sing", "conditions": [{"parameter": "Hit", "mode": "if"}]},
                    {"from": "Sing", "to": "Idle", "exitTime": 1}]})";
// Moves one unit in one second, so position.x can be read as the clip time.
const char* kMove = R"({"length": 1, "loop": true,
    "curves": [{"property": "position.x", "keys": [{"t": 0, "v": 0}, {"t": 1, "v": 1}]}]})";
// Names no default, so the first state starts. Its speed is the product of speed and Pace: with
// Pace at 0.25 it is 2 * 0.25 = 0.5.
const char* kRunner = R"({"parameters": [{"name": "Pace", "type": "float", "default": 1}],
    "states": [{"name": "Run", "clip": "anim/move", "speed": 2, "speedParameter": "Pace"}]})";

// An engine whose content holds the hero's clips and controllers.
class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() {
        // Runs once per process, although each test builds its own fixture.
        static const bool registered = [] {
            eng::ComponentTypes::add<Singer>("AnimatorTest.Singer");
            eng::ComponentTypes::add<eng::Animator>("AnimatorTest.Animator");
            eng::Hooks::add<Singer>("Note", [](Singer& s, const eng::JsonNode& arg) { s.heard.push_back(arg.compactText()); });
            // Throws so that a test can see the failure logged and playback going on.
            eng::Hooks::add<Singer>("Fail", [](Singer&, const eng::JsonNode&) { throw std::runtime_error("off key"); });
            // Changes the state from within an event; the argument names the state to play.
            eng::Hooks::add<Singer>("Jump", [](Singer& s, const eng::JsonNode& arg) {
                s.get<eng::Animator>()->play(arg.textOr());
            });
            // Gives up after a while, so a runaway event loop ends the test instead of hanging it.
            eng::Hooks::add<Singer>("Hum", [](Singer& s, const eng::JsonNode&) {
                s.heard.push_back("hum");
                if (s.heard.size() >= 50) s.object().setActive(false);
            });
            // Destroys the object at once, while its own animator is still in the middle of
            // calling hooks.
            eng::Hooks::add<Singer>("Vanish", [](Singer& s, const eng::JsonNode&) { s.engine().destroyNow(&s.object()); });
            return true;
        }();
        (void)registered;
        write("anim/idle", kIdle);
        write("anim/sing", kSing);
        write("anim/hero", kHero);
        write("anim/move", kMove);
        write("anim/runner", kRunner);
    }

    void write(const std::string& path, const char* json) { tmp.write(path + ".json", json); }

    eng::EngineConfig config() {
        eng::EngineConfig c;
        c.contentRoot = tmp.path();
        return c;
    }

    std::shared_ptr<const eng::AnimatorController> controller(std::string_view path) {
        return eng::animationLibrary(e).controller(path);
    }

    // An active object with a Singer and an animator playing `path`.
    eng::Animator* spawn(std::string_view path) {
        eng::SceneObject* o = e.createObject("Hero");
        o->add<Singer>();
        auto* a = o->add<eng::Animator>();
        // On an active object this enters the default state at once, so the state can be read
        // before the first step.
        a->setController(controller(path));
        return a;
    }

    static std::vector<std::string>& heard(eng::Animator* a) { return a->get<Singer>()->heard; }

    // Has to be declared before the engine: members are built in this order, and config() reads
    // the folder's path. The engine is also destroyed first. It exists before the constructor body
    // writes the files, so content is read when asked for, not at engine start.
    test::TempFolder tmp;
    eng::Engine e{config()};
};

TEST_F(AnimatorTest, TriggerChangesStateAndItsEventsCallHooksWithTheirArguments) {
    eng::Animator* a = spawn("anim/hero");
    EXPECT_EQ(a->currentState(), "Idle");
    e.step();
    a->setTrigger("Hit");
    // A trigger reads as true from the moment it is set until a transition uses it up.
    EXPECT_TRUE(a->getBool("Hit"));
    e.step();
    EXPECT_EQ(a->currentState(), "Sing");
    EXPECT_FALSE(a->getBool("Hit")) << "the transition consumes its trigger";
    EXPECT_EQ(heard(a), std::vector<std::string>{"7"}) << "an event at 0 fires as the state starts";
    // The frame that enters Sing shows the pose at time 0 without advancing the clip, so the
    // frames counted from here are full clip time.
    EXPECT_FLOAT_EQ(a->object().localScale().x, 1);

    // 15 frames take Sing to 0.25 s of its 0.5 s, so the middle event has fired and scale.x is
    // halfway from 1 to 2.
    e.step(15);
    EXPECT_EQ(heard(a), (std::vector<std::string>{"7", R"("la")"}));
    EXPECT_NEAR(a->object().localScale().x, 1.5f, 1e-5);

    // The last event and the exit at the clip's end come in the same frame.
    e.step(14);
    // 29 frames since entry are about 0.483 s, just short of the end. The next frame reaches 0.5
    // s, where the last event must fire before the exit to Idle.
    EXPECT_EQ(a->currentState(), "Sing");
    e.step();
    EXPECT_EQ(heard(a), (std::vector<std::string>{"7", R"("la")", R"({"voice":"res:Audio/la"})"}));
    EXPECT_EQ(a->currentState(), "Idle");
    EXPECT_DOUBLE_EQ(a->normalizedTime(), 0);
}

TEST_F(AnimatorTest, AResetTriggerIsNotTakenAndAnyStateRestartsItsOwnTargetOnlyWhenAllowed) {
    for (bool toSelf : {true, false}) {
        SCOPED_TRACE(toSelf ? "may restart" : "may not restart");
        Json json = Json::parse(kHero);
        // Transition 0 is the one from any state to Sing.
        json["transitions"][0]["canTransitionToSelf"] = toSelf;
        eng::SceneObject* o = e.createObject("Hero");
        auto* a = o->add<eng::Animator>();
        // Built directly from the edited JSON, since the library would return the controller as
        // written in the file.
        a->setController(eng::AnimatorController::fromJson(
            "test/hero", json, [this](std::string_view ref) { return eng::animationLibrary(e).clip(ref); }));
        a->setTrigger("Hit");
        a->resetTrigger("Hit");
        e.step();
        EXPECT_EQ(a->currentState(), "Idle") << "a reset trigger is not taken";

        a->setTrigger("Hit");
        e.step();
        EXPECT_EQ(a->currentState(), "Sing");
        e.step(6);
        a->setTrigger("Hit");
        e.step();
        EXPECT_EQ(a->currentState(), "Sing");
        // Six frames and then one more make 7 of the clip's 30 frames, hence 7/30 when Sing may
        // not restart. When it may, the last frame enters it anew and leaves it at 0.
        EXPECT_NEAR(a->normalizedTime(), toSelf ? 0 : 7.0 / 30, 1e-9);
        EXPECT_EQ(a->getBool("Hit"), !toSelf) << "a transition not taken leaves its trigger set";
        e.destroyNow(o);
    }
}

TEST_F(AnimatorTest, AStatePlayedAtANormalizedTimeAndHeldKeepsItsPose) {
    write("anim/bar", R"({"length": 1, "curves": [{"property": "position.x", "keys": [{"t": 0, "v": 0}, {"t": 1, "v": 10}]}],
                         "events": [{"t": 0.25, "hook": "Note", "arg": "bar"}]})");
    // The exit time of 0.5 lies before the first held time of 0.75, so nothing but the hold keeps
    // Fill from leaving for Empty.
    write("anim/gauge", R"({"states": [{"name": "Empty"}, {"name": "Fill", "clip": "anim/bar"}],
                           "transitions": [{"from": "Fill", "to": "Empty", "exitTime": 0.5}]})");
    eng::Animator* a = spawn("anim/gauge");
    EXPECT_EQ(a->currentState(), "Empty");

    a->hold("Fill", 0, 0.75f);
    EXPECT_FLOAT_EQ(a->object().localPosition().x, 7.5f) << "the pose shows inside the call";
    e.step(10);
    EXPECT_TRUE(a->holding());
    EXPECT_EQ(a->currentState(), "Fill") << "no exit while held, though the exit time is passed";
    EXPECT_DOUBLE_EQ(a->normalizedTime(), 0.75);
    EXPECT_FLOAT_EQ(a->object().localPosition().x, 7.5f);
    EXPECT_TRUE(heard(a).empty());

    // Lands exactly on the time of the clip's event, the case in which a hook call would be most
    // likely to slip through.
    a->hold("Fill", 0, 0.25f);
    e.step();
    EXPECT_FLOAT_EQ(a->object().localPosition().x, 2.5f);
    EXPECT_TRUE(heard(a).empty()) << "a held pose calls no hooks";

    // Starts at the same time as the hold above, but playback now runs. Six frames add 0.1 s, so x
    // is 0.35 * 10 = 3.5, and the event at 0.25 fires because the start time itself is included.
    a->play("Fill", 0, 0.25f);
    EXPECT_FALSE(a->holding());
    e.step(6);
    EXPECT_NEAR(a->object().localPosition().x, 3.5f, 1e-4);
    EXPECT_EQ(heard(a), std::vector<std::string>{R"("bar")"}) << "a state started mid-clip fires the events at its start";
    // 16 frames since play() give 0.25 + 16/60, about 0.517, which is past the exit time.
    e.step(10);
    EXPECT_EQ(a->currentState(), "Empty");
}

TEST_F(AnimatorTest, ExitTimeBelowOneOnALoopComesRoundInEveryLoop) {
    write("anim/loop", R"({"length": 1, "loop": true})");
    write("anim/waiter", R"({"parameters": [{"name": "Ready", "type": "bool"}],
        "states": [{"name": "Wait", "clip": "anim/loop"}, {"name": "Done"}],
        "transitions": [{"from": "Wait", "to": "Done", "exitTime": 0.75,
                         "conditions": [{"parameter": "Ready", "mode": "if"}]}]})");
    struct Case {
        int readyAfterFrames;
        int doneAtFrame;
    };
    // 60 frames a loop: the exit window is frames 45 to 59 of each.
    for (const Case c : {Case{12, 45}, Case{49, 50}, Case{61, 105}}) {
        SCOPED_TRACE(c.readyAfterFrames);
        eng::Animator* a = spawn("anim/waiter");
        e.step(c.readyAfterFrames);
        a->setBool("Ready", true);
        int frame = c.readyAfterFrames;
        // The limit ends the test with a wrong frame number if the transition never comes, instead
        // of looping forever.
        while (a->currentState() == "Wait" && frame < 200) {
            e.step();
            ++frame;
        }
        EXPECT_EQ(frame, c.doneAtFrame);
        // All cases share one engine, so each removes its object before the next one spawns.
        e.destroyNow(&a->object());
    }
}

TEST_F(AnimatorTest, ConditionsCompareTheirParameters) {
    struct Case {
        const char* type;
        const char* mode;
        double threshold;
        double value;
        bool taken;
    };
    // Greater and less are strict: 2 against 2 and 0.5 against 0.5 are not taken. For the bool
    // cases a value of 0 sets false and 1 sets true.
    for (const Case c : {Case{"int", "greater", 2, 3, true}, Case{"int", "greater", 2, 2, false},
                         Case{"int", "less", 2, 1, true}, Case{"int", "less", 2, 2, false},
                         Case{"int", "equals", 2, 2, true}, Case{"int", "equals", 2, 3, false},
                         Case{"int", "notEquals", 2, 3, true}, Case{"int", "notEquals", 2, 2, false},
                         Case{"float", "greater", 0.5, 0.6, true}, Case{"float", "less", 0.5, 0.5, false},
                         Case{"bool", "ifNot", 0, 0, true}, Case{"bool", "ifNot", 0, 1, false},
                         Case{"bool", "if", 0, 1, true}}) {
        SCOPED_TRACE(std::string(c.type) + " " + c.mode + " " + std::to_string(c.value));
        Json json = Json::parse(R"({"parameters": [{"name": "P"}], "states": [{"name": "Start"}, {"name": "Done"}],
            "transitions": [{"from": "Start", "to": "Done", "conditions": [{"parameter": "P"}]}]})");
        // The text above leaves out type, mode and value. They have to be filled in before
        // fromJson() reads the JSON, as the controller is built from it there.
        json["parameters"][0]["type"] = c.type;
        json["transitions"][0]["conditions"][0]["mode"] = c.mode;
        json["transitions"][0]["conditions"][0]["value"] = c.threshold;
        eng::Animator* a = e.createObject("Hero")->add<eng::Animator>();
        // Neither state names a clip, so there is nothing to look up. A state without a clip can
        // still be left through a condition.
        a->setController(eng::AnimatorController::fromJson("test/conditions", json, nullptr));
        if (std::string_view(c.type) == "int") {
            a->setInt("P", static_cast<int>(c.value));
            EXPECT_EQ(a->getInt("P"), static_cast<int>(c.value));
        } else if (std::string_view(c.type) == "float") {
            a->setFloat("P", static_cast<float>(c.value));
        } else {
            a->setBool("P", c.value != 0);
        }
        // The transition has no exit time, so one frame is enough to decide it by the condition
        // alone.
        e.step();
        EXPECT_EQ(a->currentState(), c.taken ? "Done" : "Start");
        e.destroyNow(&a->object());
    }
}

TEST_F(AnimatorTest, SpeedParameterAndAnimatorSpeedScalePlayback) {
    eng::Animator* a = spawn("anim/runner");
    EXPECT_FLOAT_EQ(a->currentStateSpeed(), 2);
    // Counts at once, without a step: 2 * 0.25 = 0.5.
    a->setFloat("Pace", 0.25f);
    EXPECT_FLOAT_EQ(a->currentStateSpeed(), 0.5f);
    // 30 frames are 0.5 s, and at half speed they cover 0.25 s of the clip.
    e.step(30);
    EXPECT_NEAR(a->object().localPosition().x, 0.25f, 1e-5);
    EXPECT_NEAR(a->normalizedTime(), 0.25, 1e-9);

    a->setSpeed(2);
    EXPECT_FLOAT_EQ(a->currentStateSpeed(), 0.5f) << "the state's speed leaves the animator's own apart";
    // The animator's speed of 2 multiplies the state's 0.5, giving normal speed. Another 0.5 s
    // therefore moves x from 0.25 to 0.75.
    e.step(30);
    EXPECT_NEAR(a->object().localPosition().x, 0.75f, 1e-5);

    // Frames still run at a time scale of 0, but no game time passes in them.
    e.time().setTimeScale(0);
    e.step(30);
    EXPECT_NEAR(a->object().localPosition().x, 0.75f, 1e-5) << "animators follow game time";
}

TEST_F(AnimatorTest, LoopingClipsFireTheirEventsOnEveryPassAndBadHooksAreSkipped) {
    write("anim/chant", R"({"length": 0.5, "loop": true, "events": [
        {"t": 0, "hook": "Note", "arg": "start"}, {"t": 0.1, "hook": "Mystery"},
        {"t": 0.2, "hook": "Fail"}, {"t": 0.25, "hook": "Note", "arg": "mid"}]})");
    write("anim/choir", R"({"states": [{"name": "Chant", "clip": "anim/chant"}]})");
    eng::LogCapture cap;
    eng::Animator* a = spawn("anim/choir");
    e.step(60);
    // 60 frames are two passes of 30. Each pass gives start and mid, and frame 60 is also the
    // beginning of the third pass, which adds the fifth entry.
    EXPECT_EQ(heard(a), (std::vector<std::string>{R"("start")", R"("mid")", R"("start")", R"("mid")", R"("start")"}));
    EXPECT_EQ(cap.count("has the hook Mystery"), 1) << "an unknown hook is logged once per clip";
    // Fail throws once in each pass and is logged both times. The mid event behind it is still
    // heard, so an exception does not cut off the events that follow.
    EXPECT_EQ(cap.count("Animation event Fail on Hero failed: off key"), 2);
}

TEST_F(AnimatorTest, LoopingStateStartedFarIntoItsLoopsFiresItsStartEventsOnce) {
    write("anim/hum", R"({"length": 1, "loop": true, "events": [{"t": 0, "hook": "Hum"}]})");
    write("anim/hummer", R"({"states": [{"name": "Hum", "clip": "anim/hum"}]})");
    eng::Animator* a = spawn("anim/hummer");
    // Past 2^53 loops, adding one loop no longer changes the loop count.
    a->play("Hum", 0, 1e17f);
    e.step(3);
    EXPECT_EQ(heard(a).size(), 1u);
    // Hum deactivates the object at its 50th call, so an object that is still active shows that
    // this guard never came into play.
    EXPECT_TRUE(a->object().activeSelf());
}

TEST_F(AnimatorTest, HooksThatReplaceOrDestroyThePlaybackStopItsEvents) {
    // Both events are due in the same frame. Jump replaces the state first, so the note that
    // belongs to Leap must not be heard any more.
    write("anim/leap", R"({"length": 1, "events": [
        {"t": 0.1, "hook": "Jump", "arg": "Land"}, {"t": 0.1, "hook": "Note", "arg": "too late"}]})");
    write("anim/land", R"({"length": 1, "events": [{"t": 0, "hook": "Note", "arg": "landed"}]})");
    // By the second event the object and its Singer are gone, so the animator has to stop before
    // it touches either of them.
    write("anim/gone", R"({"length": 1, "events": [{"t": 0, "hook": "Vanish"}, {"t": 0, "hook": "Note"}]})");
    write("anim/acrobat", R"({"states": [{"name": "Leap", "clip": "anim/leap"}, {"name": "Land", "clip": "anim/land"},
                                         {"name": "Gone", "clip": "anim/gone"}]})");
    eng::Animator* a = spawn("anim/acrobat");
    // Six frames reach 0.1 s, where Jump calls play() from within the animator's own update.
    e.step(6);
    EXPECT_EQ(a->currentState(), "Land");
    e.step();
    EXPECT_EQ(heard(a), std::vector<std::string>{R"("landed")"});

    // The Ref turns false when the object is destroyed. The plain pointer a dangles after the next
    // step and must not be used.
    const eng::Ref<eng::SceneObject> hero(&a->object());
    a->play("Gone");
    e.step();
    EXPECT_FALSE(hero);
}

TEST_F(AnimatorTest, ControllerNamingMissingClipsOrParametersIsLoggedAndThoseStatesPlayNothing) {
    eng::LogCapture cap;
    // Where a name is declared twice, the first declaration stays: the checks below find Pace
    // still a float and Fine still playing its clip.
    write("anim/broken", R"({"parameters": [{"name": "Pace", "type": "float"}, {"name": "Pace", "type": "int"},
                                            {"name": "Odd", "type": "colour"}],
        "default": "Nowhere",
        "states": [{"name": "Lost", "clip": "res:anim/nowhere"}, {"name": "Slow", "clip": "anim/move", "speedParameter": "Nope"},
                   {"name": "Fine", "clip": "anim/move"}, {"name": "Fine"}],
        "transitions": [{"from": "Fine", "to": "Lost", "conditions": [{"parameter": "Ghost", "mode": "if"}]},
                        {"from": "Fine", "to": "Lost", "conditions": [{"parameter": "Pace", "mode": "if"}]},
                        {"from": "Fine", "to": "Atlantis", "exitTime": 1},
                        {"from": "Limbo", "to": "Fine", "exitTime": 1},
                        {"from": "Fine", "to": "Slow"}]})");
    eng::Animator* a = spawn("anim/broken");
    // Transitions are numbered by their place in the JSON. All five are rejected, and those before
    // do not shift the numbers of those after.
    for (const char* line :
         {"Content not found: anim/nowhere", "state Lost names a missing clip \"res:anim/nowhere\"; it plays nothing",
          "state Slow names a speed parameter \"Nope\"", "parameter Pace is declared twice",
          "parameter {\"name\":\"Odd\",\"type\":\"colour\"} needs a name and a type",
          "a state needs a name of its own; \"Fine\"", "default state \"Nowhere\" does not exist; Lost is the default",
          "transition 0 names a missing parameter \"Ghost\"", "transition 1 tests parameter Pace with a mode \"if\"",
          "transition 2 leads to a missing state \"Atlantis\"", "transition 3 starts from a missing state \"Limbo\"",
          "transition 4 has neither conditions nor an exit time"})
        EXPECT_TRUE(cap.contains(line)) << line;

    // With the named default missing, the first state takes over, even though its own clip is
    // missing too.
    EXPECT_EQ(a->currentState(), "Lost");
    e.step(30);
    // The clip of Slow exists, but its speed parameter does not, so the state is entered and plays
    // nothing. Playing normally, these 30 frames would bring x to 0.5.
    a->play("Slow");
    e.step(30);
    EXPECT_FLOAT_EQ(a->object().localPosition().x, 0) << "states naming missing content play nothing";
    EXPECT_EQ(a->currentState(), "Slow");
    a->play("Fine");
    e.step(30);
    EXPECT_NEAR(a->object().localPosition().x, 0.5f, 1e-5);

    a->setTrigger("Ghost");
    // Repeats the call to show that the same missing name is logged once, so code that sets it
    // every frame does not flood the log.
    a->setTrigger("Ghost");
    a->setInt("Pace", 2);
    // An unknown state and a layer other than 0 are both ignored with a message, so Fine stays the
    // current state.
    a->play("Atlantis");
    a->play("Fine", 1);
    EXPECT_EQ(cap.count("controller anim/broken has no parameter Ghost"), 1);
    EXPECT_TRUE(cap.contains("parameter Pace of anim/broken is of type float, not int"));
    EXPECT_TRUE(cap.contains("play(Atlantis) ignored; controller anim/broken has no such state"));
    EXPECT_TRUE(cap.contains("only layer 0 exists"));
    EXPECT_EQ(a->currentState(), "Fine");

    write("anim/garbled", "{ not json");
    // A missing file and one that does not parse both give null; the log tells them apart.
    EXPECT_EQ(controller("anim/absent"), nullptr);
    EXPECT_EQ(controller("anim/garbled"), nullptr);
    EXPECT_TRUE(cap.contains("Content not found: anim/absent"));
    EXPECT_TRUE(cap.contains("Invalid JSON in anim/garbled"));
    const eng::Template t("test/Ghost", Json::parse(R"({"components": [
        {"type": "AnimatorTest.Animator", "controller": "res:anim/absent"}]})"));
    // The component is created even though its controller failed to load. It then reports an empty
    // state name and no parameters, and has to get through a step.
    eng::Animator* orphan = t.instantiate(e)->get<eng::Animator>();
    EXPECT_TRUE(cap.contains("Animator on Object: controller anim/absent could not be loaded"));
    EXPECT_EQ(orphan->currentState(), "");
    EXPECT_FALSE(orphan->hasParameter("Hit"));
    e.step();
}

TEST_F(AnimatorTest, ControllersSwapAtRunTimeAndReportTheirClipLengths) {
    eng::Animator* a = spawn("anim/hero");
    // First goes by the order in the JSON: Sing at 0.5 s is listed before the default Idle at 1 s.
    EXPECT_DOUBLE_EQ(a->firstClipLength(), 0.5) << "the first state's clip";
    // A clip can be asked for by the last part of its path or by the whole path.
    EXPECT_DOUBLE_EQ(a->clipLength("idle"), 1);
    EXPECT_DOUBLE_EQ(a->clipLength("anim/sing"), 0.5);
    eng::LogCapture cap;
    EXPECT_DOUBLE_EQ(a->clipLength("bow"), 0);
    EXPECT_TRUE(cap.contains("no state plays a clip bow"));

    // Moves the parameter off its default of 1, so the reset after swapping back can be seen.
    a->setFloat("IdleSpeed", 3);
    EXPECT_TRUE(a->hasParameter("Hit"));
    a->setController(controller("anim/runner"));
    EXPECT_EQ(a->currentState(), "Run");
    EXPECT_FALSE(a->hasParameter("Hit"));
    EXPECT_FLOAT_EQ(a->getFloat("Pace"), 1);
    // Run plays at 2 * 1, so 15 frames cover 0.5 s of the clip.
    e.step(15);
    EXPECT_NEAR(a->object().localPosition().x, 0.5f, 1e-5);

    a->setController(controller("anim/hero"));
    EXPECT_EQ(a->controller(), controller("anim/hero")) << "loaded once and shared";
    EXPECT_FLOAT_EQ(a->getFloat("IdleSpeed"), 1) << "parameters start again from the defaults";
    EXPECT_EQ(a->currentState(), "Idle");

    a->setController(nullptr);
    // Without a controller the state name is empty and the speed 0, and the step at the end must
    // cope with that.
    EXPECT_EQ(a->currentState(), "");
    EXPECT_FLOAT_EQ(a->currentStateSpeed(), 0);
    e.step();
}

TEST_F(AnimatorTest, ActivationPlaysTheDefaultStateAndKeepsParameters) {
    write("anim/greeter", R"({"parameters": [{"name": "Hit", "type": "trigger"}],
        "states": [{"name": "Sing", "clip": "anim/sing"}, {"name": "Rest"}],
        "transitions": [{"from": "Sing", "to": "Rest", "conditions": [{"parameter": "Hit", "mode": "if"}]}]})");
    const eng::Template t("test/Greeter", Json::parse(R"({"name": "Greeter", "active": false, "components": [
        {"type": "AnimatorTest.Singer"},
        {"type": "AnimatorTest.Animator", "controller": "res:anim/greeter", "speed": 0.5}]})"));
    eng::SceneObject* o = t.instantiate(e);
    auto* a = o->get<eng::Animator>();
    EXPECT_FLOAT_EQ(a->speed(), 0.5f);
    EXPECT_EQ(a->currentState(), "") << "nothing plays while inactive";

    o->setActive(true);
    EXPECT_EQ(a->currentState(), "Sing");
    EXPECT_TRUE(heard(a).empty()) << "start events wait for the animate phase";
    e.step();
    EXPECT_EQ(heard(a), std::vector<std::string>{"7"});

    // Sing has no exit time here, so the trigger alone moves it on to Rest.
    a->setTrigger("Hit");
    e.step();
    EXPECT_EQ(a->currentState(), "Rest");
    o->setActive(false);
    // Deactivation ends the playback but leaves the parameters alone, so the trigger is still
    // waiting when the default state starts again.
    a->setTrigger("Hit");
    o->setActive(true);
    EXPECT_EQ(a->currentState(), "Sing");
    EXPECT_DOUBLE_EQ(a->normalizedTime(), 0);
    e.step();
    EXPECT_EQ(a->currentState(), "Rest") << "a trigger set while inactive is kept";
    // Sing was started twice. The second time it lasted a single step, yet its event at 0 fired
    // before the transition to Rest was taken.
    EXPECT_EQ(heard(a).size(), 2u);
}

TEST_F(AnimatorTest, CurvesDriveThePoseColourActiveFlagAndSpriteOfObjectsBelow) {
    auto frame = [](const char* name) {
        auto s = std::make_shared<eng::Sprite>();
        s->name = name;
        return std::shared_ptr<const eng::Sprite>(s);
    };
    const auto open = frame("open"), shut = frame("shut");
    // Paths start from the animator's object, so Body/Hat is a grandchild. The last two curves
    // have no usable target, one for lack of an object and one for lack of a renderer, and must
    // not disturb the others.
    const auto clip = eng::AnimationClip::fromJson("anim/pose", Json::parse(R"({"length": 1, "curves": [
        {"property": "position.x", "path": "Body", "keys": [{"t": 0, "v": 0}, {"t": 1, "v": 2}]},
        {"property": "position.y", "path": "Body", "keys": [{"t": 0, "v": 0}, {"t": 1, "v": 4}]},
        {"property": "scale.x", "path": "Body", "keys": [{"t": 0, "v": 1}, {"t": 1, "v": 3}]},
        {"property": "scale.y", "path": "Body", "keys": [{"t": 0, "v": 1}, {"t": 1, "v": 0}]},
        {"property": "rotation", "path": "Body", "keys": [{"t": 0, "v": 0}, {"t": 1, "v": 90}]},
        {"property": "color", "path": "Body", "keys": [{"t": 0, "v": [1, 1, 1]}, {"t": 1, "v": [0, 0, 0]}]},
        {"property": "sprite", "path": "Body", "keys": [{"t": 0, "v": "hero#open"}, {"t": 0.5, "v": "hero#shut"}]},
        {"property": "color.a", "path": "Shadow", "keys": [{"t": 0, "v": 1}, {"t": 1, "v": 0}]},
        {"property": "active", "path": "Body/Hat", "keys": [{"t": 0, "v": false}, {"t": 0.5, "v": true}]},
        {"property": "position.x", "path": "Cape", "keys": [{"t": 0, "v": 1}]},
        {"property": "color", "path": "Body/Hat", "keys": [{"t": 0, "v": [1, 0, 0]}]}]})"),
                                                   [&](std::string_view ref) { return ref == "hero#open" ? open : shut; });
    const auto poser = eng::AnimatorController::fromJson(
        "anim/poser", Json::parse(R"({"states": [{"name": "Pose", "clip": "anim/pose"}]})"),
        [&](std::string_view) { return clip; });

    eng::SceneObject* hero = e.createObject("Hero");
    eng::SceneObject* body = e.createObject("Body", hero);
    // No curve drives z, so the -2 has to survive while x and y are animated.
    body->setLocalPosition({0, 0, -2});
    auto* bodySprite = body->add<eng::SpriteRenderer>();
    eng::SceneObject* hat = e.createObject("Hat", body);
    auto* shadow = e.createObject("Shadow", hero)->add<eng::SpriteRenderer>();
    shadow->setColor({1, 0, 0, 1});
    // The targets are looked up inside setController(), so the capture has to be running and the
    // children in place before that call.
    eng::LogCapture cap;
    auto* a = hero->add<eng::Animator>();
    a->setController(poser);
    EXPECT_TRUE(cap.contains("Animation clip anim/pose: no object Cape below Hero"));
    EXPECT_TRUE(cap.contains("Animation clip anim/pose: Hero/Body/Hat has no SpriteRenderer"));

    // The clip lasts 1 s, so 0.25 is also the time in seconds. Then x is 0.25 * 2 = 0.5, y is 1,
    // scale.x is 1 + 0.25 * 2 = 1.5, scale.y is 0.75 and the rotation is 22.5.
    a->hold("Pose", 0, 0.25f);
    EXPECT_TRUE(nearlyEqual(body->localPosition(), {0.5f, 1, -2}));
    EXPECT_TRUE(nearlyEqual(body->localScale(), {1.5f, 0.75f, 1}));
    EXPECT_FLOAT_EQ(body->localRotationZ(), 22.5f);
    EXPECT_EQ(bodySprite->color(), (eng::Color{0.75f, 0.75f, 0.75f, 1}));
    EXPECT_EQ(bodySprite->sprite(), open);
    EXPECT_EQ(shadow->color(), (eng::Color{1, 0, 0, 0.75f})) << "an alpha curve keeps the colour";
    EXPECT_FALSE(hat->activeSelf());

    // Exactly on the second keys of the sprite and active curves, which already count at their own
    // time.
    a->hold("Pose", 0, 0.5f);
    EXPECT_EQ(bodySprite->sprite(), shut);
    EXPECT_TRUE(hat->activeSelf());
}

} // namespace
