/*
 * Drives AssetDeliveryDownload through whole pack loads against a fake delivery service whose
 * packs arrive in scripted steps as the engine is stepped. LoadPack starts a load, engine steps
 * move it on, and isDone ends the wait; currentAsset, weekId, statusText, the log and the recorded
 * callbacks are then compared. The tests also fix what happens around a load: the pack held before
 * it is let go first, a newer load replaces one still running, and a failure leaves no pack
 * behind.
 */
#include "content/AssetDeliveryDownload.h"
#include "core/Song.h"
#include "engine/AssetPack.h"
#include "engine/Content.h"
#include "engine/Engine.h"
#include "engine/Template.h"
#include "platform/FakePackDelivery.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using platform::FakePackStep;
using tap::AssetDeliveryDownload;

// Members are destroyed in reverse order of declaration, so tmp goes last and its folder outlives
// the engine that was pointed at it. download is a plain pointer that the fixture does not own.
class PackDownloadTest : public ::testing::Test {
protected:
    // The order matters: the files must exist before they are asked for, the fake service takes
    // the engine by reference, and it is registered before any test can call LoadPack.
    PackDownloadTest() {
        tmp.write("base/maps/Shipped.tmpl", R"({"name": "Shipped"})");
        // week[4] is the letter that ends the week's name, so weekA gets
        // packs/weekA/maps/SongA.tmpl and weekB gets SongB. Neither map is under base, so it can
        // be reached just through its pack.
        for (const char* week : {"weekA", "weekB"})
            tmp.write(std::string("packs/") + week + "/maps/Song" + week[4] + ".tmpl", R"({"name": "map"})");
        eng::EngineConfig config;
        config.headless = true;
        config.contentRoot = tmp / "base";
        config.dataDir = tmp / "data";
        engine = std::make_unique<eng::Engine>(config);
        delivery = std::make_shared<platform::FakePackDelivery>(*engine);
        engine->services().set<platform::PackDelivery>(delivery);
        download = AssetDeliveryDownload::Instance();
    }

    // A folder pack of the temporary folder, delivered after `steps`.
    void addPack(const std::string& week, std::vector<FakePackStep> steps) {
        delivery->addPack(week, tmp / "packs" / week, std::move(steps));
    }

    static std::shared_ptr<tap::Song> song(const std::string& id, const std::string& week) {
        auto s = std::make_shared<tap::Song>();
        s->id = id;
        s->weekId = week;
        s->isIncludeInBuild = false;
        return s;
    }

    // Callbacks that note which one ran, under `name`.
    struct Outcome {
        // Names in the order the callbacks ran, so a callback that runs twice or out of turn shows
        // up when the whole list is compared. The lambdas keep a pointer to this object, which
        // therefore must not move or die while a load may still call them.
        std::vector<std::string> runs;
        std::function<void()> success(const std::string& name) {
            return [this, name] { runs.push_back(name + " success"); };
        }
        std::function<void()> fail(const std::string& name) {
            return [this, name] { runs.push_back(name + " fail"); };
        }
    };

    void load(const std::shared_ptr<tap::Song>& s, const std::string& name = "load") {
        download->LoadPack(s, outcome.success(name), outcome.fail(name));
    }

    // Gives false if maxFrames pass first. isDone can still be true from an earlier load, so call
    // this after LoadPack, which sets it back to false for a load that has to wait.
    bool runUntilDone(int maxFrames = 30) {
        return engine->stepUntil([this] { return download->isDone; }, maxFrames);
    }

    test::TempFolder tmp;
    std::unique_ptr<eng::Engine> engine;
    std::shared_ptr<platform::FakePackDelivery> delivery;
    AssetDeliveryDownload* download = nullptr;
    Outcome outcome;
};

TEST_F(PackDownloadTest, ShowsWholePercentsThenHoldsThePackAndServesItsMaps) {
    engine->scenes().add("Home", [](eng::Engine&) {});
    engine->scenes().add("Game", [](eng::Engine&) {});
    engine->start("Home");
    engine->step();
    addPack("weekA", {FakePackStep::progressTo(0.4567f), FakePackStep::progressTo(0.999f),
                      FakePackStep::progressTo(1), FakePackStep::progressTo(1)});
    const auto songA = song("SongA", "weekA");
    // The check sits inside the action to fix the order: the action runs first and the log line
    // follows, which the test confirms after the loop.
    download->LoadPack(songA, [this] {
        outcome.runs.push_back("success");
        EXPECT_FALSE(engine->log().contains("All asset packs loaded")) << "logged after the action";
    }, outcome.fail("load"));

    // The first text is read before any step, so LoadPack itself must already have set it to 0%.
    // The limit of 10 texts ends the loop if the load never finishes, and the ASSERT_TRUE on
    // isDone then reports it.
    std::vector<std::string> texts{download->statusText};
    while (!download->isDone && texts.size() < 10) {
        // Neither the pack nor its week may be visible while the download is running.
        EXPECT_EQ(download->currentAsset, nullptr);
        EXPECT_EQ(download->weekId, "");
        // Two texts mean one frame of progress has been seen, so the scene changes in the middle
        // of the download.
        if (texts.size() == 2) engine->scenes().load("Game");
        engine->step();
        // The frame that finishes the load adds no text, which is why 100% is expected once
        // although two steps report 1.
        if (!download->isDone) texts.push_back(download->statusText);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"Downloading data...0%", "Downloading data...45%",
                                                "Downloading data...99%", "Downloading data...100%"}));
    EXPECT_EQ(engine->scenes().active(), "Game") << "the download goes on across a scene load";
    ASSERT_TRUE(download->isDone);
    EXPECT_EQ(outcome.runs, std::vector<std::string>{"success"});
    EXPECT_TRUE(engine->log().contains("All asset packs loaded"));
    ASSERT_NE(download->currentAsset, nullptr);
    EXPECT_EQ(download->currentAsset->name(), "weekA");
    EXPECT_EQ(download->weekId, "weekA");
    EXPECT_EQ(AssetDeliveryDownload::Instance(), download);

    // A map is served when the song's week is the held one and the pack itself has the map.
    // Shipped exists in the base content, yet it is not handed out as a map of weekA.
    EXPECT_NE(download->LoadSongMap(*songA), nullptr);
    EXPECT_EQ(download->LoadSongMap(*song("SongA", "weekB")), nullptr) << "the pack of another week";
    EXPECT_EQ(download->LoadSongMap(*song("Shipped", "weekA")), nullptr) << "a map the pack lacks";
}

TEST_F(PackDownloadTest, LoadingWeekBReleasesWeekAAndItsMaps) {
    addPack("weekA", {FakePackStep::progressTo(1)});
    addPack("weekB", {FakePackStep::progressTo(0.5f), FakePackStep::progressTo(1)});
    const auto songA = song("SongA", "weekA");
    load(songA);
    ASSERT_TRUE(runUntilDone());
    // This copy keeps the pack object alive after the download drops it, so mounted() can still be
    // asked below.
    const std::shared_ptr<eng::AssetPack> packA = download->currentAsset;
    ASSERT_NE(packA, nullptr);

    load(song("SongB", "weekB"));
    // No frame has been stepped since the second LoadPack, so the release of weekA must happen
    // inside that call.
    EXPECT_FALSE(download->isDone);
    EXPECT_FALSE(packA->mounted()) << "released before the request";
    EXPECT_EQ(download->currentAsset, nullptr);
    EXPECT_EQ(download->weekId, "");
    ASSERT_TRUE(runUntilDone());

    EXPECT_EQ(download->weekId, "weekB");
    EXPECT_NE(download->LoadSongMap(*song("SongB", "weekB")), nullptr);
    EXPECT_EQ(download->LoadSongMap(*songA), nullptr);
    // Asks the engine's content directly: SongA is found in no other place, so a template here
    // would mean that weekA is still mounted.
    EXPECT_EQ(engine->content().loadTemplate("maps/SongA"), nullptr);
    EXPECT_EQ(outcome.runs, (std::vector<std::string>{"load success", "load success"}));
}

TEST_F(PackDownloadTest, APackTheServiceHoldsIsDoneInsideTheCallButItsOwnPackIsFetchedAgain) {
    addPack("weekA", {FakePackStep::progressTo(1)});
    // The pack is fetched past AssetDeliveryDownload, so the service already holds it when
    // LoadPack asks. The success action then runs before LoadPack returns, and callers must be
    // ready for that.
    const auto request = delivery->request("weekA");
    ASSERT_TRUE(engine->stepUntil([&] { return request->isDone(); }, 10));

    load(song("SongA", "weekA"));
    EXPECT_TRUE(download->isDone);
    EXPECT_EQ(download->weekId, "weekA");
    EXPECT_EQ(download->currentAsset, request->pack());
    EXPECT_EQ(outcome.runs, std::vector<std::string>{"load success"});

    // The same week again: the held pack is let go first, so it loads anew.
    load(song("SongA", "weekA"));
    EXPECT_FALSE(download->isDone);
    EXPECT_FALSE(request->pack()->mounted());
    ASSERT_TRUE(runUntilDone());
    EXPECT_NE(download->LoadSongMap(*song("SongA", "weekA")), nullptr);
}

// A refused name, a null song or an absent service ends the load inside the call, while an unknown
// pack or a network error is reported in a later frame. A null song counts as an empty pack name,
// hence the two spaces in its line, and the control character in a name is logged as the visible
// text \x1B.
TEST_F(PackDownloadTest, AFailedLoadEndsInTheFailurePathWithItsReason) {
    struct Case {
        const char* week;
        bool withSong;
        bool withService;
        const char* line;
        bool doneAtOnce;
    };
    const Case cases[] = {
        {"weekZ", true, true, "Couldn't load pack weekZ : not found", false},
        {"weekBad", true, true, "Couldn't load pack weekBad : network error", false},
        {"../weekA", true, true, "Couldn't load pack ../weekA : not a valid pack name", true},
        {"week\x1b", true, true, "Couldn't load pack week\\x1B : not a valid pack name", true},
        {"", false, true, "Couldn't load pack  : not a valid pack name", true},
        {"weekA", true, false, "Couldn't load pack weekA : no pack delivery service", true},
    };
    addPack("weekA", {FakePackStep::progressTo(1)});
    addPack("weekBad", {FakePackStep::progressTo(0.3f), FakePackStep::fail(platform::PackError::NetworkError)});
    for (const Case& c : cases) {
        // Each failure follows a good load, which it must release.
        engine->services().set<platform::PackDelivery>(delivery);
        load(song("SongA", "weekA"), "good");
        ASSERT_TRUE(runUntilDone());
        const std::shared_ptr<eng::AssetPack> held = download->currentAsset;
        // Drops "good success", leaving the failing load alone in the list compared below.
        outcome.runs.clear();
        if (!c.withService) engine->services().remove<platform::PackDelivery>();

        load(c.withSong ? song("SongX", c.week) : nullptr);
        EXPECT_EQ(download->isDone, c.doneAtOnce) << c.line;
        ASSERT_TRUE(runUntilDone()) << c.line;
        EXPECT_EQ(outcome.runs, std::vector<std::string>{"load fail"}) << c.line;
        // The log runs on through all the cases; a count of 1 works because no two cases share a
        // line.
        EXPECT_EQ(engine->log().count(c.line), 1) << c.line;
        EXPECT_EQ(download->currentAsset, nullptr) << c.line;
        EXPECT_EQ(download->weekId, "") << c.line;
        EXPECT_FALSE(held->mounted()) << c.line;
    }
}

// One prompt opens at first and each of the three refusals brings one more, so four have been
// shown when the download is finally allowed.
TEST_F(PackDownloadTest, WaitingForWifiAsksAgainEveryFewFramesUntilAllowed) {
    addPack("weekA", {FakePackStep::waitForWifi(), FakePackStep::progressTo(1)});
    load(song("SongA", "weekA"));
    ASSERT_TRUE(engine->stepUntil([this] { return delivery->confirmationOpen(); }, 5));
    EXPECT_EQ(delivery->confirmationsShown(), 1);

    for (int declined = 1; declined <= 3; ++declined) {
        ASSERT_TRUE(delivery->answerConfirmation(false));
        int frames = 0;
        // Counts the frames until the next prompt. At least 2 must pass, so a refusal is not
        // answered by a new prompt in the very next frame, and the limit of 10 stops the wait if
        // none comes.
        while (!delivery->confirmationOpen() && frames < 10) {
            engine->step();
            ++frames;
            EXPECT_LE(delivery->confirmationsShown(), declined + 1) << "one prompt a frame at most";
        }
        EXPECT_GE(frames, 2) << "the game goes on between prompts";
        EXPECT_EQ(delivery->confirmationsShown(), declined + 1);
        EXPECT_FALSE(download->isDone);
    }

    ASSERT_TRUE(delivery->answerConfirmation(true));
    ASSERT_TRUE(runUntilDone());
    EXPECT_EQ(delivery->confirmationsShown(), 4) << "an allowed download is not asked about again";
    EXPECT_EQ(outcome.runs, std::vector<std::string>{"load success"});
    EXPECT_EQ(download->weekId, "weekA");
}

// weekB takes five steps and the first load at most three, so the first pack arrives or fails
// while the second is still under way. Its result must then change nothing: no action, no week and
// no logged failure.
TEST_F(PackDownloadTest, ASecondLoadStopsTheFirstWhoseActionsNeverRun) {
    struct Case {
        const char* what;
        std::vector<FakePackStep> firstSteps;
        const char* secondWeek;
    };
    const std::vector<FakePackStep> slow(3, FakePackStep::progressTo(0.5f));
    const Case cases[] = {
        {"first pack arrives later", slow, "weekB"},
        {"first pack fails later",
         {FakePackStep::progressTo(0.2f), FakePackStep::fail(platform::PackError::NetworkError)},
         "weekB"},
        {"the same week asked twice", slow, "weekA"},
    };
    for (const Case& c : cases) {
        addPack("weekA", c.firstSteps);
        addPack("weekB", std::vector<FakePackStep>(5, FakePackStep::progressTo(0.5f)));
        outcome.runs.clear();
        load(song("SongA", "weekA"), "first");
        engine->step();
        load(song("SongX", c.secondWeek), "second");
        ASSERT_TRUE(runUntilDone()) << c.what;
        // Further frames after the second load is done give a late callback of the first one time
        // to show itself.
        engine->step(10);
        EXPECT_EQ(outcome.runs, std::vector<std::string>{"second success"}) << c.what;
        EXPECT_EQ(download->weekId, c.secondWeek) << c.what;
        EXPECT_EQ(engine->log().count("Couldn't load pack"), 0) << c.what;
    }
}

} // namespace
