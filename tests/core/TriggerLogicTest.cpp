/*
 * Checks when a logic trigger fires its event lists. A listener on a sibling object registers a
 * hook called "Heard" and writes down the argument of each call, so the order of its entries is
 * the order in which the lists fired. The tests wire lists through JSON, then trigger, switch off,
 * switch on and destroy the object, stepping the engine where the change needs a frame.
 */
#include "TriggerFixture.h"

#include "core/LogicTrigger.h"
#include "engine/ComponentTypes.h"
#include "engine/Hooks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Notes every call its hook gets.
struct Listener : eng::Component {
    std::vector<std::string> heard;
};

class TriggerLogicTest : public test::TriggerFixture {
protected:
    TriggerLogicTest() {
        // The type and its hook go into tables that outlast a single fixture, so the static adds
        // them once for all tests of this class.
        static const bool registered = [] {
            eng::ComponentTypes::add<Listener>("TriggerLogicTest.Listener");
            eng::Hooks::add<Listener>("Heard",
                                      [](Listener& l, const eng::JsonNode& arg) { l.heard.push_back(arg.textOr()); });
            return true;
        }();
        (void)registered;
    }

    // A listener "Ear" and a logic trigger "Switch" with `fields`.
    eng::SceneObject* wired(const std::string& fields) {
        // `fields` is spliced in right after the type, so it has to begin with a comma, as in `,
        // "startedEvent": [...]`.
        return build(R"({"name": "Logic", "children": [
            {"name": "Ear", "components": [{"type": "TriggerLogicTest.Listener"}]},
            {"name": "Switch", "components": [{"type": "LogicTrigger")" + fields + "}]}]}");
    }

    // Makes an event list with one entry, which passes `what` as text to the hook on Ear. The text
    // is not escaped.
    static std::string call(const char* what) {
        return std::string(R"([{"target": "#/Ear", "call": "Heard", "arg": ")") + what + R"("}])";
    }
};

TEST_F(TriggerLogicTest, FiresItsListsWhenTriggeredStartedDisabledAndDestroyed) {
    eng::SceneObject* root = wired(R"(, "triggeredEvent": )" + call("triggered") + R"(, "startedEvent": )" +
                                   call("started") + R"(, "disabledEvent": )" + call("disabled") +
                                   R"(, "destroyedEvent": )" + call("destroyed"));
    // The listener sits on Ear, not on Switch, so it can still be read after Switch is destroyed.
    const Listener* ear = root->find("Ear")->get<Listener>();
    eng::SceneObject* logic = root->find("Switch");
    // The step inside build() starts the object, so "started" has been heard before the test does
    // anything.
    EXPECT_EQ(ear->heard, (std::vector<std::string>{"started"}));

    logic->get<tap::LogicTrigger>()->Trigger();
    logic->get<tap::LogicTrigger>()->Trigger();
    logic->setActive(false);
    // Switching on again adds nothing, even after a full step: the started list belongs to the
    // first start alone.
    logic->setActive(true);
    engine.step();
    EXPECT_EQ(ear->heard, (std::vector<std::string>{"started", "triggered", "triggered", "disabled"}))
        << "started only once";

    // Switch is active at this point, so destroying it first disables it. That gives the second
    // "disabled", ahead of "destroyed".
    engine.destroy(logic);
    engine.step();
    EXPECT_EQ(ear->heard,
              (std::vector<std::string>{"started", "triggered", "triggered", "disabled", "disabled", "destroyed"}));
}

TEST_F(TriggerLogicTest, DoesNothingForAListThatIsNotWired) {
    eng::SceneObject* root = wired(R"(, "startedEvent": )" + call("started"));
    const Listener* ear = root->find("Ear")->get<Listener>();
    const std::size_t linesBefore = engine.log().lines().size();

    // Triggering, disabling and destroying have no list here. They must pass without a call and
    // without a line in the log.
    root->find("Switch")->get<tap::LogicTrigger>()->Trigger();
    engine.destroy(root->find("Switch"));
    engine.step();
    EXPECT_EQ(ear->heard, (std::vector<std::string>{"started"}));
    EXPECT_EQ(engine.log().lines().size(), linesBefore);
}

} // namespace
