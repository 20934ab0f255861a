/*
 * Checks how an engine gets, swaps and loses its HTTP transport. The transport sits in the
 * engine's services, and stepping the engine pumps it; the tests observe that pump through when,
 * or whether, a FakeHttp completes its requests.
 */
#include "CallLog.h"

#include "engine/CurlHttpClient.h"
#include "engine/FakeHttp.h"
#include "engine/Http.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

class HttpInstallTest : public ::testing::Test {
protected:
    eng::Engine engine{test::headless()};
};

// Looking in the services creates nothing, while eng::http does, so the null check has to come
// first.
TEST_F(HttpInstallTest, FirstUseInstallsTheRealClientOnce) {
    EXPECT_EQ(engine.services().get<eng::HttpTransport>(), nullptr);
    eng::HttpTransport& first = eng::http(engine);
    EXPECT_NE(dynamic_cast<eng::CurlHttpClient*>(&first), nullptr);
    EXPECT_EQ(&eng::http(engine), &first);
    EXPECT_EQ(engine.services().get<eng::HttpTransport>(), &first);
}

TEST_F(HttpInstallTest, ReinstallPumpsOnlyTheNewTransportOncePerFrame) {
    auto old = std::make_shared<eng::FakeHttp>();
    auto fresh = std::make_shared<eng::FakeHttp>();
    old->reply("GET", "http://api.test/a", 200, "old");
    // The latency of 2 exposes a duplicate pump: two pumps in one step would already deliver this
    // reply in the first step.
    fresh->reply("GET", "http://api.test/a", 200, "fresh", 2);
    eng::installHttp(engine, old);
    eng::installHttp(engine, old);
    eng::installHttp(engine, fresh);
    EXPECT_EQ(&eng::http(engine), fresh.get());

    std::optional<eng::HttpResult> oldResult, freshResult;
    old->send({.url = "http://api.test/a"}, [&](const eng::HttpResult& r) { oldResult = r; });
    fresh->send({.url = "http://api.test/a"}, [&](const eng::HttpResult& r) { freshResult = r; });
    engine.step();
    EXPECT_FALSE(freshResult) << "pumped twice in one frame";
    engine.step(5);
    EXPECT_EQ(freshResult->body, "fresh");
    EXPECT_FALSE(oldResult) << "a replaced transport is no longer pumped";
}

TEST_F(HttpInstallTest, UninstallingLeavesNoPumpBehind) {
    auto fake = std::make_shared<eng::FakeHttp>();
    eng::installHttp(engine, fake);
    eng::installHttp(engine, nullptr);
    EXPECT_EQ(engine.services().get<eng::HttpTransport>(), nullptr);
    // Sent directly to the fake, which the engine no longer knows. One pump would complete it, so
    // a count still at 1 shows none ran.
    fake->send({.url = "http://api.test/a"});
    engine.step(3);
    EXPECT_EQ(fake->pending(), 1u);

    // Also when the transport leaves the services behind the installer's back.
    eng::installHttp(engine, std::make_shared<eng::FakeHttp>());
    // Bypasses installHttp, so the following steps must cope with a transport that has vanished.
    engine.services().remove<eng::HttpTransport>();
    engine.step(3);
}

} // namespace
