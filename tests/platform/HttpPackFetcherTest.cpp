/*
 * Runs the desktop pack delivery with the HTTP fetcher against a scripted HTTP fake, from the
 * request to the mounted pack. A request for a pack that is not on disk makes the fetcher ask for
 * base address, pack name and .zip, save the answer under Packs in the data folder, and let the
 * delivery mount it. The tests follow a good download, server and connection errors, answers that
 * are no usable zip, and a base address that is not a web one. In each failing case no file may
 * stay behind, because a later request looks in that folder before it downloads.
 */
#include "engine/AssetPack.h"
#include "engine/Engine.h"
#include "engine/FakeHttp.h"
#include "engine/Http.h"
#include "platform/DesktopPackDelivery.h"
#include "platform/HttpPackFetcher.h"

#include "support/TempFolder.h"
#include "support/ZipWriter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>

namespace fs = std::filesystem;
using platform::PackError;
using platform::PackStatus;

namespace {

class HttpPackFetcherTest : public ::testing::Test {
protected:
    HttpPackFetcherTest() {
        eng::EngineConfig config;
        config.contentRoot = tmp / "base";
        config.dataDir = tmp / "data";
        fs::create_directories(config.contentRoot);
        engine = std::make_unique<eng::Engine>(config);
        // The fake has to be installed on an existing engine and before any fetcher uses it.
        eng::installHttp(*engine, http);
    }

    // Builds a real zip on disk and returns its bytes for use as a response body. The file is
    // opened in binary mode so that no byte is changed on the way.
    std::string zipBytes(const std::string& song) {
        const fs::path file = tmp / "server" / (song + ".zip");
        test::writeZip(file, {{"maps/" + song + ".tmpl", R"({"name": ")" + song + R"("})"}});
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::shared_ptr<platform::PackRequest> deliver(const std::string& name, const std::string& base) {
        // Each call makes a new delivery, which holds no pack yet, so a second request for the
        // same name has to look on disk again. Nothing is put into the packs folder in these
        // tests, so the pack has to come from a download.
        delivery = std::make_unique<platform::DesktopPackDelivery>(*engine, tmp / "packs",
                                                                   platform::httpPackFetcher(*engine, base));
        auto request = delivery->request(name);
        // Stops after 30 frames even if the request is not done. The caller has to check the
        // status.
        for (int i = 0; i < 30 && !request->isDone(); ++i) engine->frame();
        return request;
    }

    test::TempFolder tmp;
    std::shared_ptr<eng::FakeHttp> http = std::make_shared<eng::FakeHttp>();
    std::unique_ptr<eng::Engine> engine;
    std::unique_ptr<platform::DesktopPackDelivery> delivery;
};

TEST_F(HttpPackFetcherTest, AMissingPackIsDownloadedIntoTheDataFolderAndMounted) {
    // The base address ends in a slash here and has none in the other tests. Both forms must give
    // one slash before the file name.
    http->reply("GET", "https://packs.test/week4.zip", 200, zipBytes("Song4"));
    auto request = deliver("week4", "https://packs.test/");
    ASSERT_EQ(request->status(), PackStatus::Completed);
    EXPECT_TRUE(fs::is_regular_file(tmp / "data/Packs/week4.zip"));
    EXPECT_NE(request->pack()->loadTemplate("maps/Song4"), nullptr);
    ASSERT_EQ(http->requests().size(), 1u);
    EXPECT_EQ(http->requests()[0].url, "https://packs.test/week4.zip");
}

TEST_F(HttpPackFetcherTest, ServerAnswersBecomePackErrors) {
    struct Case {
        long status;
        bool connectionFails;
        PackError error;
    };
    // Only a 404 means that the pack does not exist. Other bad statuses and a failed connection
    // count as network errors.
    const Case cases[] = {{404, false, PackError::NotFound}, {500, false, PackError::NetworkError},
                          {0, true, PackError::NetworkError}};
    int n = 0;
    for (const Case& c : cases) {
        // A new name for each case keeps its reply and its file apart from those of the others.
        const std::string name = "week" + std::to_string(++n);
        const std::string url = "https://packs.test/" + name + ".zip";
        if (c.connectionFails)
            http->failConnection("GET", url);
        else
            http->reply("GET", url, c.status, "<html>nope</html>");
        auto request = deliver(name, "https://packs.test");
        EXPECT_EQ(request->error(), c.error) << name;
        EXPECT_FALSE(fs::exists(tmp / "data/Packs" / (name + ".zip"))) << "nothing kept of a failed download";
    }
}

TEST_F(HttpPackFetcherTest, GarbageInsteadOfAZipFailsThePack) {
    // Status 200 alone does not make it a pack: the body has to look like a zip before it is kept.
    http->reply("GET", "https://packs.test/week9.zip", 200, "<html>a captive portal</html>");
    auto request = deliver("week9", "https://packs.test");
    EXPECT_EQ(request->status(), PackStatus::Failed);
    EXPECT_EQ(request->error(), PackError::BadPack);
    EXPECT_FALSE(fs::exists(tmp / "data/Packs/week9.zip")) << "a later request must not find it";
}

TEST_F(HttpPackFetcherTest, ANonWebBaseAddressFetchesNothing) {
    auto request = deliver("week1", "file:///etc");
    EXPECT_EQ(request->error(), PackError::NotFound);
    EXPECT_TRUE(http->requests().empty());

    // Its answer too comes in a later frame, never inside the fetch call.
    std::optional<PackError> answer;
    // Calls the fetcher directly, without a delivery, to see when the answer arrives.
    platform::httpPackFetcher(*engine, "file:///etc")("week1", tmp / "data/Packs/week1.zip", [](float) {},
                                                      [&](PackError error) { answer = error; });
    EXPECT_FALSE(answer);
    engine->frame();
    EXPECT_EQ(answer, PackError::NotFound);
}

TEST_F(HttpPackFetcherTest, ADownloadThatWillNotMountIsNotKeptForTheNextRequest) {
    // Starts like a zip, so it is saved, but is cut short: the mount refuses it.
    const std::string whole = zipBytes("Song6");
    // The first half keeps the signature at the start of a zip but loses the central directory,
    // which is at the end and is needed to open it.
    http->reply("GET", "https://packs.test/week6.zip", 200, whole.substr(0, whole.size() / 2));
    auto request = deliver("week6", "https://packs.test");
    EXPECT_EQ(request->error(), PackError::BadPack);
    EXPECT_FALSE(fs::exists(tmp / "data/Packs/week6.zip"));

    // The server has the whole pack now: asking again downloads it instead of failing on the leftover.
    http->reply("GET", "https://packs.test/week6.zip", 200, whole);
    auto again = deliver("week6", "https://packs.test");
    ASSERT_EQ(again->status(), PackStatus::Completed);
    EXPECT_NE(again->pack()->loadTemplate("maps/Song6"), nullptr);
    // Two requests show that the second attempt went to the server.
    EXPECT_EQ(http->requests().size(), 2u);
}

} // namespace
