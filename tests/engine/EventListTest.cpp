/*
 * Checks event lists, which are ordered calls read from content or added in code. panel()
 * instantiates a template whose Button reads its "onClick" array through readFields(). Targets and
 * hook names are resolved at that point, and unusable entries are logged and left out. A later
 * invoke() runs the remaining calls in order, and the Recorder components note the arguments they
 * receive. Component types and hooks are registered once for the whole process, while each test
 * has its own engine.
 */
#include "engine/Component.h"
#include "engine/ComponentTypes.h"
#include "engine/Engine.h"
#include "engine/EventList.h"
#include "engine/FieldReader.h"
#include "engine/Hooks.h"
#include "engine/Log.h"
#include "engine/Template.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using eng::Json;

// Remembers the argument of every hook call it received.
struct Recorder : eng::Component {
    // Compact JSON text of each argument, in call order. A string argument therefore keeps its
    // quotes.
    std::vector<std::string> got;
    // A call without "arg" is recorded as "missing" and one with an explicit null as "null",
    // because a hook can tell the two apart.
    void record(const eng::JsonNode& arg) { got.push_back(arg.isMissing() ? "missing" : arg.compactText()); }
};
// Separate types are needed because hooks are registered per component type. Both have a "Fire"
// hook, and Bystander has none.
struct Receiver : Recorder {};
struct OtherReceiver : Recorder {};
struct Bystander : eng::Component {};

struct Button : eng::Component {
    eng::EventList onClick;
    void readFields(const eng::FieldReader& r) override { r.events("onClick", onClick); }
};

class EventListTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SetUp() runs before every test, but the registries are static. The function-local static
        // makes the registration happen on the first run only.
        static const bool registered = [] {
            eng::ComponentTypes::add<Receiver>("EventListTest.Receiver");
            eng::ComponentTypes::add<OtherReceiver>("EventListTest.OtherReceiver");
            eng::ComponentTypes::add<Bystander>("EventListTest.Bystander");
            eng::ComponentTypes::add<Button>("EventListTest.Button");
            eng::Hooks::add<Receiver>("Fire", [](Receiver& r, const eng::JsonNode& arg) { r.record(arg); });
            eng::Hooks::add<OtherReceiver>("Fire", [](OtherReceiver& r, const eng::JsonNode& arg) { r.record(arg); });
            // Fails on purpose, to test that one throwing call does not stop the list.
            eng::Hooks::add<Receiver>("Boom", [](Receiver&, const eng::JsonNode&) { throw std::runtime_error("boom"); });
            return true;
        }();
        (void)registered;
    }

    // A panel whose button fires `events`, with receivers on the root and on children A and B.
    eng::SceneObject* panel(const char* events) {
        // `events` is pasted in as raw JSON, so a test can also pass something that is not an
        // array. A holds a Bystander before its two receivers, so finding the hook means looking
        // past the first component. The template is local and is destroyed when panel() returns.
        const eng::Template t("test/Panel", Json::parse(std::string(R"({
            "name": "Panel",
            "components": [{"type": "EventListTest.Receiver"}, {"type": "EventListTest.Button", "onClick": )") +
                                                          events + R"(}],
            "children": [
                {"name": "A", "components": [{"type": "EventListTest.Bystander"}, {"type": "EventListTest.Receiver"},
                                             {"type": "EventListTest.OtherReceiver"}]},
                {"name": "B", "components": [{"type": "EventListTest.Receiver"}]}
            ]
        })"));
        return t.instantiate(e);
    }

    // The object must have a Receiver, as the lookup is not checked.
    static std::vector<std::string>& got(eng::SceneObject* o) { return o->get<Receiver>()->got; }

    eng::Engine e;
};

TEST_F(EventListTest, HooksFromContentAreCalledInOrderWithTheirArguments) {
    const char* events = R"([{"target": "#/A", "call": "Fire", "arg": {"n": 3}},
                             {"target": "#/A", "call": "Fire"},
                             {"target": "#", "call": "Fire", "arg": null},
                             {"target": "#/A", "call": "Fire", "arg": "again"}])";
    // The template is gone before the calls: each binding keeps its own argument.
    eng::SceneObject* first = panel(events);
    // "#" stands for the root of the instance being built, so this copy's bindings point to its
    // own objects even though both come from the same JSON.
    eng::SceneObject* second = panel(events);

    // Of the four calls, the first, second and fourth go to A and the third to the root, which
    // gives three records on A and one on the root.
    first->get<Button>()->onClick.invoke();
    eng::SceneObject* a = first->findChild("A");
    EXPECT_EQ(got(a), (std::vector<std::string>{R"({"n":3})", "missing", R"("again")"}));
    EXPECT_EQ(got(first), std::vector<std::string>{"null"});
    // The first component with the hook takes the call.
    EXPECT_TRUE(a->get<OtherReceiver>()->got.empty());
    // Each copy calls its own objects.
    EXPECT_TRUE(got(second->findChild("A")).empty());
    EXPECT_TRUE(got(second).empty());
}

TEST_F(EventListTest, CallsOnDestroyedTargetsAreSkipped) {
    eng::SceneObject* p = panel(R"([{"target": "#/A", "call": "Fire", "arg": 1},
                                    {"target": "#/B", "call": "Fire", "arg": 2}])");
    // Destruction takes effect during the step, so the step has to come before invoke(). The
    // binding to A stays in the list but no longer has a target to call.
    e.destroy(p->findChild("A"));
    e.step();
    p->get<Button>()->onClick.invoke();
    EXPECT_EQ(got(p->findChild("B")), std::vector<std::string>{"2"});
}

TEST_F(EventListTest, UnknownHooksAndTargetsAreLoggedAndSkipped) {
    eng::LogCapture cap;
    // Four of the five entries are unusable. The capture is opened first because the messages are
    // written while the panel is instantiated, not on invoke().
    eng::SceneObject* p = panel(R"([{"target": "#/A", "call": "Nope"},
                                    {"target": "#/Missing", "call": "Fire"},
                                    {"target": 7, "call": "Fire"},
                                    "junk",
                                    {"target": "#/B", "call": "Fire", "arg": 1}])");
    EXPECT_TRUE(cap.contains("Unknown hook Nope on #/A in test/Panel"));
    EXPECT_TRUE(cap.contains("Event target not found: #/Missing in test/Panel"));
    EXPECT_TRUE(cap.contains("Event target not found: 7"));
    // Comes from the "junk" entry: a plain string has no target, which is reported as null.
    EXPECT_TRUE(cap.contains("Event target not found: null"));
    eng::EventList& list = p->get<Button>()->onClick;
    ASSERT_EQ(list.size(), 1u);
    list.invoke();
    EXPECT_EQ(got(p->findChild("B")), std::vector<std::string>{"1"});

    // An object in place of the array gives an empty list and one message naming the field.
    eng::LogCapture notAList;
    EXPECT_TRUE(panel(R"({"target": "#/B"})")->get<Button>()->onClick.empty());
    EXPECT_TRUE(notAList.contains("Event list onClick in test/Panel is not an array"));
}

TEST_F(EventListTest, ListChangesDuringInvokeAndFailingCallsDoNotStopTheRest) {
    eng::SceneObject* target = e.createObject("Target");
    auto* receiver = target->add<Receiver>();
    const eng::Hooks::Call* boom = eng::Hooks::find(typeid(Receiver), "Boom");
    ASSERT_NE(boom, nullptr);
    // The lookup goes by the exact type. A hook of Receiver is not found through its base
    // Recorder, nor on an unrelated component.
    EXPECT_EQ(eng::Hooks::find(typeid(Bystander), "Boom"), nullptr);
    EXPECT_EQ(eng::Hooks::find(typeid(Recorder), "Fire"), nullptr);

    eng::EventList list;
    std::vector<int> order;
    list.add([&] { order.push_back(1); });
    list.add(eng::Ref<eng::Component>(receiver), "Boom", *boom);
    // Changes the list while it is running. The current round still finishes with the calls it
    // started with, so 3 runs although it was cleared, and the new call waits for the next
    // invoke(). That gives 1, 2, 3 and then 9.
    list.add([&] {
        order.push_back(2);
        list.clear();
        list.add([&] { order.push_back(9); });
    });
    list.add([&] { order.push_back(3); });

    eng::LogCapture cap;
    list.invoke();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    // The exception is caught per call and logged with the hook and object name, and the calls
    // after it still run.
    EXPECT_TRUE(cap.contains("Event call Boom on Target failed: boom"));
    ASSERT_EQ(list.size(), 1u);
    list.invoke();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 9}));
}

} // namespace
