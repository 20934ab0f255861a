/*
 * Checks how the services settings are read from JSON text or from a content folder, and what is
 * logged on the way. Most tests start from one complete object, break a single key, and compare
 * the resulting field with the captured log. A value that cannot be used leaves its field empty,
 * which is how a service counts as off; the stage instead falls back to LIVE. Bad input still
 * yields a config object, so callers learn of problems through empty fields and log lines. Tests
 * with broken input also search the log for the secret values.
 */
#include "support/TempFolder.h"

#include "engine/Content.h"
#include "engine/Engine.h"
#include "platform/ServicesConfig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::ServicesConfig;

// These three values are looked for in the log, so they must not occur in any ordinary message or
// key name.
const char* const kSecretKey = "K3yK3yK3yK3y";
const char* const kSecretCredential = "QX";
const char* const kSecretSecret = "s3cr3ts3cr3ts3cr3ts3cr3ts3cr3tAB";

// Each call builds a new object, so a test can erase or replace keys without affecting another. It
// holds every key the reader knows, which lets the first test demand an empty log. The short
// values differ from each other, so two swapped fields would be noticed.
eng::Json fullConfig() {
    return {{"applicationId", "com.tapline.game"},
            {"bannerUnitId", "b"},
            {"interstitialUnitId", "i"},
            {"rewardedUnitId", "r"},
            {"rewardedInterstitialUnitId", "ri"},
            {"secondaryAdsGameId", "g"},
            {"remoteConfigEnvironmentId", "env"},
            {"backendApiKey", kSecretKey},
            {"backendCredential", kSecretCredential},
            {"backendCredentialSecret", kSecretSecret},
            {"backendDomain", "backend.example"},
            {"backendStage", "PREVIEW"},
            {"staticFileServerUrl", "https://files.example"},
            {"storeDetailsUrl", "https://store.example/details?id="},
            {"connectivityCheckUrl", "https://ping.example"}};
}

void expectNoSecretIn(const eng::LogCapture& log) {
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.text.find(kSecretKey), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(kSecretSecret), std::string::npos) << line.text;
        // The credential is only two characters long, so it is searched for with an opening quote
        // in front; the bare pair could turn up inside other text.
        EXPECT_EQ(line.text.find(std::string("\"") + kSecretCredential), std::string::npos) << line.text;
    }
}

TEST(ServicesConfig, AFullConfigSetsEveryService) {
    eng::LogCapture log;
    const auto c = ServicesConfig::fromText(eng::compactText(fullConfig()));
    EXPECT_EQ(c.applicationId, "com.tapline.game");
    EXPECT_EQ(c.bannerUnitId, "b");
    EXPECT_EQ(c.interstitialUnitId, "i");
    EXPECT_EQ(c.rewardedUnitId, "r");
    EXPECT_EQ(c.rewardedInterstitialUnitId, "ri");
    EXPECT_EQ(c.secondaryAdsGameId, "g");
    EXPECT_EQ(c.remoteConfigEnvironmentId, "env");
    EXPECT_EQ(c.backendApiKey, kSecretKey);
    EXPECT_EQ(c.backendCredential, kSecretCredential);
    EXPECT_EQ(c.backendCredentialSecret, kSecretSecret);
    EXPECT_EQ(c.backendDomain, "backend.example");
    EXPECT_EQ(c.backendStage, "PREVIEW");
    EXPECT_TRUE(c.backendEnabled());
    EXPECT_EQ(c.staticFileServerUrl, "https://files.example");
    EXPECT_EQ(c.storeDetailsUrl, "https://store.example/details?id=");
    EXPECT_EQ(c.connectivityCheckUrl, "https://ping.example");
    // With all keys present and valid, not even an informational line may be logged.
    EXPECT_TRUE(log.lines().empty());
}

TEST(ServicesConfig, AMissingEmptyOrNonTextKeyTurnsItsServiceOffByName) {
    struct Case {
        const char* key;
        eng::Json value;  // null: the key is left out
        // A pointer to member lets each row name the field its key fills; it is read below as
        // config.*c.field.
        std::string ServicesConfig::*field;
        const char* logged;
    };
    // The expected texts are parts of a log line, so a row spells out only what it is about. A
    // wrong type gets its own message: 42 and even an empty array are "not text", while "" counts
    // as missing or empty.
    const std::vector<Case> cases = {
        {"bannerUnitId", nullptr, &ServicesConfig::bannerUnitId,
         "Services config: bannerUnitId is missing or empty; turned off: the banner ad"},
        {"interstitialUnitId", "", &ServicesConfig::interstitialUnitId, "interstitialUnitId is missing or empty"},
        {"secondaryAdsGameId", 42, &ServicesConfig::secondaryAdsGameId, "secondaryAdsGameId is not text"},
        {"remoteConfigEnvironmentId", nullptr, &ServicesConfig::remoteConfigEnvironmentId,
         "remoteConfigEnvironmentId is missing or empty; turned off: remote configuration"},
        {"backendCredentialSecret", "", &ServicesConfig::backendCredentialSecret,
         "backendCredentialSecret is missing or empty; turned off: the backend"},
        {"backendApiKey", eng::Json::array(), &ServicesConfig::backendApiKey, "backendApiKey is not text"},
        {"staticFileServerUrl", nullptr, &ServicesConfig::staticFileServerUrl, "turned off: the static file server"},
        {"connectivityCheckUrl", "", &ServicesConfig::connectivityCheckUrl, "turned off: the connectivity check"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        eng::Json json = fullConfig();
        if (c.value.is_null())
            json.erase(c.key);
        else
            json[c.key] = c.value;
        // Created anew for each case, so a message from an earlier row cannot satisfy this one.
        eng::LogCapture log;
        const auto config = ServicesConfig::fromText(eng::compactText(json));
        EXPECT_EQ(config.*c.field, "");
        EXPECT_TRUE(log.contains(c.logged));
        // The other secrets are still in the input here, so a warning about one key must not print
        // its neighbours.
        expectNoSecretIn(log);
    }
}

// Removes one value at a time while the other three stay set, so a check that skipped any of them
// would fail. The stage is not among the four because it has a default.
TEST(ServicesConfig, TheBackendNeedsAllFourOfItsValues) {
    for (const char* key : {"backendApiKey", "backendCredential", "backendCredentialSecret", "backendDomain"}) {
        eng::Json json = fullConfig();
        json.erase(key);
        EXPECT_FALSE(ServicesConfig::fromText(eng::compactText(json)).backendEnabled()) << key;
    }
}

// A missing stage gives LIVE silently, while an unknown one gives LIVE with a warning. The match
// is case-sensitive: "preview" is not taken as PREVIEW and ends up as LIVE.
TEST(ServicesConfig, TheStageDefaultsToLive) {
    struct Case {
        eng::Json stage;
        const char* expected;
        bool warned;
    };
    const std::vector<Case> cases = {{nullptr, "LIVE", false},
                                     {"PREVIEW", "PREVIEW", false},
                                     {"LIVE", "LIVE", false},
                                     {"preview", "LIVE", true},
                                     {"STAGING", "LIVE", true}};
    for (const Case& c : cases) {
        eng::Json json = fullConfig();
        if (c.stage.is_null())
            json.erase("backendStage");
        else
            json["backendStage"] = c.stage;
        eng::LogCapture log;
        EXPECT_EQ(ServicesConfig::fromText(eng::compactText(json)).backendStage, c.expected);
        // Compares both ways, so a warning for a missing or valid stage fails as well.
        EXPECT_EQ(log.contains("backendStage must be LIVE or PREVIEW"), c.warned);
    }
}

TEST(ServicesConfig, BadFilesTurnEverythingOffWithoutLeakingSecrets) {
    // The inside of an object without its braces, so each case can wrap it in a different kind of
    // damage.
    const std::string secrets = std::string(R"("backendApiKey":")") + kSecretKey + R"(","backendCredentialSecret":")" +
                                kSecretSecret + R"(","backendCredential":")" + kSecretCredential + "\"";
    struct Case {
        const char* name;
        std::string text;
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"truncated", "{" + secrets + ",\"bannerUnitId\":", "Services config is not valid JSON at line 1"},
        {"garbage inside", "{" + secrets + ", " + kSecretSecret + "}", "is not valid JSON"},
        {"bare secret", kSecretSecret, "is not valid JSON"},
        {"not an object", std::string("[\"") + kSecretSecret + "\"]", "is not a JSON object"},
        {"secret under an unknown key", std::string(R"({"backendSecret":")") + kSecretSecret + "\"}",
         "unknown key backendSecret ignored"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::LogCapture log;
        const auto config = ServicesConfig::fromText(c.text);
        EXPECT_TRUE(log.contains(c.logged));
        // No case gives bannerUnitId a usable value, so this shows that the report for single keys
        // still runs after the text as a whole was rejected.
        EXPECT_TRUE(log.contains("bannerUnitId is missing or empty"));
        EXPECT_FALSE(config.backendEnabled());
        expectNoSecretIn(log);
    }
}

// The folder is new and empty, so config/services.json does not exist below it. The failed read is
// logged first as a whole and the keys are then reported as missing, as with an empty object.
TEST(ServicesConfig, AMissingFileTurnsEverythingOff) {
    test::TempFolder content;
    eng::LogCapture log;
    const auto config = ServicesConfig::read(content.path());
    EXPECT_TRUE(log.contains("Services config config/services.json cannot be read"));
    EXPECT_TRUE(log.contains("applicationId is missing or empty"));
    EXPECT_EQ(config.interstitialUnitId, "");
}

TEST(ServicesConfig, TheShippedFileFillsTheAdsAndLeavesTheBackendOff) {
    eng::Engine engine;  // its content folder is the shipped one
    eng::LogCapture log;
    const auto config = ServicesConfig::read(engine.content().baseRoot());
    // Goes through pointers to the fields, so one expectation covers all the values the shipped
    // file must fill.
    for (const std::string* id :
         {&config.applicationId, &config.bannerUnitId, &config.interstitialUnitId, &config.rewardedUnitId,
          &config.rewardedInterstitialUnitId, &config.secondaryAdsGameId, &config.remoteConfigEnvironmentId,
          &config.storeDetailsUrl})
        EXPECT_FALSE(id->empty());
    // These values must stay empty in the shipped file; filling one in makes this test fail.
    EXPECT_EQ(config.backendApiKey, "");
    EXPECT_EQ(config.backendCredential, "");
    EXPECT_EQ(config.backendCredentialSecret, "");
    EXPECT_FALSE(config.backendEnabled());
    // Guards the shipped file against misspelt keys and values of the wrong type. Messages about
    // missing or empty keys are allowed, since the backend values are left empty.
    EXPECT_FALSE(log.contains("unknown key"));
    EXPECT_FALSE(log.contains("not text"));
}

} // namespace
