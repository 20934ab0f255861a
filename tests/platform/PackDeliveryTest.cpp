/*
 * Tests how asset packs are requested, found or fetched, mounted and unloaded, first with the
 * desktop delivery and then with a scripted fake. A request starts as pending and changes only as
 * the engine runs frames, ending as completed with a mounted pack or as failed with an error. One
 * pack is held at a time: asking for it again is answered inside the call, and delivering another
 * unloads it. The desktop delivery looks in the pack folder and the data folder, then uses a
 * fetcher if it was given one. The fake plays a list of steps, one per frame, and adds the
 * question about cellular data.
 */
#include "engine/AssetPack.h"
#include "engine/Content.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Template.h"
#include "platform/DesktopPackDelivery.h"
#include "platform/FakePackDelivery.h"

#include "support/TempFolder.h"

#include "support/ZipWriter.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using platform::PackError;
using platform::PackStatus;
using platform::FakePackStep;

namespace {

using test::writeZip;

class PackDeliveryTest : public ::testing::Test {
protected:
    PackDeliveryTest() {
        // The shipped content has a template of its own, kept apart from the packs, so a test can
        // tell whether a lookup stays inside a pack.
        tmp.write("base/maps/Shipped.tmpl", R"({"name": "Shipped"})");
        eng::EngineConfig config;
        config.contentRoot = tmp / "base";
        config.dataDir = tmp / "data";
        engine = std::make_unique<eng::Engine>(config);
    }

    // A folder pack in the pack folder holding the template maps/<song>.
    void addFolderPack(const std::string& name, const std::string& song) {
        tmp.write("packs/" + name + "/maps/" + song + ".tmpl", R"({"name": ")" + song + R"("})");
    }
    eng::Content& content() { return engine->content(); }
    // The frames until the request is done, with its status and progress after each.
    std::vector<std::pair<PackStatus, float>> runUntilDone(const platform::PackRequest& request, int maxFrames = 20) {
        std::vector<std::pair<PackStatus, float>> seen;
        // The limit ends the loop for a request that never finishes, and the comparison with the
        // expected list then fails instead of hanging. A request that is already done gives an
        // empty list.
        for (int i = 0; i < maxFrames && !request.isDone(); ++i) {
            engine->frame();
            seen.emplace_back(request.status(), request.downloadProgress());
        }
        return seen;
    }

    // Declared first because packs is built from it, and destroyed last, after the engine that
    // uses its folders.
    test::TempFolder tmp;
    fs::path packs = tmp / "packs";
    std::unique_ptr<eng::Engine> engine;
    eng::LogCapture log;
};

using Seen = std::vector<std::pair<PackStatus, float>>;

TEST_F(PackDeliveryTest, ARequestProgressesMountsLoadsAndUnloads) {
    addFolderPack("week1", "Song1");
    platform::DesktopPackDelivery delivery(*engine, packs);
    auto request = delivery.request("week1");
    ASSERT_NE(request, nullptr);
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(request->status(), PackStatus::Pending);
    EXPECT_EQ(request->downloadProgress(), 0);

    // A pack found on disk still reports progress in quarters, and the fourth frame both reaches 1
    // and completes. Callers therefore see the same stages as in a download.
    EXPECT_EQ(runUntilDone(*request), (Seen{{PackStatus::Downloading, 0.25f},
                                            {PackStatus::Downloading, 0.5f},
                                            {PackStatus::Downloading, 0.75f},
                                            {PackStatus::Completed, 1.0f}}));
    EXPECT_EQ(request->error(), PackError::None);
    const auto pack = request->pack();
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->name(), "week1");
    EXPECT_EQ(delivery.held(), pack);
    auto song = pack->loadTemplate("maps/Song1");
    ASSERT_NE(song, nullptr);
    EXPECT_EQ(song->tree()["name"], "Song1");
    // A lookup through the pack sees only the pack's own files. The shipped template exists, but
    // not in week1.
    EXPECT_EQ(pack->loadTemplate("maps/Shipped"), nullptr);

    // Held: the next request is done inside the call, with the same pack.
    auto again = delivery.request("week1");
    EXPECT_TRUE(again->isDone());
    EXPECT_EQ(again->status(), PackStatus::Completed);
    EXPECT_EQ(again->pack(), pack);

    // Unmounting through the pack itself is enough: the delivery stops holding it, and the
    // engine's content no longer finds its templates.
    pack->unmount();
    EXPECT_EQ(delivery.held(), nullptr);
    EXPECT_EQ(content().loadTemplate("maps/Song1"), nullptr);
    auto afterUnload = delivery.request("week1");
    // The pack is no longer mounted, so this request has to go through the frames again and cannot
    // be answered at once.
    EXPECT_FALSE(afterUnload->isDone());
    runUntilDone(*afterUnload);
    EXPECT_EQ(afterUnload->status(), PackStatus::Completed);
}

TEST_F(PackDeliveryTest, DeliveringAnotherPackUnloadsTheOneHeld) {
    addFolderPack("week1", "Song1");
    addFolderPack("week2", "Song2");
    platform::DesktopPackDelivery delivery(*engine, packs, {}, 1);
    auto first = delivery.request("week1");
    runUntilDone(*first);
    auto second = delivery.request("week2");
    // Asking again while it runs gives the running request.
    EXPECT_EQ(delivery.request("week2"), second);
    runUntilDone(*second);

    ASSERT_EQ(second->status(), PackStatus::Completed);
    // The first request still owns its pack object, so a caller can hold a pack that is no longer
    // mounted. This has to be checked with mounted() before use.
    EXPECT_FALSE(first->pack()->mounted());
    EXPECT_EQ(delivery.held(), second->pack());
    EXPECT_EQ(content().loadTemplate("maps/Song1"), nullptr);
    EXPECT_NE(second->pack()->loadTemplate("maps/Song2"), nullptr);
}

TEST_F(PackDeliveryTest, AMissingPackIsReportedWithItsErrorInALaterFrame) {
    // No fetcher is given, so a pack that is not on disk cannot be found anywhere.
    platform::DesktopPackDelivery delivery(*engine, packs);
    auto request = delivery.request("week9");
    EXPECT_FALSE(request->isDone());
    engine->frame();
    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(request->status(), PackStatus::NotFound);
    EXPECT_EQ(request->error(), PackError::NotFound);
    EXPECT_EQ(request->pack(), nullptr);
    EXPECT_TRUE(log.contains("Asset pack week9 not delivered: not found"));

    // A refused name fails the same way, also in a later frame.
    for (std::string_view bad : {"../week1", "maps/week1", "", "week 1"}) {
        // A pack name becomes part of a path, so separators, an empty name and a space are
        // refused. The status is failed and not NotFound, because no search took place.
        auto refused = delivery.request(bad);
        EXPECT_FALSE(refused->isDone()) << bad;
        engine->frame();
        EXPECT_EQ(refused->status(), PackStatus::Failed) << bad;
        EXPECT_EQ(refused->error(), PackError::InvalidName) << bad;
    }
}

TEST_F(PackDeliveryTest, AZipLeavingThePackIsRefusedAndNothingIsMounted) {
    // The first entry is valid on purpose: one entry that leaves the pack has to refuse the whole
    // zip, not just that entry.
    writeZip(packs / "week1.zip", {{"maps/Song1.tmpl", R"({"name": "Song1"})"}, {"../escaped.txt", "out"}});
    platform::DesktopPackDelivery delivery(*engine, packs);
    auto request = delivery.request("week1");
    runUntilDone(*request);

    EXPECT_EQ(request->status(), PackStatus::Failed);
    EXPECT_EQ(request->error(), PackError::BadPack);
    EXPECT_EQ(request->pack(), nullptr);
    EXPECT_EQ(delivery.held(), nullptr);
    EXPECT_EQ(content().loadTemplate("maps/Song1"), nullptr);
    EXPECT_TRUE(log.contains("Asset pack week1 refused: entry \"../escaped.txt\" would be written outside the pack"));
    // Searches the complete temporary folder, since the entry could have landed beside the pack or
    // in the data folder.
    for (const auto& e : fs::recursive_directory_iterator(tmp.path()))
        EXPECT_NE(e.path().filename(), "escaped.txt") << e.path();
    EXPECT_TRUE(fs::is_regular_file(packs / "week1.zip")) << "only our own downloads are discarded";
}

TEST_F(PackDeliveryTest, AZipPackWithAnUnknownComponentLoadsWithThatComponentSkipped) {
    writeZip(packs / "week3.zip",
             {{"maps/Odd.tmpl", R"({"name": "Odd", "components": [{"type": "NoSuchComponent", "speed": 3}],
                                   "children": [{"name": "Kept"}]})"}});
    platform::DesktopPackDelivery delivery(*engine, packs);
    auto request = delivery.request("week3");
    runUntilDone(*request);
    ASSERT_EQ(request->status(), PackStatus::Completed);
    auto odd = request->pack()->loadTemplate("maps/Odd");
    ASSERT_NE(odd, nullptr);

    eng::SceneObject* copy = odd->instantiate(*engine);
    ASSERT_NE(copy, nullptr);
    // The component is left out of the instance, while the child is kept.
    EXPECT_TRUE(copy->components().empty());
    EXPECT_EQ(copy->children().size(), 1u);
    EXPECT_TRUE(log.contains("Unknown component type: NoSuchComponent in maps/Odd"));
}

TEST_F(PackDeliveryTest, AMissingPackIsFetchedIntoTheDataFolderOnce) {
    writeZip(tmp / "server/week4.zip", {{"maps/Song4.tmpl", R"({"name": "Song4"})"}});
    int fetches = 0;
    // Stands in for a download: progress in one frame, the file and the answer in the next.
    platform::PackFetcher fetch = [&](const std::string& name, const fs::path& destination,
                                 std::function<void(float)> progress, std::function<void(PackError)> done) {
        ++fetches;
        EXPECT_EQ(name, "week4");
        // The callbacks and the destination are captured by value, since this runs in a later
        // frame, after the fetch call and its parameters are gone.
        engine->queue().post([&, destination, progress, done] {
            progress(0.5f);
            // Posting from inside a queued call puts the copy into the next frame. That gives the
            // sequence expected below: 0 when the fetch starts, 0.5 one frame later, then
            // completed.
            engine->queue().post([&, destination, done] {
                // copy_file creates no folders, so the delivery must have made the destination
                // folder before it called the fetcher.
                fs::copy_file(tmp / "server/week4.zip", destination);
                done(PackError::None);
            });
        });
    };
    platform::DesktopPackDelivery delivery(*engine, packs, fetch);
    auto request = delivery.request("week4");
    EXPECT_EQ(runUntilDone(*request), (Seen{{PackStatus::Downloading, 0.0f},
                                            {PackStatus::Downloading, 0.5f},
                                            {PackStatus::Completed, 1.0f}}));
    EXPECT_TRUE(fs::is_regular_file(tmp / "data/Packs/week4.zip"));
    ASSERT_NE(request->pack()->loadTemplate("maps/Song4"), nullptr);

    // Unloaded and asked for again: found in the data folder, not fetched again.
    request->pack()->unmount();
    // The pack folder still has no week4. The file comes from the data folder, and the fetch count
    // stays at 1.
    auto again = delivery.request("week4");
    runUntilDone(*again);
    EXPECT_EQ(again->status(), PackStatus::Completed);
    EXPECT_EQ(fetches, 1);
}

TEST_F(PackDeliveryTest, AFailedFetchIsReportedWithItsError) {
    platform::PackFetcher fetch = [&](const std::string&, const fs::path&, std::function<void(float)> progress,
                                 std::function<void(PackError)> done) {
        engine->queue().post([progress, done] {
            progress(0.4f);
            // The first answer decides. The success reported right after it must not turn the
            // failed request into a completed one.
            done(PackError::NetworkError);
            done(PackError::None);  // a second answer is ignored
        });
    };
    platform::DesktopPackDelivery delivery(*engine, packs, fetch);
    auto request = delivery.request("week5");
    runUntilDone(*request);
    EXPECT_EQ(request->status(), PackStatus::Failed);
    EXPECT_EQ(request->error(), PackError::NetworkError);
    // A failure leaves the progress where it was and does not reset it to 0 or set it to 1.
    EXPECT_FLOAT_EQ(request->downloadProgress(), 0.4f);
    EXPECT_TRUE(log.contains("Asset pack week5 not delivered: network error"));
}

TEST_F(PackDeliveryTest, TheDesktopConfirmationIsAnsweredAtOnce) {
    platform::DesktopPackDelivery delivery(*engine, packs);
    // Done inside the call, without a frame, so a caller waiting for the answer goes straight on.
    EXPECT_TRUE(delivery.showCellularDataConfirmation()->isDone());
}

TEST_F(PackDeliveryTest, RequestsOutlivingTheirDeliveryStopQuietly) {
    addFolderPack("week1", "Song1");
    // Declared outside the block so that it outlives the delivery, which is destroyed after one
    // frame of work.
    std::shared_ptr<platform::PackRequest> request;
    {
        platform::DesktopPackDelivery delivery(*engine, packs);
        request = delivery.request("week1");
        engine->frame();
    }
    engine->step(10);
    // The request stays at downloading and is never finished or failed. Code that waits for isDone
    // alone would wait forever once the delivery is gone.
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(request->status(), PackStatus::Downloading);
}

// The scripted fake.

TEST_F(PackDeliveryTest, TheFakePlaysItsScriptOneStepPerFrame) {
    addFolderPack("week1", "Song1");
    platform::FakePackDelivery delivery(*engine);
    // Registers the folder to mount and the steps to play. Reaching the end of the script
    // completes the request in the same frame as the last step, so three steps take three frames.
    delivery.addPack("week1", packs / "week1",
                     {FakePackStep::progressTo(0.2f), FakePackStep::progressTo(0.6f), FakePackStep::progressTo(1)});
    auto request = delivery.request("week1");
    EXPECT_EQ(request->status(), PackStatus::Pending);
    EXPECT_EQ(runUntilDone(*request), (Seen{{PackStatus::Downloading, 0.2f},
                                            {PackStatus::Downloading, 0.6f},
                                            {PackStatus::Completed, 1.0f}}));
    ASSERT_NE(request->pack()->loadTemplate("maps/Song1"), nullptr);
    EXPECT_TRUE(delivery.request("week1")->isDone());

    // A pack that was not added ends as NotFound. The failure does not unload the pack already
    // held, as the last check shows.
    auto missing = delivery.request("week2");
    runUntilDone(*missing);
    EXPECT_EQ(missing->status(), PackStatus::NotFound);
    EXPECT_EQ(missing->error(), PackError::NotFound);
    EXPECT_EQ(delivery.held(), request->pack());
}

TEST_F(PackDeliveryTest, TheFakeWaitsForWifiUntilThePlayerAllowsCellularData) {
    addFolderPack("week1", "Song1");
    platform::FakePackDelivery delivery(*engine);
    delivery.addPack("week1", packs / "week1",
                     {FakePackStep::progressTo(0.3f), FakePackStep::waitForWifi(), FakePackStep::progressTo(1)});
    // With no question open there is nothing to answer, so the call is refused and has no effect
    // on later questions.
    EXPECT_FALSE(delivery.answerConfirmation(true));
    auto request = delivery.request("week1");
    // The first frame plays the progress to 0.3 and the second reaches the wait. Progress keeps
    // its value while waiting.
    engine->step(2);
    EXPECT_EQ(request->status(), PackStatus::WaitingForWifi);
    EXPECT_FLOAT_EQ(request->downloadProgress(), 0.3f);

    // First round: the player declines; the request keeps waiting.
    auto asked = delivery.showCellularDataConfirmation();
    // Frames alone do not close the question. It stays open until it is answered.
    engine->step(3);
    EXPECT_FALSE(asked->isDone());
    EXPECT_TRUE(delivery.confirmationOpen());
    ASSERT_TRUE(delivery.answerConfirmation(false));
    // The answer is taken at once, but the asker sees it only after the next frame, so waiting
    // code never resumes inside the answer.
    EXPECT_FALSE(asked->isDone());
    engine->frame();
    EXPECT_TRUE(asked->isDone());
    // After a refusal the script stays at its wait step, and further frames do not move it.
    engine->step(2);
    EXPECT_EQ(request->status(), PackStatus::WaitingForWifi);

    // Second round: allowed; the download goes on.
    auto askedAgain = delivery.showCellularDataConfirmation();
    // Answered without a frame in between: a question can be answered as soon as it is shown.
    ASSERT_TRUE(delivery.answerConfirmation(true));
    EXPECT_FALSE(delivery.confirmationOpen());
    runUntilDone(*request);
    EXPECT_TRUE(askedAgain->isDone());
    EXPECT_EQ(request->status(), PackStatus::Completed);
    EXPECT_EQ(delivery.confirmationsShown(), 2);
}

TEST_F(PackDeliveryTest, TheFakeFailsWhereItsScriptSays) {
    addFolderPack("week1", "Song1");
    platform::FakePackDelivery delivery(*engine);
    delivery.addPack("week1", packs / "week1",
                     {FakePackStep::progressTo(0.5f), FakePackStep::fail(PackError::NetworkError)});
    auto request = delivery.request("week1");
    // The failing step takes a frame of its own and keeps the 0.5 reached before it.
    EXPECT_EQ(runUntilDone(*request), (Seen{{PackStatus::Downloading, 0.5f}, {PackStatus::Failed, 0.5f}}));
    EXPECT_EQ(request->error(), PackError::NetworkError);
    EXPECT_EQ(delivery.held(), nullptr);

    // Each request plays the script from its start; a new script applies to new requests.
    delivery.addPack("week1", packs / "week1", {});
    auto retry = delivery.request("week1");
    EXPECT_EQ(runUntilDone(*retry), (Seen{{PackStatus::Completed, 1.0f}}));
}

} // namespace
