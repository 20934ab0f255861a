/*
 * Builds small stages from JSON, sends events to their EventHandler and observes which actions
 * run. HandleEvent picks the first item whose type, id, tag and side fit the payload, then runs
 * its actions at once or after the item's delay. Results are seen through an Ear that collects the
 * words sent to it, or through the engine's log for SampleEvent. Component types and the "Heard"
 * hook have to be registered before a stage is instantiated, which the fixture's constructor takes
 * care of.
 */
#include "content/ContentComponents.h"
#include "content/EventHandler.h"
#include "content/NoteEventPayload.h"
#include "engine/ComponentTypes.h"
#include "engine/Hooks.h"
#include "engine/Template.h"

#include "engine/CallLog.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using tap::NoteEventType;
using tap::Qor::EventHandler;
using tap::Qor::NoteEventItem;

// Notes the argument of every call its hook gets.
struct Ear : eng::Component {
    std::vector<std::string> heard;
};

class NoteEventHandlerTest : public ::testing::Test {
protected:
    NoteEventHandlerTest() {
        tap::registerContentComponents();
        // gtest builds a new fixture for each test; the static's initialiser runs once per
        // process, so the ear and its hook are registered a single time.
        static const bool registered = [] {
            eng::ComponentTypes::add<Ear>("NoteEventHandlerTest.Ear");
            eng::Hooks::add<Ear>("Heard", [](Ear& e, const eng::JsonNode& arg) { e.heard.push_back(arg.textOr()); });
            return true;
        }();
        (void)registered;
    }

    // A stage "Stage" with an ear "Ear" and a handler whose "noteEvents" are `items`.
    EventHandler* stage(const std::string& items, const std::string& name = "Stage") {
        const std::string tree = R"({"name": ")" + name + R"(", "children": [
            {"name": "Ear", "components": [{"type": "NoteEventHandlerTest.Ear"}]}],
            "components": [{"type": "Qor.EventHandler", "noteEvents": )" + items + "}]}";
        // The template's path and the root's name both turn up in the handler's messages, as in
        // "Stage in test/Stage", so the log checks depend on them.
        eng::SceneObject* root = eng::Template("test/Stage", eng::Json::parse(tree)).instantiate(engine);
        ear = root->find("Ear")->get<Ear>();
        return root->get<EventHandler>();
    }

    // The actions of an item: the ear hears `word`.
    static std::string heard(const std::string& word) {
        // "#/Ear" leads to the ear under the stage's root, and a plain "#" to the root itself,
        // where the handler sits. `word` goes in unescaped, so it must hold no quotes or
        // backslashes.
        return R"([{"target": "#/Ear", "call": "Heard", "arg": ")" + word + R"("}])";
    }

    static eng::Json payload(int id, std::optional<std::string> tag, bool mustHit) {
        return tap::NoteEventPayload{id, std::move(tag), mustHit}.ToJson();
    }

    eng::Engine engine{test::headless()};
    // The ear of the stage built last. It is null until stage() runs, and a later stage() call
    // replaces it, so a test that needs an earlier ear must keep its own pointer.
    Ear* ear = nullptr;
};

TEST_F(NoteEventHandlerTest, PayloadCarriesIdTagAndSideFlagWithAnAbsentTagAsNull) {
    // The whole text is compared, so the order of the keys counts too.
    EXPECT_EQ(payload(4, "bomb", true).dump(), R"({"note_id":4,"note_tag":"bomb","mustHitSection":true})");
    EXPECT_EQ(payload(0, std::nullopt, false).dump(), R"({"note_id":0,"note_tag":null,"mustHitSection":false})");
}

TEST_F(NoteEventHandlerTest, DispatchesToTheFirstItemMatchingTypeIdTagAndSide) {
    // The first two items are alike, to show that the earlier one wins. A null noteTag means the
    // same as one left out: no tag, which differs from the empty tag "". Fields left out read as
    // id 0, no tag and false, so the last item fits an empty payload.
    EventHandler* handler = stage(R"([
        {"eventType": 0, "noteID": 1, "mustHitSection": true, "onFire": )" + heard("spawn") + R"(},
        {"eventType": 0, "noteID": 1, "mustHitSection": true, "onFire": )" + heard("spawn twin") + R"(},
        {"eventType": 0, "noteID": 5, "noteTag": null, "ignoreGenerateNote": true, "onFire": )" + heard("veto") + R"(},
        {"eventType": 1, "noteID": 2, "noteTag": "", "onFire": )" + heard("empty tag") + R"(},
        {"eventType": 1, "noteID": 2, "noteTag": "bomb", "onFire": )" + heard("bomb") + R"(},
        {"eventType": 1, "noteID": 5, "ignoreGenerateNote": true, "onFire": )" + heard("touch") + R"(},
        {"eventType": 3, "noteID": 3, "mustHitSection": false, "onFire": )" + heard("opponent miss") + R"(},
        {"eventType": 3, "noteID": 3, "mustHitSection": true, "onFire": )" + heard("miss") + R"(},
        {"eventType": 2, "onFire": )" + heard("music") + R"(}])");
    ASSERT_NE(handler, nullptr);
    ASSERT_EQ(handler->noteEvents.size(), 9u);

    struct Case {
        const char* what;
        NoteEventType type;
        eng::Json payload;
        std::optional<std::string> fires;
        bool result;
    };
    // For GENERATE_NOTE the result is the matched item's ignoreGenerateNote: id 1 fires "spawn"
    // yet returns false, id 5 fires "veto" and returns true. For the other types it tells whether
    // an item matched, whatever that flag says. Payload values are read leniently: the id "1.9"
    // becomes 1 and the flag "TRUE" true. A tag given as the number 0 still counts as a tag, so it
    // fits neither an item without one nor the item with "".
    const Case cases[] = {
        {"spawned all the same", NoteEventType::GENERATE_NOTE, payload(1, std::nullopt, true), "spawn", false},
        {"tag left out", NoteEventType::GENERATE_NOTE, eng::Json::parse(R"({"note_id": 1, "mustHitSection": true})"),
         "spawn", false},
        {"id as text, flag as text", NoteEventType::GENERATE_NOTE,
         eng::Json::parse(R"({"note_id": "1.9", "mustHitSection": "TRUE"})"), "spawn", false},
        {"empty tag is a tag", NoteEventType::GENERATE_NOTE, payload(1, "", true), std::nullopt, false},
        {"tag as number is a tag", NoteEventType::GENERATE_NOTE,
         eng::Json::parse(R"({"note_id": 1, "note_tag": 0, "mustHitSection": true})"), std::nullopt, false},
        {"other side", NoteEventType::GENERATE_NOTE, payload(1, std::nullopt, false), std::nullopt, false},
        {"vetoed spawn", NoteEventType::GENERATE_NOTE, payload(5, std::nullopt, false), "veto", true},
        {"empty tag", NoteEventType::TOUCHED_NOTE, payload(2, "", false), "empty tag", true},
        {"absent tag", NoteEventType::TOUCHED_NOTE, payload(2, std::nullopt, false), std::nullopt, false},
        {"named tag", NoteEventType::TOUCHED_NOTE, payload(2, "bomb", false), "bomb", true},
        {"tag case", NoteEventType::TOUCHED_NOTE, payload(2, "Bomb", false), std::nullopt, false},
        {"tag as number", NoteEventType::TOUCHED_NOTE, eng::Json::parse(R"({"note_id": 2, "note_tag": 0})"),
         std::nullopt, false},
        {"veto flag outside spawning", NoteEventType::TOUCHED_NOTE, payload(5, std::nullopt, false), "touch", true},
        {"a miss is always the player's", NoteEventType::MISS_NOTE, payload(3, std::nullopt, true), "miss", true},
        {"missing keys read 0 and false", NoteEventType::DATA_MUSIC_TRIGGER, eng::Json::object(), "music", true},
        {"payload not an object", NoteEventType::DATA_MUSIC_TRIGGER, eng::Json::array(), "music", true},
        {"type 4", static_cast<NoteEventType>(4), payload(1, std::nullopt, true), std::nullopt, false},
    };
    for (const Case& c : cases) {
        // The cases share one ear, so words from the case before must go first.
        ear->heard.clear();
        EXPECT_EQ(handler->HandleEvent(c.type, c.payload), c.result) << c.what;
        EXPECT_EQ(ear->heard, c.fires ? std::vector<std::string>{*c.fires} : std::vector<std::string>{}) << c.what;
        // HandleEvent's false can mean no match or a match without a veto; GetEvent separates the
        // two, being null just when nothing matched.
        EXPECT_EQ(handler->GetEvent(c.type, c.payload) != nullptr, c.fires.has_value()) << c.what;
    }
    // Comparing addresses proves that the first twin was chosen and that GetEvent points into the
    // handler's own list, not at a copy.
    EXPECT_EQ(handler->GetEvent(NoteEventType::GENERATE_NOTE, payload(1, std::nullopt, true)),
              &handler->noteEvents[0]);
}

TEST_F(NoteEventHandlerTest, DelayedActionsRunLaterOnTheHandlerAndDieWithIt) {
    EventHandler* handler = stage(R"([
        {"eventType": 0, "noteID": 1, "delayTime": 0.5, "ignoreGenerateNote": true, "onFire": )" + heard("late") + R"(},
        {"eventType": 1, "noteID": 1, "delayTime": 0, "onFire": )" + heard("now") + R"(},
        {"eventType": 1, "noteID": 2, "delayTime": -1, "onFire": )" + heard("negative") + R"(}])");
    const eng::Json note = payload(1, std::nullopt, false);

    EXPECT_TRUE(handler->HandleEvent(NoteEventType::GENERATE_NOTE, note)) << "returns its veto at once";
    EXPECT_TRUE(ear->heard.empty());
    // The half second is up on the 30th step, at 60 steps a second. Looking after 29 as well
    // catches an action that runs early.
    engine.step(29);
    EXPECT_TRUE(ear->heard.empty());
    engine.step();
    EXPECT_EQ(ear->heard, std::vector<std::string>{"late"});

    // No step runs between these calls and the check, so both words must have been heard inside
    // HandleEvent.
    EXPECT_TRUE(handler->HandleEvent(NoteEventType::TOUCHED_NOTE, note));
    EXPECT_TRUE(handler->HandleEvent(NoteEventType::TOUCHED_NOTE, payload(2, std::nullopt, false)));
    EXPECT_EQ(ear->heard, (std::vector<std::string>{"late", "now", "negative"})) << "0 or less runs at once";

    // The ear lives on in another stage, so only the handler's end can stop the call.
    Ear* survivor = ear;
    // This call also points `ear` at the new stage's ear, which is why the first one was saved.
    EventHandler* doomed = stage(R"([{"eventType": 0, "noteID": 1, "delayTime": 0.5, "onFire": [
        {"target": "#", "call": "SampleEvent"}]}])", "Doomed");
    const int before = engine.log().count("Trigger Sample Event");
    EXPECT_FALSE(doomed->HandleEvent(NoteEventType::GENERATE_NOTE, note)) << "fires, and the note spawns";
    // Ten of the thirty steps pass, so the call is still pending when its handler is destroyed.
    // The 60 steps after that go well beyond the time it was due. `doomed` must not be used once
    // its object is destroyed.
    engine.step(10);
    engine.destroy(&doomed->object());
    engine.step(60);
    EXPECT_EQ(engine.log().count("Trigger Sample Event"), before);
    EXPECT_EQ(survivor->heard.size(), 3u);
}

TEST_F(NoteEventHandlerTest, AppendedItemsAreSearchedAfterTheStagesOwnInTheirOrder) {
    EventHandler* handler = stage(R"([{"eventType": 2, "noteID": 7, "onFire": )" + heard("stage") + "}]");
    std::vector<std::string> order;
    std::vector<NoteEventItem> extra(3);
    // extra0 shares id 7 with the stage's own item and has to lose to it; extra1 and extra2 share
    // id 8, so extra1 has to win.
    for (int i = 0; i < 3; ++i) {
        extra[i].eventType = NoteEventType::DATA_MUSIC_TRIGGER;
        extra[i].noteID = i == 0 ? 7 : 8;
        // `i` is captured by copy because the loop changes it before the action runs; `order` is
        // captured by reference so the test can read what was added.
        extra[i].onFire.add([&order, i] { order.push_back("extra" + std::to_string(i)); });
    }
    // An action may grow the list while it runs.
    extra[1].onFire.add([handler] { handler->AppendNoteEventListener(std::vector<NoteEventItem>(8)); });
    handler->AppendNoteEventListener(std::move(extra));
    ASSERT_EQ(handler->noteEvents.size(), 4u);
    EXPECT_EQ(handler->noteEvents[3].noteID, 8);

    EXPECT_TRUE(handler->HandleEvent(NoteEventType::DATA_MUSIC_TRIGGER, payload(7, std::nullopt, false)));
    EXPECT_EQ(ear->heard, std::vector<std::string>{"stage"});
    // Firing extra1 appends 8 items in the middle of the call. Growing the list can move its
    // items, so HandleEvent must not count on a reference into noteEvents after the actions start.
    // The 4 items then become 12.
    EXPECT_TRUE(handler->HandleEvent(NoteEventType::DATA_MUSIC_TRIGGER, payload(8, std::nullopt, false)));
    EXPECT_EQ(order, std::vector<std::string>{"extra1"});
    EXPECT_EQ(handler->noteEvents.size(), 12u);
}

TEST_F(NoteEventHandlerTest, SampleEventLogsAndCanBeWiredAsAnAction) {
    EventHandler* handler = stage(R"([{"eventType": 1, "onFire": [{"target": "#", "call": "SampleEvent"}]}])");
    handler->SampleEvent();
    EXPECT_EQ(engine.log().count("Trigger Sample Event"), 1);
    // The item names no id, tag or side, so it takes a payload with id 0, no tag and false. The
    // count goes from 1, by the direct call, to 2.
    handler->HandleEvent(NoteEventType::TOUCHED_NOTE, payload(0, std::nullopt, false));
    EXPECT_EQ(engine.log().count("Trigger Sample Event"), 2);
}

TEST_F(NoteEventHandlerTest, InsIsTheHandlerThatWokeLastAndReadsNoneOnceItIsGone) {
    EventHandler* first = stage("[]", "First");
    EXPECT_EQ(EventHandler::ins, first);
    EventHandler* second = stage("[]", "Second");
    EXPECT_EQ(EventHandler::ins, second);
    engine.destroy(&second->object());
    engine.step();
    // The first handler is still in the scene, so code reading `ins` must allow for none even
    // while a handler exists.
    EXPECT_FALSE(EventHandler::ins) << "not handed back to the first";
}

TEST_F(NoteEventHandlerTest, BadItemsAreLoggedAndTheRestKept) {
    EventHandler* handler = stage(R"([
        "not an item",
        {"eventType": 9, "noteID": 1},
        {"eventType": 1, "noteID": "two", "noteTag": 12, "mustHitSection": "yes",
         "onFire": )" + heard("kept") + R"(}])");
    // The text entry is dropped, while the one with eventType 9 stays in the list, so the third
    // entry ends up at index 1. The messages number entries by their place in the JSON.
    ASSERT_EQ(handler->noteEvents.size(), 2u);
    EXPECT_TRUE(engine.log().contains(R"(Note event 0 of Stage in test/Stage is not an object: "not an item")"));
    EXPECT_TRUE(
        engine.log().contains("Note event 1 of Stage in test/Stage has an unknown eventType 9; it never fires"));
    EXPECT_TRUE(engine.log().contains("noteID of Stage in test/Stage is not a number"));
    EXPECT_TRUE(engine.log().contains("noteTag of Stage in test/Stage is not a text or null: 12"));
    EXPECT_TRUE(engine.log().contains("mustHitSection of Stage in test/Stage is not true or false"));
    const NoteEventItem& kept = handler->noteEvents[1];
    // Values of the wrong kind fall back to the defaults instead of costing the item its place, so
    // it still fires below for id 0 without a tag.
    EXPECT_EQ(kept.noteID, 0);
    EXPECT_FALSE(kept.noteTag.has_value());
    EXPECT_FALSE(kept.mustHitSection);
    // Type and id both equal those of the item kept at index 0, yet nothing fires: an unknown type
    // is refused even when it matches.
    EXPECT_FALSE(handler->HandleEvent(static_cast<NoteEventType>(9), payload(1, std::nullopt, false)));
    EXPECT_TRUE(handler->HandleEvent(NoteEventType::TOUCHED_NOTE, payload(0, std::nullopt, false)));
    EXPECT_EQ(ear->heard, std::vector<std::string>{"kept"});

    // A single item not wrapped in a list is not taken as a list of one; the handler is still
    // created, with no items.
    EventHandler* flat = stage(R"({"eventType": 1})", "Flat");
    EXPECT_TRUE(flat->noteEvents.empty());
    EXPECT_TRUE(engine.log().contains("noteEvents of Flat in test/Stage is not a list"));
}

} // namespace
