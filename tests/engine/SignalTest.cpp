/*
 * Checks a signal that runs its connected handlers in order when emitted. Handlers append to a
 * shared list, so comparing that list checks at once who ran, in what order and with which
 * arguments. Owners are components in a headless engine, whose destruction the signal has to
 * notice. Later tests change the connections, or destroy the signal itself, from inside a running
 * handler.
 */
#include "CallLog.h"

#include "engine/Signal.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Heard = std::vector<std::string>;

// Listens with two methods so one can be disconnected while the other stays.
class Listener : public eng::Component {
public:
    Listener(std::string tag, Heard& heard) : tag_(std::move(tag)), heard_(heard) {}
    // Tag "a" with value 5 adds "a.score5".
    void onScore(int v) { heard_.push_back(tag_ + ".score" + std::to_string(v)); }
    void onCombo(int v) { heard_.push_back(tag_ + ".combo" + std::to_string(v)); }

private:
    std::string tag_;
    Heard& heard_;
};

// Owns a signal, as a popup owns its "closed" event.
class Emitter : public eng::Component {
public:
    eng::Signal<> closed;
};

class SignalTest : public ::testing::Test {
protected:
    // Puts each listener on a scene object of its own, so one can be destroyed without touching
    // another.
    Listener* listener(const std::string& tag) { return e.createObject(tag)->add<Listener>(tag, heard); }

    eng::Engine e{test::headless()};
    Heard heard;
    eng::Signal<int> scored;
};

TEST_F(SignalTest, EmitPassesItsArgumentsToEveryHandlerInConnectOrder) {
    eng::Signal<int, const std::string&> hit;
    hit.connect([&](int lane, const std::string& rating) { heard.push_back("first " + std::to_string(lane) + rating); });
    hit.connect([&](int lane, const std::string& rating) { heard.push_back("second " + std::to_string(lane) + rating); });
    hit.emit(3, "Perfect");
    hit.emit(0, "Miss");
    EXPECT_EQ(heard, (Heard{"first 3Perfect", "second 3Perfect", "first 0Miss", "second 0Miss"}));
}

TEST_F(SignalTest, DisconnectingOneMethodOfOneOwnerLeavesTheOthersConnected) {
    Listener* a = listener("a");
    Listener* b = listener("b");
    scored.connect(a, &Listener::onScore);
    scored.connect(a, &Listener::onCombo);
    scored.connect(b, &Listener::onScore);
    ASSERT_EQ(scored.size(), 3u);

    // Owner and method together pick the handler: a's other method and the same method of b both
    // stay.
    scored.disconnect(a, &Listener::onScore);
    scored.emit(5);
    EXPECT_EQ(heard, (Heard{"a.combo5", "b.score5"}));
    EXPECT_EQ(scored.size(), 2u);
}

TEST_F(SignalTest, HandlerOfADestroyedOwnerIsSkippedAndDropped) {
    Listener* gone = listener("gone");
    Listener* kept = listener("kept");
    auto capture = std::make_shared<int>(0);
    std::weak_ptr<int> captureAlive = capture;
    scored.connect(gone, &Listener::onScore);
    // A lambda can have an owner too. Its key is built from gone and a method that gone has not
    // connected, so it does not clash with the connection above.
    scored.connect(*gone, eng::SlotKey::of(gone, &Listener::onCombo), [&heard = heard, capture](int) {
        heard.push_back("lambda of gone");
    });
    scored.connect(kept, &Listener::onScore);
    // Leaves the copy inside the lambda as the only strong reference, so the weak pointer tells
    // whether the signal has really freed the handler.
    capture.reset();

    e.destroy(&gone->object());
    e.step();
    scored.emit(1);
    EXPECT_EQ(heard, (Heard{"kept.score1"}));
    EXPECT_EQ(scored.size(), 1u);
    EXPECT_TRUE(captureAlive.expired()) << "the dead owner's handler is dropped, not only skipped";
}

TEST_F(SignalTest, DisconnectDuringEmitStopsLaterCallsOfThatHandler) {
    Listener* a = listener("a");
    Listener* b = listener("b");
    scored.connect([&](int) {
        heard.push_back("cutter");
        // The cutter was connected before b and runs first, so b is already cut off during the
        // first emit and never heard.
        scored.disconnect(b, &Listener::onScore);
    });
    scored.connect(a, &Listener::onScore);
    scored.connect(b, &Listener::onScore);
    // Declared before connect so that the lambda can refer to it. It receives the key only when
    // connect returns, which is before any emit.
    eng::SlotKey once;
    once = scored.connect([&](int) {
        heard.push_back("once");
        scored.disconnect(once);
    });

    scored.emit(1);
    scored.emit(2);
    EXPECT_EQ(heard, (Heard{"cutter", "a.score1", "once", "cutter", "a.score2"}));
}

TEST_F(SignalTest, HandlerConnectedDuringEmitFirstRunsAtTheNextEmit) {
    Listener* late = listener("late");
    bool connected = false;
    scored.connect([&](int) {
        heard.push_back("connector");
        // The flag keeps the second emit from connecting late again.
        if (!connected) scored.connect(late, &Listener::onScore);
        connected = true;
    });
    scored.emit(1);
    EXPECT_EQ(heard, (Heard{"connector"}));
    scored.emit(2);
    EXPECT_EQ(heard, (Heard{"connector", "connector", "late.score2"}));
}

TEST_F(SignalTest, AnonymousHandlerIsDisconnectedByItsKeyOnly) {
    const eng::SlotKey first = scored.connect([&](int v) { heard.push_back("first" + std::to_string(v)); });
    const eng::SlotKey second = scored.connect([&](int v) { heard.push_back("second" + std::to_string(v)); });
    // Handlers without an owner each get a distinct key, so the returned key must be kept to
    // disconnect one.
    EXPECT_FALSE(first == second);

    scored.disconnect(first);
    scored.disconnect(first);  // twice is harmless
    scored.emit(4);
    EXPECT_EQ(heard, (Heard{"second4"}));
    EXPECT_EQ(scored.size(), 1u);
}

TEST_F(SignalTest, HandlerMayDestroyTheObjectThatOwnsTheSignal) {
    eng::SceneObject* popup = e.createObject("Popup");
    Emitter* emitter = popup->add<Emitter>();
    emitter->closed.connect([&] {
        heard.push_back("closing");
        // Destroys the emitter and its signal while emit is still running, so emit must not touch
        // the signal's members afterwards. The emitter pointer is dangling from here on.
        e.destroyNow(popup);
    });
    emitter->closed.emit();
    EXPECT_EQ(heard, (Heard{"closing"}));
    EXPECT_EQ(e.activeScene().roots().size(), 0u);
}

} // namespace
