/*
 * Runs ImageDownloader against an HTTP server on loopback and checks the files, log lines and
 * callbacks that result. The fixture starts the server, points the engine's data folder at a
 * temporary one and installs a transport whose total timeout a test can shorten. Answers arrive
 * while the engine is stepped, so the helpers start a download and then step until a callback has
 * run or a log line has appeared. The last test swaps in a fake client to inspect the requests
 * themselves.
 */
#include "NetTimeoutTransport.h"

#include "core/ImageDownloader.h"
#include "engine/CallLog.h"
#include "engine/FakeHttp.h"
#include "engine/Http.h"
#include "engine/HttpLoopbackServer.h"
#include "engine/ImageCodec.h"
#include "engine/RenderFixtures.h"
#include "support/TempFolder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace {

using tap::ImageDownloader;

// Waits stop at whichever limit is hit first, frames or wall-clock seconds, so a download that
// gets no answer fails its test instead of hanging it.
constexpr int kMaxFrames = 20000;
constexpr double kMaxWallSeconds = 20;
const test::Rgba kOrange{250, 120, 20, 255};
// Text, a line break, a NUL and a byte that is not UTF-8: all must land as sent.
const std::string kSongJson = std::string(R"({"song":"Tuần 1","notes":[1,2]})") + "\r\n" + std::string("\0\xff", 2);

// JPEG bytes of one flat colour, from SDL_image's encoder.
std::string flatJpeg(int width, int height, test::Rgba color) {
    const auto texture = test::solidTexture(width, height, color);
    // The surface borrows the texture's pixels instead of copying them, so the texture must live
    // until encoding is done. The cast is there because SDL takes a non-const pointer. A row is
    // four bytes per pixel, 32 bytes for a width of 8.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<void*>(texture->pixels.get()), width, height,
                                                              32, width * 4, SDL_PIXELFORMAT_RGBA32);
    // SDL writes into this memory without being able to grow it, so it has to be larger than any
    // JPEG made here; the 8 x 4 picture needs far less.
    std::string bytes(64 * 1024, '\0');
    SDL_RWops* out = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 0 tells SDL_image to leave the stream open, because its position is still needed to
    // learn how many bytes were written.
    EXPECT_EQ(IMG_SaveJPG_RW(surface, out, 0, 95), 0) << IMG_GetError();
    bytes.resize(static_cast<std::size_t>(SDL_RWtell(out)));
    SDL_RWclose(out);
    SDL_FreeSurface(surface);
    return bytes;
}

std::string readFile(const std::filesystem::path& file) {
    // Binary mode matters: text mode may translate the line break in kSongJson on some platforms.
    // A missing file reads as an empty string.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Serves what the downloads fetch on 127.0.0.1 and counts the requests that reach it.
class FileServer {
public:
    FileServer() {
        // The logger runs on the server's side while tests read the count from their own thread,
        // hence the atomic counter.
        server_.set_logger([this](const httplib::Request&, const httplib::Response&) { ++hits_; });
        server_.Get("/photo.jpg", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(jpeg_, "image/jpeg");
        });
        server_.Get("/song.json", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(kSongJson, "application/json");
        });
        server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such file", "text/plain");
        });
        // A frame header claiming 5000 x 5000 pixels.
        server_.Get("/huge.jpg", [](const httplib::Request&, httplib::Response& res) {
            // The explicit length keeps the zero byte from ending the string early. The reply is
            // only 12 bytes long, so its size in pixels can be known from the header alone.
            res.set_content(std::string("\xFF\xD8\xFF\xC0\x00\x11\x08\x13\x88\x13\x88\x03", 12), "image/jpeg");
        });
        // The path chooses the body size, so /bytes/1001 returns 1001 bytes; tests use it to land
        // exactly on or just over the cap.
        server_.Get(R"(/bytes/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::string(std::stoul(req.matches[1]), 'b'), "application/octet-stream");
        });
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex_);
            // Holds the reply until the server closes or ten seconds pass. The predicate covers
            // spurious wake-ups and a close that happens before the wait begins.
            released_.wait_for(lock, std::chrono::seconds(10), [this] { return closing_; });
            res.set_content("late", "text/plain");
        });
        // Started last, once the logger and all routes are in place, because requests can arrive
        // as soon as the thread runs.
        thread_.emplace(server_);
    }
    // The order matters: the flag is set under the lock and waiters are woken before the thread is
    // torn down. Otherwise shutting down could be held up by a /slow handler sitting out its ten
    // seconds.
    ~FileServer() {
        {
            std::lock_guard lock(mutex_);
            closing_ = true;
        }
        released_.notify_all();
        thread_.reset();
    }
    FileServer(const FileServer&) = delete;
    FileServer& operator=(const FileServer&) = delete;

    bool running() const { return thread_->running(); }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(thread_->port()) + path;
    }
    int hits() const { return hits_; }
    const std::string& jpeg() const { return jpeg_; }

private:
    const std::string jpeg_ = flatJpeg(8, 4, kOrange);
    httplib::Server server_;
    std::atomic<int> hits_{0};
    std::mutex mutex_;
    std::condition_variable released_;
    bool closing_ = false;
    // Optional so that the start can wait for the constructor body. As the last member it is also
    // destroyed before the server, mutex and counters that the handlers use.
    std::optional<test::ServerThread> thread_;
};

class NetDownloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a
        // server that did not start.
        ASSERT_TRUE(server.running());
        eng::installHttp(engine, transport);
    }

    eng::EngineConfig config() {
        eng::EngineConfig c = test::headless();
        c.dataDir = dir.path();
        return c;
    }

    std::string fullPath(const std::string& name) const { return (dir / name).string(); }

    bool hasLine(std::string_view text) const {
        // Compares whole lines, so a test that knows only part of a message has to search the log
        // another way.
        for (const auto& line : engine.log().lines())
            if (line.text == text) return true;
        return false;
    }

    // Runs the four-argument download to its callback; its answer.
    std::optional<bool> downloadAndWait(const std::string& url, const std::string& name, const std::string& type) {
        // Empty until the callback runs, which tells a download still under way from one that
        // reported false.
        std::optional<bool> outcome;
        ImageDownloader::download(url, name, type, [&](bool ok) { outcome = ok; });
        EXPECT_FALSE(outcome) << "answered inside the call";
        EXPECT_TRUE(engine.stepUntil([&] { return outcome.has_value(); }, kMaxFrames, kMaxWallSeconds));
        return outcome;
    }

    // Runs the three-argument download until `line` is logged.
    void downloadUntilLogged(const std::string& url, const std::string& name, const std::string& type,
                             const std::string& line) {
        // This form takes no callback, so the log is the only sign of its end. The whole log is
        // searched, so the awaited line must not have been logged earlier in the same test.
        ImageDownloader::download(url, name, type);
        EXPECT_TRUE(engine.stepUntil([&] { return hasLine(line); }, kMaxFrames, kMaxWallSeconds)) << line;
    }

    // Must precede the engine, whose initializer calls config() and reads this path.
    test::TempFolder dir;
    // Declared before the engine so it outlives the client's connections.
    FileServer server;
    eng::Engine engine{config()};
    std::shared_ptr<test::TimeoutTransport> transport = std::make_shared<test::TimeoutTransport>();
};

TEST_F(NetDownloadTest, JpegReplyIsSavedAsPngBytesUnderTheGivenName) {
    const std::string url = server.url("/photo.jpg");
    // The name has non-ASCII letters, a space and a folder that does not exist yet, and it lacks
    // an extension.
    const std::string name = "Ảnh bìa/promo 1";
    std::optional<bool> outcome;
    bool finishLoggedFirst = false;
    auto op = ImageDownloader::download(url, name, "image", [&](bool ok) {
        outcome = ok;
        // Sampled inside the callback, because by the time the test goes on the finish line has
        // been logged too. It must be false: the caller is told first, then the line is written.
        finishLoggedFirst = engine.log().contains("Downloaded finish");
    });
    ASSERT_TRUE(op);
    EXPECT_FALSE(op->isDone());
    EXPECT_TRUE(hasLine("Downloading..."));
    EXPECT_TRUE(hasLine("URL :: " + url));
    ASSERT_TRUE(engine.stepUntil([&] { return outcome.has_value(); }, kMaxFrames, kMaxWallSeconds));

    EXPECT_TRUE(*outcome);
    EXPECT_FALSE(finishLoggedFirst);
    EXPECT_TRUE(hasLine("Download 100%, save image to disc ..."));
    // The path follows the word "finish" directly, with no space between them.
    EXPECT_TRUE(hasLine("Downloaded finish" + fullPath(name)));
    ASSERT_TRUE(op->isDone());
    // The operation keeps the JPEG as it was received; only the file on disk is converted to PNG.
    EXPECT_EQ(op->result()->body, server.jpeg());

    const std::string saved = readFile(dir / name);
    EXPECT_TRUE(saved.starts_with("\x89PNG\r\n\x1a\n")) << "not PNG bytes";
    // The name is used exactly as given, without an added extension.
    EXPECT_FALSE(std::filesystem::exists(dir / (name + ".png")));
    const auto image = eng::ImageCodec::decode(saved, name);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 8);
    EXPECT_EQ(image->height, 4);
    // JPEG is lossy, so the colour is compared with a tolerance instead of exactly.
    EXPECT_TRUE(test::near(test::pixelAt(*image, 3, 2), kOrange, 6));
}

TEST_F(NetDownloadTest, JsonReplyIsSavedByteForByte) {
    EXPECT_EQ(downloadAndWait(server.url("/song.json"), "Level/week1.json", "json"), true);
    EXPECT_EQ(readFile(dir / "Level/week1.json"), kSongJson);
    EXPECT_TRUE(hasLine("Downloaded finish" + fullPath("Level/week1.json")));
}

TEST_F(NetDownloadTest, OtherTypesWriteNothingButStillFinish) {
    // The type decides what is written: "text" is neither image nor json, so the reply is fetched
    // and reported as a success but no file appears.
    EXPECT_EQ(downloadAndWait(server.url("/song.json"), "Level/week1.txt", "text"), true);
    EXPECT_FALSE(std::filesystem::exists(dir / "Level/week1.txt"));
    EXPECT_TRUE(hasLine("Downloaded finish" + fullPath("Level/week1.txt")));
}

TEST_F(NetDownloadTest, FailedDownloadReportsFalseLogsAnErrorAndWritesNothing) {
    engine.settings().setInt(ImageDownloader::kMaxBytesKey, 1000);
    struct Case {
        const char* what;
        std::string url;
        std::string type;
        std::string error;  // part of the error line
        bool shortTimeout = false;
    };
    // The cases fail at different stages: some addresses are refused for their scheme, some
    // transfers fail or exceed the cap by one byte (1001 against 1000), and the last two arrive
    // whole but cannot be used as images.
    const std::vector<Case> cases = {
        {"error status", server.url("/missing"), "image", "HTTP status 404"},
        {"closed port", test::closedPortUrl(), "json", "127.0.0.1"},
        {"timeout", server.url("/slow"), "json", "timed out", true},
        {"not the web", "file:///etc/passwd", "json", "only http and https"},
        {"no scheme", "127.0.0.1/song.json", "json", "only http and https"},
        {"over the cap", server.url("/bytes/1001"), "json", "larger than the limit of 1000 bytes"},
        {"image over 4096 px", server.url("/huge.jpg"), "image", "is 5000x5000"},
        {"not an image", server.url("/song.json"), "image", "Cannot decode image"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The short limit applies to the slow address only, so a busy machine does not make the
        // other cases time out and fail for the wrong reason.
        transport->totalTimeoutSeconds = c.shortTimeout ? std::optional(0.2) : std::nullopt;
        // The log keeps growing across cases, so the search starts here; an error left by an
        // earlier case cannot satisfy this one.
        const std::size_t linesBefore = engine.log().lines().size();
        EXPECT_EQ(downloadAndWait(c.url, "Level/out.json", c.type), false);
        EXPECT_FALSE(std::filesystem::exists(dir / "Level/out.json"));
        const auto lines = engine.log().lines();
        bool errorLogged = false, finished = false;
        for (std::size_t i = linesBefore; i < lines.size(); ++i) {
            errorLogged |= lines[i].level == eng::LogLevel::Error && lines[i].text.find(c.error) != std::string::npos;
            finished |= lines[i].text.starts_with("Downloaded finish");
        }
        EXPECT_TRUE(errorLogged);
        EXPECT_FALSE(finished);
    }
}

// Together with the 1001-byte failure above, this fixes the limit as inclusive: 1000 bytes pass,
// one more does not.
TEST_F(NetDownloadTest, BodyAtTheCapIsTaken) {
    engine.settings().setInt(ImageDownloader::kMaxBytesKey, 1000);
    EXPECT_EQ(downloadAndWait(server.url("/bytes/1000"), "Level/out.json", "json"), true);
    EXPECT_EQ(readFile(dir / "Level/out.json").size(), 1000u);
}

TEST_F(NetDownloadTest, RefusedNamesSendNothingAndWriteNothing) {
    // These cover climbing out of the folder, an absolute path, a backslash, climbing after an
    // ordinary folder, an empty name and an embedded NUL. The last needs its explicit length, or
    // it would shrink to the acceptable name "x".
    const std::vector<std::string> names = {"../escaped", "/escaped", "Level\\escaped", "Level/../../escaped", "",
                                            std::string("x\0y", 3)};
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(downloadAndWait(server.url("/song.json"), name, "json"), false);
        ImageDownloader::download(server.url("/song.json"), name, "json");
    }
    // A few more steps give a request that was wrongly queued the chance to go out before the
    // counts are read.
    engine.step(3);
    EXPECT_EQ(server.hits(), 0);
    EXPECT_EQ(transport->pending(), 0u);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    EXPECT_FALSE(std::filesystem::exists(dir.path().parent_path() / "escaped"));
    // Each name is tried with both forms of download, so six names give at least twelve refusals.
    EXPECT_GE(engine.log().count("Refused to download into"), 2 * static_cast<int>(names.size()));
    EXPECT_FALSE(engine.log().contains("Downloaded finish"));
}

TEST_F(NetDownloadTest, ThreeArgumentDownloadLeavesAnExistingFileAndTheFourArgumentOneReplacesIt) {
    dir.write("Level/old.json", "old");
    downloadUntilLogged(server.url("/song.json"), "Level/old.json", "json",
                        "File exists :: " + fullPath("Level/old.json"));
    EXPECT_EQ(readFile(dir / "Level/old.json"), "old");
    EXPECT_FALSE(engine.log().contains("Downloaded finish"));

    downloadUntilLogged(server.url("/song.json"), "Level/new.json", "json",
                        "Downloaded finish" + fullPath("Level/new.json"));
    EXPECT_EQ(readFile(dir / "Level/new.json"), kSongJson);

    // The same name that the three-argument form left untouched is now overwritten, so the choice
    // of overload decides what happens to an existing file.
    EXPECT_EQ(downloadAndWait(server.url("/song.json"), "Level/old.json", "json"), true);
    EXPECT_EQ(readFile(dir / "Level/old.json"), kSongJson);
}

TEST_F(NetDownloadTest, ThreeArgumentDownloadLogsItsFailureAsAnError) {
    downloadUntilLogged(server.url("/missing"), "Level/a.json", "json", "HTTP status 404");
    EXPECT_FALSE(std::filesystem::exists(dir / "Level/a.json"));
    bool asError = false;
    // The text awaited above does not show its level, so the log is searched separately for an
    // error line.
    for (const auto& line : engine.log().lines()) asError |= line.level == eng::LogLevel::Error;
    EXPECT_TRUE(asError);
}

TEST_F(NetDownloadTest, ImageFromUrlArrivesDecodedOrEmpty) {
    struct Case {
        std::string url;
        bool decoded;
    };
    const std::vector<Case> cases = {
        {server.url("/photo.jpg"), true},   {server.url("/missing"), false}, {server.url("/huge.jpg"), false},
        {server.url("/song.json"), false},  {"ftp://127.0.0.1/photo.jpg", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // A counter is needed because an empty image is itself a valid answer, so the pointer
        // alone cannot show whether the callback ran.
        int calls = 0;
        std::shared_ptr<const eng::Texture> image;
        ImageDownloader::LoadImgFromURL(c.url, [&](std::shared_ptr<const eng::Texture> t) {
            ++calls;
            image = std::move(t);
        });
        EXPECT_EQ(calls, 0) << "answered inside the call";
        ASSERT_TRUE(engine.stepUntil([&] { return calls > 0; }, kMaxFrames, kMaxWallSeconds));
        // Extra steps after the first answer would expose a callback that runs twice.
        engine.step(2);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(image != nullptr, c.decoded);
        if (image) {
            EXPECT_EQ(image->width, 8);
            EXPECT_EQ(image->height, 4);
        }
    }
}

TEST_F(NetDownloadTest, EachDownloadReadsTheSizeCapFromTheSettings) {
    auto fake = std::make_shared<eng::FakeHttp>();
    eng::installHttp(engine, fake);
    const std::size_t defaultCap = 64u * 1024 * 1024;
    struct Case {
        std::optional<int> stored;
        std::size_t cap;
    };
    // A missing, zero or negative setting falls back to the default of 64 MiB, 67108864 bytes;
    // only a positive value such as 1000 is used as the cap.
    const std::vector<Case> cases = {{std::nullopt, defaultCap}, {1000, 1000}, {0, defaultCap}, {-5, defaultCap}};
    for (const auto& c : cases) {
        if (c.stored)
            engine.settings().setInt(ImageDownloader::kMaxBytesKey, *c.stored);
        else
            engine.settings().remove(ImageDownloader::kMaxBytesKey);
        // Both calls accept an empty callback. They are made in this order for each case, so case
        // i owns requests 2i and 2i + 1; for the stored 1000 those are 2 and 3.
        ImageDownloader::download("http://cdn.test/a.png", "a.png", "image", {});
        ImageDownloader::LoadImgFromURL("http://cdn.test/a.png", {});
    }
    // The engine is stepped only after all four settings have been tried, so each request must
    // have taken its cap when the call was made. Read later, the 1000 would already have been
    // replaced by -5.
    engine.step();
    ASSERT_EQ(fake->requests().size(), 2 * cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(fake->requests()[2 * i].maxBodyBytes, cases[i].cap) << i;
        EXPECT_EQ(fake->requests()[2 * i + 1].maxBodyBytes, cases[i].cap) << i;
        EXPECT_EQ(fake->requests()[2 * i].method, "GET");
    }
}

} // namespace
