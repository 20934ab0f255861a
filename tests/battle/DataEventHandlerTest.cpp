/*
 * Checks how a stage's chart of timed marks is read and how the marks that the song clock has
 * passed reach the items answering them. A test builds a small stage from JSON, moves the song
 * clock, steps the engine and then reads what the stage's ear heard and in which frame. A mark
 * carries its own triggered flag, so the tests look at both the flag and the ear: the flag tells
 * whether the mark was used up, the ear whether an item answered. The handler and the dispatcher
 * are also reached through static pointers, which is why some tests destroy a stage before
 * building the next one.
 */
#include "MusicControllerFixture.h"

#include "battle/DataEventHandler.h"
#include "content/EventHandler.h"
#include "engine/ComponentTypes.h"
#include "engine/Hooks.h"
#include "engine/Template.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using tap::DataEventHandler;
using tap::Qor::EventHandler;

// Notes the argument of every call its hook gets, and the frame it came in.
struct Ear : eng::Component {
    std::vector<std::string> heard;
    std::vector<std::uint64_t> frames;
};

// The music clock and a stand-in battle controller, plus stages that carry an ear "Ear", the
// note events and an event chart.
class DataEventHandlerTest : public test::MusicControllerFixture {
protected:
    DataEventHandlerTest() {
        // The fixture is constructed anew for each test, but the component type and its hook are
        // registered for the whole process, so the static initialiser does it once.
        static const bool registered = [] {
            eng::ComponentTypes::add<Ear>("DataEventHandlerTest.Ear");
            eng::Hooks::add<Ear>("Heard", [](Ear& e, const eng::JsonNode& arg) {
                e.heard.push_back(arg.textOr());
                e.frames.push_back(e.engine().time().frameCount());
            });
            return true;
        }();
        (void)registered;
        startSong(30, chart(100));
    }

    // Builds a stage whose DataEventHandler has `fields` and, unless `withEvents` is false, a
    // note event dispatcher to which its listNoteEvents are handed, as the battle set-up does.
    DataEventHandler* stage(const eng::Json& fields, bool withEvents = true, const std::string& name = "Stage") {
        // The given fields are merged into the component next to its type, so a test names just
        // the fields it cares about.
        eng::Json handler = {{"type", "DataEventHandler"}};
        handler.update(fields);
        eng::Json components = eng::Json::array({handler});
        if (withEvents) components.push_back({{"type", "Qor.EventHandler"}});
        const eng::Json tree = {
            {"name", name},
            {"children", eng::Json::array({{{"name", "Ear"}, {"components", {{{"type", "DataEventHandlerTest.Ear"}}}}}})},
            {"components", components}};
        eng::SceneObject* root = eng::Template("test/Stage", tree).instantiate(engine);
        // The pointer moves to the newest stage's ear, so what an earlier stage's ear heard is no
        // longer read after this.
        ear = root->find("Ear")->get<Ear>();
        auto* data = root->get<DataEventHandler>();
        if (auto* events = root->get<EventHandler>()) events->AppendNoteEventListener(data->listNoteEvents);
        return data;
    }

    // An item answering the mark (id, tag, side) by letting the ear hear `word`.
    static eng::Json answer(int id, const char* tag, bool mustHit, const std::string& word) {
        // An item must agree with the mark in id, tag and side. The target is looked up from the
        // root of the stage, where the ear is a direct child.
        return {{"eventType", 2},
                {"noteID", id},
                {"noteTag", tag},
                {"mustHitSection", mustHit},
                {"onFire", {{{"target", "#/Ear"}, {"call", "Heard"}, {"arg", word}}}}};
    }

    // An inline chart of one hero section holding `marks`.
    static eng::Json inlineChart(const eng::Json& marks) {
        // A mark is written as time in milliseconds, id and tag: [1500, 1, "hero"] is due at 1.5
        // seconds.
        return {{"song", {{"notes", {{{"mustHitSection", true}, {"sectionNotes", marks}}}}}}};
    }

    // Moves the paused song clock to `seconds` and steps one frame.
    void jumpTo(float seconds) {
        // The clock is set before the step, so the update in that frame already sees the new time.
        music->SetTimePlayMusic(seconds);
        engine.step();
    }

    Ear* ear = nullptr;
};

TEST_F(DataEventHandlerTest, AMarkFiresInTheFirstFrameWhoseSongTimeIsPastItNotAtIt) {
    DataEventHandler* data = stage({{"asset", inlineChart(R"([[1500, 1, "hero"]])"_json)},
                                    {"listNoteEvents", {answer(1, "hero", true, "hero")}}});
    // 1.5 has an exact float value, so the clock and the 1500 ms mark can be compared for equality
    // without rounding deciding the result.
    jumpTo(1.5f);
    engine.step(3);
    ASSERT_EQ(music->GetCurrentTimePlay(), 1.5f);
    // The direct call passes the same time without going through the frame update, which shows
    // that the comparison itself is strict.
    data->TriggerPassedEvents(1.5f);
    EXPECT_TRUE(ear->heard.empty()) << "at exactly its time the mark waits";
    EXPECT_FALSE(data->eventNotes[0].isTriggered);

    music->PlayMusic();
    engine.step();
    EXPECT_GT(music->GetCurrentTimePlay(), 1.5f);
    EXPECT_EQ(ear->heard, std::vector<std::string>{"hero"});
    EXPECT_EQ(ear->frames, std::vector<std::uint64_t>{frame()}) << "in that very frame";
    EXPECT_TRUE(data->eventNotes[0].isTriggered);
    // The clock stays past the mark for 30 more frames, and the triggered flag keeps it from
    // firing again.
    engine.step(30);
    EXPECT_EQ(ear->heard.size(), 1u);
}

TEST_F(DataEventHandlerTest, AJumpPastSeveralMarksFiresThemAllInOneFrameInChartOrderOnce) {
    // The times are out of order on purpose: 3000 and 1000 in the first section, 2000 and 9000 in
    // the second. A jump to 5 seconds must give c, a, b as written in the chart, not a, b, c as
    // sorted by time, and must leave the 9000 mark waiting.
    const auto chartText = R"({"song": {"notes": [
        {"mustHitSection": true, "sectionNotes": [[3000, 3, "c"], [1000, 1, "a"]]},
        {"mustHitSection": true, "sectionNotes": [[2000, 2, "b"], [9000, 4, "late"]]}]}})"_json;
    DataEventHandler* data = stage({{"asset", chartText},
                                    {"listNoteEvents",
                                     {answer(1, "a", true, "a"), answer(2, "b", true, "b"), answer(3, "c", true, "c"),
                                      answer(4, "late", true, "late")}}});
    jumpTo(5);
    EXPECT_EQ(ear->heard, (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_EQ(ear->frames, std::vector<std::uint64_t>(3, frame()));
    ASSERT_EQ(data->eventNotes.size(), 4u);
    EXPECT_FALSE(data->eventNotes[3].isTriggered);

    // Going back to 0 does not clear the triggered flags, so passing the same three times again
    // adds nothing. The mark at 9 seconds was never passed and can still fire on the jump to 10.
    jumpTo(0);
    jumpTo(5);
    EXPECT_EQ(ear->heard.size(), 3u) << "a rewind fires nothing again";
    jumpTo(10);
    EXPECT_EQ(ear->heard, (std::vector<std::string>{"c", "a", "b", "late"}));
}

TEST_F(DataEventHandlerTest, FiredMarksReachTheItemsAnsweringTheirIdTagAndSide) {
    // The section's side is false, so items asking for true stay silent. Mark 6 has no tag, mark 7
    // has a number that is matched as the text 12, and mark 8 has no item at all.
    const auto chartText = R"({"song": {"notes": [{"mustHitSection": false, "sectionNotes": [
        [100, 5, "hero"], [200, 6], [300, 7, 12], [400, 8, "x"]]}]}})"_json;
    // This item matches mark 5 in id, tag and side and differs in the event type alone, so its
    // silence shows that the type is compared too.
    eng::Json touched = answer(5, "hero", false, "touched");
    touched["eventType"] = 1;
    eng::Json untagged = answer(6, "", false, "untagged");
    untagged.erase("noteTag");
    stage({{"asset", chartText},
           {"listNoteEvents",
            {touched, answer(5, "hero", true, "hero side"), answer(5, "hero", false, "hero"), untagged,
             answer(6, "null", false, "null text"), answer(7, "12", false, "digits")}}});
    jumpTo(1);
    EXPECT_EQ(ear->heard, (std::vector<std::string>{"hero", "null text", "digits"}))
        << "a missing tag is sent as the text null, which an item without a tag does not answer";
}

TEST_F(DataEventHandlerTest, NothingFiresWithoutItemsDispatcherControllerOrMusicClock) {
    const eng::Json marks = R"([[100, 1, "a"]])"_json;
    // Items on the dispatcher itself do not count: the stage's own list opens the gate.
    DataEventHandler* bare = stage({{"asset", inlineChart(marks)}}, true, "Bare");
    // This item would match the mark in type, id, tag and side, so the stage's empty list is all
    // that holds it back.
    tap::Qor::NoteEventItem own;
    own.eventType = tap::NoteEventType::DATA_MUSIC_TRIGGER;
    own.noteID = 1;
    own.noteTag = "a";
    own.mustHitSection = true;
    own.onFire.add([this] { ear->heard.push_back("own"); });
    EventHandler::ins->AppendNoteEventListener({own});
    jumpTo(1);
    EXPECT_FALSE(bare->eventNotes[0].isTriggered) << "empty listNoteEvents";
    EXPECT_TRUE(ear->heard.empty());
    // The first stage brought a dispatcher with it, so it has to be gone before the case that
    // needs none.
    engine.destroy(&bare->object());
    engine.step();

    DataEventHandler* alone = stage({{"asset", inlineChart(marks)}, {"listNoteEvents", {answer(1, "a", true, "a")}}},
                                    false, "Alone");
    jumpTo(2);
    EXPECT_FALSE(alone->eventNotes[0].isTriggered) << "no dispatcher";
    // A mark that finds no dispatcher is not used up, even when the check is called directly.
    alone->TriggerPassedEvents(2);
    EXPECT_FALSE(alone->eventNotes[0].isTriggered) << "no dispatcher, called directly";
    engine.destroy(&alone->object());
    engine.step();

    DataEventHandler* data =
        stage({{"asset", inlineChart(marks)}, {"listNoteEvents", {answer(1, "a", true, "a")}}}, true, "Full");
    // The clock is taken away and put back before the controller is destroyed, so each of the two
    // obstacles is tested alone.
    controller->music = {};
    jumpTo(3);
    EXPECT_TRUE(ear->heard.empty()) << "no music clock";
    controller->music = music;
    engine.destroyNow(&controller->object());
    jumpTo(4);
    EXPECT_TRUE(ear->heard.empty()) << "no battle controller";

    // The call is given its time, so it needs neither clock nor controller. That it fires also
    // proves that the two blocked jumps left the mark unused.
    data->TriggerPassedEvents(4);
    EXPECT_EQ(ear->heard, std::vector<std::string>{"a"}) << "called directly it still fires";
}

TEST_F(DataEventHandlerTest, ReadsItsChartAtStartFromAContentTextOrInline) {
    tmp.write("content/events/stage.json", inlineChart(R"([[100, 1, "a"], [200, 2, "b"]])"_json).dump());
    // The text breaks off inside the notes array, so it exists but cannot be parsed.
    tmp.write("content/events/broken.json", R"({"song": {"notes": [)");
    // A case gives the number of marks expected after the start and the log line it must cause, or
    // null where no line is checked.
    struct Case {
        const char* what;
        eng::Json fields;
        std::size_t marks;
        const char* line;
    };
    const Case cases[] = {
        {"content text", {{"asset", "res:events/stage"}}, 2, nullptr},
        {"inline", {{"asset", inlineChart(R"([[1, 1, "a"]])"_json)}}, 1, nullptr},
        {"no asset", eng::Json::object(), 0, nullptr},
        {"null asset", {{"asset", nullptr}}, 0, nullptr},
        {"invalid JSON", {{"asset", "res:events/broken"}}, 0,
         "Event chart events/broken could not be read: invalid JSON"},
        {"missing text", {{"asset", "res:events/none"}}, 0, "events/none"},
        {"not a reference", {{"asset", 12}}, 0, "Unresolved reference 12 (field asset)"},
    };
    for (const Case& c : cases) {
        // The log keeps growing over the cases, so the count from before the stage is built is the
        // base for the comparison.
        const int before = c.line ? engine.log().count(c.line) : 0;
        DataEventHandler* data = stage(c.fields, true, c.what);
        EXPECT_TRUE(data->eventNotes.empty()) << c.what << ": nothing is read before the start";
        engine.step();
        EXPECT_EQ(data->eventNotes.size(), c.marks) << c.what;
        if (c.line) {
            EXPECT_GT(engine.log().count(c.line), before) << c.what;
        }
        engine.destroy(&data->object());
    }

    DataEventHandler* none = stage(eng::Json::object(), true, "Kept");
    // A mark added by hand shows whether loading without an asset clears the list: the size would
    // drop from 1 to 0.
    none->eventNotes.emplace_back(1, "a", 0.5f, false);
    none->LoadEventChart();
    EXPECT_EQ(none->eventNotes.size(), 1u) << "without an asset the list is left alone";
}

TEST_F(DataEventHandlerTest, InsIsTheHandlerThatWokeLastAndReadsNoneOnceItIsGone) {
    DataEventHandler* first = stage(eng::Json::object(), false, "First");
    // No frame is stepped here, so the pointer is already set while the stage is being
    // instantiated.
    EXPECT_EQ(DataEventHandler::ins, first);
    DataEventHandler* second = stage(eng::Json::object(), false, "Second");
    EXPECT_EQ(DataEventHandler::ins, second);
    engine.destroy(&second->object());
    engine.step();
    // The first handler is still alive at this point; the pointer does not fall back to it.
    EXPECT_FALSE(DataEventHandler::ins);
}

} // namespace
