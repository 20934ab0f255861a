/*
 * Checks the game's global constants: their compiled-in values, the tables that tie remote keys to
 * fields, and the way restoreDefaults puts everything back. The constants are static and shared by
 * the whole test program, so the fixture restores them before and after each test. The remote
 * tables give a key and a pointer to its field, which lets the tests read and overwrite every
 * remotely settable value in a loop. The store address is the one value checked here that depends
 * on the arguments of restoreDefaults.
 */
#include "core/GameConstants.h"
#include "engine/CallLog.h"
#include "platform/FakeServices.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace {

using tap::GameConstants;

class ConstantsTest : public ::testing::Test {
protected:
    // Another test in the same process may have changed the constants, so a test can't count on
    // the defaults without this.
    void SetUp() override { GameConstants::restoreDefaults(nullptr, nullptr); }
    // Runs after a failed assertion too, so changed values don't reach the tests that follow.
    void TearDown() override { GameConstants::restoreDefaults(nullptr, nullptr); }
};

// Pairs a constant's address with its expected value, so that one loop can compare many constants
// of a type and `name` tells which of them failed.
template <class T>
struct Expected {
    const char* name;
    const T* field;
    T value;
};

TEST_F(ConstantsTest, DefaultsAreTheCompiledInValues) {
    const Expected<std::int32_t> ints[] = {
        {"songUnlockSetupVersion", &GameConstants::songUnlockSetupVersion, 16},
        {"adsToUnlockSong", &GameConstants::adsToUnlockSong, 3},
        {"maxRecentUnlocks", &GameConstants::maxRecentUnlocks, 2},
        {"weekOrder", &GameConstants::weekOrder, 123456789},
        {"defaultDifficultyMode", &GameConstants::defaultDifficultyMode, 1},
        {"maxWeeksInGame", &GameConstants::maxWeeksInGame, 100000},
        {"defaultScoreStar3", &GameConstants::defaultScoreStar3, 1000},
        {"maxHealth", &GameConstants::maxHealth, 30},
        {"healthDecreaseStep", &GameConstants::healthDecreaseStep, 2},
        {"maxRevivals", &GameConstants::maxRevivals, 2},
        {"replayDialogType", &GameConstants::replayDialogType, 0},
        {"otherAdInterval", &GameConstants::otherAdInterval, 60},
        {"playsBeforeSceneAd", &GameConstants::playsBeforeSceneAd, 2},
        {"useBackendApi", &GameConstants::useBackendApi, 0},
        {"playsBeforeRate", &GameConstants::playsBeforeRate, 2},
        {"mnbgen", &GameConstants::mnbgen, 16},
    };
    // `field` is read here and not when the table is built, so the comparison uses the constant's
    // value at this moment.
    for (const auto& e : ints) EXPECT_EQ(*e.field, e.value) << e.name;

    // Exact single-precision values, not approximately equal ones.
    const Expected<float> floats[] = {
        {"defaultBoxSpeed", &GameConstants::defaultBoxSpeed, 8.0f},
        {"defaultBoxSize", &GameConstants::defaultBoxSize, 1.6f},
        {"linePositionY", &GameConstants::linePositionY, -2.9f},
        {"maxCameraAspect", &GameConstants::maxCameraAspect, 0.6f},
        {"boostSpeedDownRate", &GameConstants::boostSpeedDownRate, 0.8f},
        {"musicTimeOffset", &GameConstants::musicTimeOffset, 0.05f},
        {"chartTimeOffset", &GameConstants::chartTimeOffset, 0.175f},
        {"touchLineRange", &GameConstants::touchLineRange, 1.5f},
        {"minOpponentNoteGap", &GameConstants::minOpponentNoteGap, 0.5f},
    };
    for (const auto& e : floats) EXPECT_EQ(*e.field, e.value) << e.name;

    EXPECT_FALSE(GameConstants::isTestMode);
    EXPECT_EQ(GameConstants::adsToUnlockTable, (GameConstants::IntGrid3x2{{{1, 1}, {1, 2}, {99999, 3}}}));
    EXPECT_EQ(GameConstants::starsToUnlockTable, (GameConstants::IntGrid2x2{{{1, 1}, {99999, 3}}}));
    EXPECT_EQ(GameConstants::mainColor, (eng::Color{160 / 255.f, 221 / 255.f, 1.f, 1.f}));
    // The colour is computed as 160 / 255, and this pins the single-precision result to a decimal
    // literal, so the check above can't pass merely by repeating the same formula.
    EXPECT_EQ(GameConstants::mainColor.r, 0.627451f);
    EXPECT_EQ(GameConstants::mainColor.g, 0.8666667f);
    EXPECT_EQ(GameConstants::disableColor, (eng::Color{0.41960785f, 0.41960785f, 0.41960785f, 1.f}));
    EXPECT_EQ(GameConstants::buttonColor, eng::Color::black());
}

// Bright and dark are the main colour plus and minus the same offsets, with alpha kept at 1. The
// results are not clamped: bright red is (160 + 140) / 255, about 1.18, and dark red (160 - 140) /
// 255, about 0.08. Code that needs channels within 0 to 1 can't assume that of the bright colour.
TEST_F(ConstantsTest, DerivedColoursComeFromTheDefaultMainColour) {
    const eng::Color main{160 / 255.f, 221 / 255.f, 255 / 255.f, 1.f};
    EXPECT_EQ(GameConstants::brightColor,
              (eng::Color{main.r + 140 / 255.f, main.g + 70 / 255.f, main.b + 110 / 255.f, 1.f}));
    EXPECT_EQ(GameConstants::darkColor,
              (eng::Color{main.r - 140 / 255.f, main.g - 70 / 255.f, main.b - 110 / 255.f, 1.f}));

    // White stands in for a main colour changed at run time. If the derived colours were computed
    // before the main colour is restored, bright red would come out as 1 + 140 / 255, about 1.55,
    // instead of 1.18.
    GameConstants::mainColor = eng::Color::white();
    GameConstants::restoreDefaults(nullptr, nullptr);
    EXPECT_EQ(GameConstants::mainColor, main);
    EXPECT_EQ(GameConstants::brightColor.r, main.r + 140 / 255.f) << "from the default, not the overwritten colour";
}

// Keeps the table's order, so comparing the result with a list checks the order of the keys as
// well as their presence.
template <class T>
std::vector<std::string> keysOf(std::span<const GameConstants::Remote<T>> table) {
    std::vector<std::string> out;
    for (const auto& r : table) out.emplace_back(r.key);
    return out;
}

// Returns an untyped address so that colour, integer and float fields can be compared in the same
// way. An unknown key gives null, which equals no field's address, so a renamed key fails the
// check.
template <class T>
const void* fieldOf(std::span<const GameConstants::Remote<T>> table, std::string_view key) {
    for (const auto& r : table)
        if (r.key == key) return r.field;
    return nullptr;
}

// The expected lists are complete and ordered: a key that is added, dropped or moved in a table
// has to be changed here as well.
TEST_F(ConstantsTest, RemoteTablesListEveryKeyInReadOrder) {
    using G = GameConstants;
    EXPECT_EQ(keysOf(G::remoteColors()),
              (std::vector<std::string>{"maColor", "disColor", "brColor", "buColor", "daColor"}));
    EXPECT_EQ(keysOf(G::remoteInts()),
              (std::vector<std::string>{"NATUSONG",   "NSTUSONG",  "NTPGCSADS",   "TBTAVIDEO",  "TBTAVIDEO2",
                                        "NTPGCSRATE", "MNBGEN",    "TPGSCSA",     "MAXHEL",     "MAXHLNC",
                                        "HINSAM",     "HDCSAM",    "ISOPNINTU",   "ISSHADSPU",  "ISSHOWCHAR",
                                        "ISBINGAME",  "ISUSEBSER", "NUMBCFCHAR",  "MAXWSIGAME", "ISSHCHSELEC",
                                        "ISCLLAPI",   "SDWEEKSRT", "CTSBTCHPL",   "NUMLVSBING", "NUMREVIVAL",
                                        "REPLDLGTYPE", "ISGBANNERFU", "DGDMODE"}));
    EXPECT_EQ(keysOf(G::remoteFloats()),
              (std::vector<std::string>{"DBSPEED", "DBSIZE", "DTPMUSIC", "DTCDEF", "MINTCF", "MINDCF", "OBOXT",
                                        "LINEPOSY", "MINTSOAMN", "MAXMTTAREA"}));

    // Keys whose field is easy to mix up with a neighbour's.
    EXPECT_EQ(fieldOf(G::remoteColors(), "daColor"), &G::darkColor);
    EXPECT_EQ(fieldOf(G::remoteInts(), "TBTAVIDEO2"), &G::otherAdInterval);
    EXPECT_EQ(fieldOf(G::remoteInts(), "HINSAM"), &G::healthIncreaseStep);
    EXPECT_EQ(fieldOf(G::remoteInts(), "HDCSAM"), &G::healthDecreaseStep);
    EXPECT_EQ(fieldOf(G::remoteInts(), "NUMLVSBING"), &G::levelsBeforeGameBanner);
    EXPECT_EQ(fieldOf(G::remoteFloats(), "DTPMUSIC"), &G::musicTimeOffset);
    EXPECT_EQ(fieldOf(G::remoteFloats(), "DTCDEF"), &G::chartTimeOffset);
    EXPECT_EQ(fieldOf(G::remoteFloats(), "OBOXT"), &G::touchLineRange);
    EXPECT_EQ(fieldOf(G::remoteFloats(), "MAXMTTAREA"), &G::maxJudgeRange);

    // Each field written by one key only.
    std::multiset<const void*> fields;
    // The multiset keeps repeated addresses and the set built from it drops them, so the sizes
    // differ as soon as two keys share a field. With 5 colours, 28 integers and 10 floats both
    // must hold 43 addresses.
    for (const auto& r : G::remoteColors()) fields.insert(r.field);
    for (const auto& r : G::remoteInts()) fields.insert(r.field);
    for (const auto& r : G::remoteFloats()) fields.insert(r.field);
    EXPECT_EQ(std::set<const void*>(fields.begin(), fields.end()).size(), fields.size());
}

// Takes a copy of the remotely settable values, overwrites them along with some that have no
// remote key, and expects one call to bring them back. A new constant that restoreDefaults misses
// is caught here if it is in a remote table; others have to be added by hand.
TEST_F(ConstantsTest, RestoreDefaultsUndoesEveryChange) {
    std::vector<eng::Color> colors;
    std::vector<std::int32_t> ints;
    std::vector<float> floats;
    // SetUp has just restored the defaults, so these copies hold default values. They are stored
    // in table order, which the comparison below relies on.
    for (const auto& r : GameConstants::remoteColors()) colors.push_back(*r.field);
    for (const auto& r : GameConstants::remoteInts()) ints.push_back(*r.field);
    for (const auto& r : GameConstants::remoteFloats()) floats.push_back(*r.field);

    // What the remote reader and the tutorial could write, and the values without a remote key.
    for (const auto& r : GameConstants::remoteColors()) *r.field = eng::Color::clear();
    for (const auto& r : GameConstants::remoteInts()) *r.field = -7;
    for (const auto& r : GameConstants::remoteFloats()) *r.field = -7.5f;
    GameConstants::isTestMode = true;
    GameConstants::adsToUnlockTable[2][0] = 5;
    GameConstants::starsToUnlockTable[0][1] = 9;
    GameConstants::boostHealthRate = 9.f;
    GameConstants::songUnlockSetupVersion = 99;
    GameConstants::defaultScoreStar1 = 0;
    GameConstants::storeUrl = "left over";

    GameConstants::restoreDefaults(nullptr, nullptr);

    // The index advances inside the comparison, in step with the table, so it has to be used
    // exactly once per entry.
    for (std::size_t i = 0; const auto& r : GameConstants::remoteColors()) EXPECT_EQ(*r.field, colors[i++]) << r.key;
    for (std::size_t i = 0; const auto& r : GameConstants::remoteInts()) EXPECT_EQ(*r.field, ints[i++]) << r.key;
    for (std::size_t i = 0; const auto& r : GameConstants::remoteFloats()) EXPECT_EQ(*r.field, floats[i++]) << r.key;
    // The loops above only show that the values are the same as before. These literals also tie
    // some of them to known numbers, and cover the constants that have no remote key.
    EXPECT_EQ(GameConstants::maxHealth, 30);
    EXPECT_EQ(GameConstants::linePositionY, -2.9f);
    EXPECT_FALSE(GameConstants::isTestMode);
    EXPECT_EQ(GameConstants::adsToUnlockTable[2][0], 99999);
    EXPECT_EQ(GameConstants::starsToUnlockTable[0][1], 1);
    EXPECT_EQ(GameConstants::boostHealthRate, 2.f);
    EXPECT_EQ(GameConstants::songUnlockSetupVersion, 16);
    EXPECT_EQ(GameConstants::defaultScoreStar1, 10);
    EXPECT_EQ(GameConstants::storeUrl, "");
}

// The address and the application id come from the engine's services and are joined without a
// separator, so the configured address has to end where the id is to begin.
TEST_F(ConstantsTest, StoreUrlIsTheStoreAddressFollowedByTheApplicationId) {
    eng::Engine engine{test::headless()};
    platform::installFakeServices(engine);
    GameConstants::restoreDefaults(engine.services().get<platform::ServicesConfig>(),
                                   engine.services().get<platform::AppInfo>());
    EXPECT_EQ(GameConstants::storeUrl, "https://store.test/details?id=com.tapline.test");
}

// Each case leaves out one half, either as a null pointer or as an object whose text was never
// set. Having only the address or only the id must not produce a partial link.
TEST_F(ConstantsTest, StoreUrlIsEmptyWithoutAStoreAddressOrAnId) {
    platform::ServicesConfig config;
    config.storeDetailsUrl = "https://store.test/details?id=";
    platform::ServicesConfig noAddress;
    platform::AppInfo app;
    app.id = "com.tapline.test";
    // Left as constructed, like noAddress: these two cover an object that exists but has nothing
    // filled in, as opposed to a null pointer.
    const platform::AppInfo noId;
    struct Case {
        const char* what;
        const platform::ServicesConfig* config;
        const platform::AppInfo* app;
    };
    for (const Case& c : {Case{"no config", nullptr, &app}, Case{"empty address", &noAddress, &app},
                          Case{"no app info", &config, nullptr}, Case{"empty id", &config, &noId}}) {
        // Set again for each case, so the expected result has to be written by restoreDefaults and
        // can't be left over from the case before.
        GameConstants::storeUrl = "stale";
        GameConstants::restoreDefaults(c.config, c.app);
        EXPECT_EQ(GameConstants::storeUrl, "") << c.what;
    }
}

} // namespace
