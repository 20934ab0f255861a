/*
 * Drives NetworkConnectionStatus inside a headless engine whose HTTP client is a scripted fake.
 * Each fixture test sets the reply for a URL, steps the engine so that requests and replies move,
 * then reads the component's public fields, the log or the recorded requests. Two paths are
 * covered: periodic pings, which run after SetActive(true) and update isConnected and numberError,
 * and one-shot checkNetwork calls, which report through their callback. The final test repeats the
 * one-shot path over real loopback sockets.
 */
#include "NetTimeoutTransport.h"

#include "core/CoreComponents.h"
#include "core/NetworkConnectionStatus.h"
#include "engine/CallLog.h"
#include "engine/FakeHttp.h"
#include "engine/Http.h"
#include "engine/HttpLoopbackServer.h"
#include "engine/Template.h"
#include "platform/FakeServices.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using tap::NetworkConnectionStatus;

constexpr const char* kPing = "http://ping.test/generate_204";
const std::string kDownLine = std::string("CHECKED NETWORK ERROR :: PING URL ") + kPing;

class NetConnectionStatusTest : public ::testing::Test {
protected:
    // Nothing is stepped here, so the component has been added but has not started when a test
    // body begins; the test of ins depends on that.
    void SetUp() override {
        eng::installHttp(engine, fake);
        status = engine.createObject("Network")->add<NetworkConnectionStatus>();
        status->checkNetworkURL = kPing;
        status->checkNetworkTime = 1;
    }

    // Lets the next periodic ping go out with the network up or down, and its reply arrive.
    void ping(bool reachable) {
        if (reachable)
            fake->reply("GET", kPing, 204, "");
        else
            fake->failConnection("GET", kPing);
        // Counted before stepping because the fake keeps requests from earlier pings; only a
        // larger count means that a new one went out.
        const std::size_t sent = fake->requests().size();
        // A fatal assertion in a helper returns from the helper alone, so the calling test carries
        // on with its own checks.
        ASSERT_TRUE(engine.stepUntil([&] { return fake->requests().size() > sent; }, 600));
        // The request has only just been sent at this point; one more step brings its reply, so
        // callers can read the fields at once.
        engine.step();
    }

    // Runs checkNetwork to its answer.
    std::optional<bool> check() {
        // Being optional, it keeps "no answer yet" apart from an answer of false. The expectation
        // below tests whether a value is present, not what it is.
        std::optional<bool> answer;
        status->checkNetwork([&](bool up) { answer = up; });
        EXPECT_FALSE(answer) << "answered inside the call";
        engine.step(2);
        return answer;
    }

    // Declared before the services because their initializer takes the engine, and members are
    // built in order of declaration.
    eng::Engine engine{test::headless()};
    platform::FakeServices services = platform::installFakeServices(engine);
    std::shared_ptr<eng::FakeHttp> fake = std::make_shared<eng::FakeHttp>();
    NetworkConnectionStatus* status = nullptr;
};

TEST_F(NetConnectionStatusTest, PeriodicPingFollowsTheFailureCount) {
    struct Case {
        const char* what;
        int count;
        std::vector<bool> reachable;
        std::vector<bool> connected;  // after each ping
        std::vector<int> errors;      // after each ping
    };
    // With a limit of 3, the success after two failures puts numberError back to 0, so the two
    // failures that follow only reach 2 and the connection stays up. With a limit of 0 even a
    // successful ping marks the network down, while numberError is 0.
    const std::vector<Case> cases = {
        {"three failures in a row", 3, {false, false, false}, {true, true, false}, {1, 2, 3}},
        {"a success in between resets", 3, {false, false, true, false, false}, {true, true, true, true, true},
         {1, 2, 0, 1, 2}},
        {"count 0, success", 0, {true}, {false}, {0}},
        {"count 0, failure", 0, {false}, {false}, {1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one component, so the limit, the failure count and the connected flag
        // are set afresh before pinging starts.
        status->checkNetworkCount = c.count;
        status->numberError = 0;
        status->isConnected = true;
        // The log also holds the lines of earlier cases, so the down line is checked as a
        // difference: one more if this case ends down, none otherwise.
        const int downLines = engine.log().count(kDownLine);
        status->SetActive(true);
        for (std::size_t i = 0; i < c.reachable.size(); ++i) {
            ping(c.reachable[i]);
            EXPECT_EQ(status->isConnected, c.connected[i]) << "after ping " << i + 1;
            EXPECT_EQ(status->numberError, c.errors[i]) << "after ping " << i + 1;
        }
        const bool down = !c.connected.back();
        EXPECT_EQ(status->isChecking, !down);
        EXPECT_EQ(engine.log().count(kDownLine), downLines + (down ? 1 : 0));
        const std::size_t sent = fake->requests().size();
        // At one ping a second, three seconds leave room for more pings if checking still runs.
        // This comes after the field and log checks because further failures could move the
        // counter on: the second case stands at 2 with a limit of 3.
        engine.stepFor(3);
        EXPECT_EQ(fake->requests().size() > sent, !down) << "pings after the network was marked down";
        status->SetActive(false);
        // Gives a reply still on its way time to arrive before the next case resets the counters.
        engine.step(2);
    }
}

TEST_F(NetConnectionStatusTest, DownLineIsAnInfoLine) {
    status->checkNetworkCount = 1;
    status->SetActive(true);
    ping(false);
    bool found = false;
    for (const auto& line : engine.log().lines())
        found |= line.text == kDownLine && line.level == eng::LogLevel::Info;
    EXPECT_TRUE(found);
}

TEST_F(NetConnectionStatusTest, PingsGoOutOnceTheIntervalHasPassed) {
    fake->reply("GET", kPing, 204, "");
    status->checkNetworkTime = 0.5f;
    status->SetActive(true);
    // With an interval of 0.5, nothing is sent by 0.45 and the first ping is out by 0.55. The
    // timer then starts again, so 0.4 more is too short for a second ping and another 0.2 is
    // enough.
    engine.stepFor(0.45);
    EXPECT_TRUE(fake->requests().empty());
    engine.stepFor(0.1);
    ASSERT_EQ(fake->requests().size(), 1u);
    EXPECT_LT(status->currentTime, 0.1f);
    engine.stepFor(0.4);
    EXPECT_EQ(fake->requests().size(), 1u);
    engine.stepFor(0.2);
    EXPECT_EQ(fake->requests().size(), 2u);
}

TEST_F(NetConnectionStatusTest, CheckNetworkAnswersWithoutTouchingTheFields) {
    struct Case {
        const char* what;
        int status;  // 0: no connection
        bool up;
    };
    // The 503 case shows that getting a reply is not enough; an error status also counts as down.
    const std::vector<Case> cases = {{"reachable", 204, true}, {"unreachable", 0, false}, {"error status", 503, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.status)
            fake->reply("GET", kPing, c.status, "");
        else
            fake->failConnection("GET", kPing);
        // Both starting values are tried because a check that wrongly stored its answer would go
        // unnoticed whenever the field already held that value.
        for (bool connected : {true, false}) {
            status->isConnected = connected;
            EXPECT_EQ(check(), c.up);
            EXPECT_EQ(status->isConnected, connected);
            EXPECT_EQ(status->numberError, 0);
            EXPECT_FALSE(status->isChecking);
        }
    }
}

TEST_F(NetConnectionStatusTest, EveryCheckHasAFiveSecondTimeout) {
    fake->reply("GET", kPing, 204, "");
    // An empty callback is accepted. This one-shot request and the periodic one sent within 1.1
    // seconds make the two expected below, so both paths have their timeouts checked.
    status->checkNetwork({});
    status->SetActive(true);
    engine.stepFor(1.1);
    ASSERT_EQ(fake->requests().size(), 2u);
    for (const auto& request : fake->requests()) {
        EXPECT_EQ(request.connectTimeoutSeconds, 5);
        EXPECT_EQ(request.totalTimeoutSeconds, 5);
    }
}

TEST_F(NetConnectionStatusTest, EmptyFieldPingsTheServicesAddress) {
    status->checkNetworkURL = "";
    fake->reply("GET", services.config->connectivityCheckUrl, 204, "");
    EXPECT_EQ(check(), true);
    ASSERT_EQ(fake->requests().size(), 1u);
    EXPECT_EQ(fake->requests()[0].url, "https://connectivity.test/ping");
}

TEST_F(NetConnectionStatusTest, NoAddressAtAllSucceedsWithoutARequest) {
    // With the field and the configured address both empty there is nothing to ping, and the check
    // answers true on the next step.
    status->checkNetworkURL = "";
    services.config->connectivityCheckUrl = "";
    std::optional<bool> answer;
    status->checkNetwork([&](bool up) { answer = up; });
    EXPECT_FALSE(answer);
    engine.step();
    EXPECT_EQ(answer, true);

    // Starting from 2 shows that a periodic check without an address counts as a success and
    // clears earlier failures.
    status->numberError = 2;
    status->SetActive(true);
    engine.stepFor(3.5);
    EXPECT_TRUE(status->isConnected);
    EXPECT_EQ(status->numberError, 0);
    EXPECT_TRUE(status->isChecking);
    EXPECT_TRUE(fake->requests().empty());
}

TEST_F(NetConnectionStatusTest, ReplyAfterTheComponentIsGoneIsDropped) {
    // The delayed reply keeps both requests, the periodic one and the one-shot, unanswered until
    // after the object is destroyed.
    fake->reply("GET", kPing, 204, "", 5);
    status->SetActive(true);
    engine.stepFor(1.05);
    std::optional<bool> answer;
    status->checkNetwork([&](bool up) { answer = up; });
    ASSERT_EQ(fake->requests().size(), 2u);
    engine.destroy(&status->object());
    engine.step(10);
    EXPECT_EQ(fake->pending(), 0u);
    EXPECT_EQ(answer, true) << "a one-shot check still answers its caller";
}

TEST_F(NetConnectionStatusTest, LatestStartedInstanceIsIns) {
    EXPECT_NE(NetworkConnectionStatus::ins.get(), status) << "not before it starts";
    engine.step();
    EXPECT_EQ(NetworkConnectionStatus::ins.get(), status);
    auto* second = engine.createObject("Network 2")->add<NetworkConnectionStatus>();
    engine.step();
    EXPECT_EQ(NetworkConnectionStatus::ins.get(), second);
    // Destroying the latest instance leaves ins empty; it does not go back to the first one, which
    // still exists.
    engine.destroy(&second->object());
    engine.step();
    EXPECT_FALSE(NetworkConnectionStatus::ins);
}

TEST_F(NetConnectionStatusTest, TemplateFieldsAndPingWhenEnabled) {
    // Registration has to come first so that the template can find the component by its type name.
    tap::registerCoreComponents();
    const eng::Template holder("test/network", eng::Json::parse(R"({"components":[{
        "type":"NetworkConnectionStatus","checkNetworkURL":"http://ping.test/a",
        "checkNetworkTime":2.5,"checkNetworkCount":4,"pingWhenEnabled":true}]})"));
    eng::SceneObject* object = holder.instantiate(engine);
    ASSERT_TRUE(object);
    auto* fromTemplate = object->get<NetworkConnectionStatus>();
    ASSERT_TRUE(fromTemplate);
    EXPECT_EQ(fromTemplate->checkNetworkURL, "http://ping.test/a");
    EXPECT_FLOAT_EQ(fromTemplate->checkNetworkTime, 2.5f);
    EXPECT_EQ(fromTemplate->checkNetworkCount, 4);
    EXPECT_TRUE(fromTemplate->isChecking);

    // Checking is switched off by hand first, so that finding it on again proves that enabling the
    // object restarts it.
    fromTemplate->SetActive(false);
    object->setActive(false);
    object->setActive(true);
    EXPECT_TRUE(fromTemplate->isChecking) << "enabled again";
    EXPECT_FALSE(status->isChecking) << "pingWhenEnabled is off by default";
}

// The real client over loopback: reachable, nothing listening, and a reply slower than the timeout.
TEST(NetConnectionStatusLoopbackTest, ChecksARealAddress) {
    // Declared before the engine, so it is destroyed after it and outlasts the client's
    // connections.
    test::LoopbackServer server;
    ASSERT_TRUE(server.running());
    eng::Engine engine{test::headless()};
    auto transport = std::make_shared<test::TimeoutTransport>();
    eng::installHttp(engine, transport);
    auto* status = engine.createObject("Network")->add<NetworkConnectionStatus>();

    struct Case {
        std::string url;
        bool up;
        bool shortTimeout;
    };
    const std::vector<Case> cases = {
        {server.url("/json"), true, false}, {test::closedPortUrl(), false, false}, {server.url("/slow"), false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // Only the slow address gets the 0.2 second limit; the other cases run without an
        // override.
        transport->totalTimeoutSeconds = c.shortTimeout ? std::optional(0.2) : std::nullopt;
        status->checkNetworkURL = c.url;
        std::optional<bool> answer;
        status->checkNetwork([&](bool up) { answer = up; });
        ASSERT_TRUE(engine.stepUntil([&] { return answer.has_value(); }, 20000, 20));
        EXPECT_EQ(*answer, c.up);
        // One-shot answers leave the field alone, so it stays true even after the two failing
        // addresses.
        EXPECT_TRUE(status->isConnected);
    }
}

} // namespace
