/*
 * Drives the desktop remote configuration service and its fake through fetches and checks where
 * each answer came from and which settings it left readable. A desktop fetch takes the settings of
 * one environment from a local file or a URL, then falls back to the answer kept by an earlier
 * run, and last to no settings. The fixture imitates separate runs by creating several services
 * over one temporary folder, which holds both the source file and the kept answer. Answers arrive
 * through onFetched in a later frame, so each test steps the engine before it reads them.
 */
#include "support/TempFolder.h"

#include "engine/Engine.h"
#include "engine/FakeHttp.h"
#include "engine/Http.h"
#include "platform/DesktopRemoteConfigService.h"
#include "platform/FakeRemoteConfigService.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using platform::ConfigOrigin;
using platform::DesktopRemoteConfigService;
using platform::JsonSource;
using Origins = std::vector<ConfigOrigin>;

// The same attributes go with each fetch. Only the fake's record is compared with them; the
// desktop expectations do not depend on their content.
const eng::Json kUser = {{"isPremium", false}};
const eng::Json kApp = {{"gameId", "com.tapline.test.Android"}};

class DesktopRemoteConfigTest : public ::testing::Test {
protected:
    // A service as a new run of the game makes it, listening for answers.
    std::unique_ptr<DesktopRemoteConfigService> service(std::string url = {}) {
        // With an empty url the settings come from the file in the data folder. The folder is
        // passed a second time to the service itself, which keeps its answer there.
        auto s = std::make_unique<DesktopRemoteConfigService>(
            engine, JsonSource("Remote configuration", data.path(), DesktopRemoteConfigService::kFileName, url, http),
            data.path());
        // The listener captures the fixture, so all services of a test report into the same
        // origins list.
        s->onFetched.connect([this](ConfigOrigin o) { origins.push_back(o); });
        return s;
    }
    // Fetches the environment and runs frames until the answer.
    void fetch(DesktopRemoteConfigService& s, const std::string& environmentId) {
        // Cleared so that origins[0] is the answer to this fetch, also when a service fetches
        // twice. The environment id is set first, because the fetch picks its settings by it.
        origins.clear();
        s.setEnvironmentId(environmentId);
        s.fetch(kUser, kApp);
        EXPECT_TRUE(origins.empty()) << "never inside the call";
        engine.step(3);
        ASSERT_EQ(origins.size(), 1u);
    }

    test::TempFolder data;
    eng::Engine engine;
    std::shared_ptr<eng::FakeHttp> http = std::make_shared<eng::FakeHttp>();
    Origins origins;
};

TEST_F(DesktopRemoteConfigTest, AFetchedAnswerIsKeptForLaterRuns) {
    // The banner of "development" is JSON wrapped in a string, while that of "production" is a
    // plain object. The two differ, so a mix-up of environments would show in the result.
    data.write(DesktopRemoteConfigService::kFileName,
               R"({"production":{"banner":{"list":[]}},"development":{"banner":"{\"list\":[1]}","n":3}})");
    {
        auto s = service();
        EXPECT_EQ(s->getJson("banner", "{}"), "{}") << "no settings before a fetch";
        fetch(*s, "development");
        EXPECT_EQ(origins[0], ConfigOrigin::Remote);
        EXPECT_EQ(s->getJson("banner", "{}"), R"({"list":[1]})") << "a string value gives its contents";
        EXPECT_EQ(s->getJson("n", "0"), "3");
        EXPECT_EQ(s->getJson("missing", "{}"), "{}");
    }
    // The next run finds no source: the kept answer of the same environment serves.
    std::filesystem::remove(data / DesktopRemoteConfigService::kFileName);
    // A new object has nothing in memory, so the values it returns must come from the folder.
    auto next = service();
    fetch(*next, "development");
    EXPECT_EQ(origins[0], ConfigOrigin::Cached);
    EXPECT_EQ(next->getJson("banner", "{}"), R"({"list":[1]})");

    // Another environment never gets it.
    fetch(*next, "production");
    EXPECT_EQ(origins[0], ConfigOrigin::Default);
    // The development values loaded a moment ago must be gone as well: a Default answer clears the
    // settings instead of leaving the previous ones.
    EXPECT_EQ(next->getJson("banner", "{}"), "{}");
}

// Each case breaks the source, the kept answer or the environment id in one way. All must end in
// an ordinary Default answer, so the game gets its event even when nothing can be read.
TEST_F(DesktopRemoteConfigTest, WithoutUsableSettingsTheAnswerIsDefault) {
    struct Case {
        const char* name;
        std::string environmentId;
        // No value means that the file is not written at all, which differs from a file with bad
        // contents.
        std::optional<std::string> file;
        std::optional<std::string> cache;
    };
    const std::vector<Case> cases = {
        {"no environment id", "", R"({"":{"banner":{}}})", std::nullopt},
        {"no file", "development", std::nullopt, std::nullopt},
        {"HTML instead of JSON", "development", "<html></html>", std::nullopt},
        {"environment missing", "development", R"({"production":{"banner":{}}})", std::nullopt},
        {"environment not an object", "development", R"({"development":[1]})", std::nullopt},
        {"unreadable cache", "development", std::nullopt, "{garbage"},
        {"cache of another environment", "development", std::nullopt,
         R"({"environmentId":"production","values":{"banner":1}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one folder, so leftovers of the previous case would answer for this one.
        // Removing a file that does not exist is not an error.
        std::filesystem::remove(data / DesktopRemoteConfigService::kFileName);
        std::filesystem::remove(data / DesktopRemoteConfigService::kCacheFileName);
        if (c.file) data.write(DesktopRemoteConfigService::kFileName, *c.file);
        if (c.cache) data.write(DesktopRemoteConfigService::kCacheFileName, *c.cache);
        auto s = service();
        fetch(*s, c.environmentId);
        EXPECT_EQ(origins[0], ConfigOrigin::Default);
        EXPECT_EQ(s->getJson("banner", "{}"), "{}");
    }
}

TEST_F(DesktopRemoteConfigTest, AConfiguredUrlIsFetchedAndItsAnswerKept) {
    eng::installHttp(engine, http);
    http->reply("GET", "http://config.test/settings", 200, R"({"development":{"banner":{"list":[]}}})");
    {
        auto s = service("http://config.test/settings");
        fetch(*s, "development");
        EXPECT_EQ(origins[0], ConfigOrigin::Remote);
        EXPECT_EQ(s->getJson("banner", "{}"), R"({"list":[]})");
    }
    // Takes the place of the reply set above for the same URL, so the second service can succeed
    // only through the kept answer.
    http->failConnection("GET", "http://config.test/settings");
    auto offline = service("http://config.test/settings");
    fetch(*offline, "development");
    EXPECT_EQ(origins[0], ConfigOrigin::Cached);
    EXPECT_EQ(offline->getJson("banner", "{}"), R"({"list":[]})");
}

TEST(FakeRemoteConfigService, AnswersAsScriptedAndKeepsTheFetches) {
    eng::Engine engine;
    platform::FakeRemoteConfigService config(engine);
    Origins origins;
    config.onFetched.connect([&](ConfigOrigin o) { origins.push_back(o); });

    // Nothing is scripted yet: the fake answers Default in the next frame.
    config.fetch(kUser, kApp);
    engine.step();
    EXPECT_EQ(origins, Origins{ConfigOrigin::Default});

    config.answer(ConfigOrigin::Remote, {{"banner", {{"list", eng::Json::array()}}}}, 3);
    config.setEnvironmentId("env-1");
    config.fetch(kUser, kApp);
    // The answer is set to take 3 frames. After two, the list still holds only the first origin
    // and the new settings are not readable; the third step delivers both.
    engine.step(2);
    EXPECT_EQ(origins.size(), 1u);
    EXPECT_EQ(config.getJson("banner", "{}"), "{}");
    engine.step();
    EXPECT_EQ(origins, (Origins{ConfigOrigin::Default, ConfigOrigin::Remote}));
    EXPECT_EQ(config.getJson("banner", "{}"), R"({"list":[]})");

    ASSERT_EQ(config.fetches().size(), 2u);
    // Index 1 is the second fetch. Each record keeps the environment id in force when its fetch
    // was made.
    EXPECT_EQ(config.fetches()[1].environmentId, "env-1");
    EXPECT_EQ(config.fetches()[1].appAttributes, kApp);
    EXPECT_EQ(config.fetches()[1].userAttributes, kUser);
}

} // namespace
