#include "CallLog.h"
#include "HttpLoopbackServer.h"

#include "engine/CurlHttpClient.h"
#include "engine/Http.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Kind = eng::HttpResult::Kind;

// Frame bounds for a loopback exchange: frames wait up to 1 ms for sockets, so a few
// hundred suffice; the wall-clock bound only keeps a broken client from hanging the run.
constexpr int maxFrames = 20000;
constexpr double maxWallSeconds = 20;

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.running());
        eng::installHttp(engine, client);
    }

    // Sends through the engine's transport and steps frames until the completion ran.
    eng::HttpResult run(eng::HttpRequest request) {
        std::optional<eng::HttpResult> result;
        eng::http(engine).send(std::move(request), [&](const eng::HttpResult& r) { result = r; });
        EXPECT_FALSE(result) << "completed inside send()";
        EXPECT_TRUE(engine.stepUntil([&] { return result.has_value(); }, maxFrames, maxWallSeconds));
        return result.value_or(eng::HttpResult::failure(Kind::DataError, "never completed"));
    }

    // Declared first so it outlives the client and its connections.
    test::LoopbackServer server;
    eng::Engine engine{test::headless()};
    std::shared_ptr<eng::CurlHttpClient> client = std::make_shared<eng::CurlHttpClient>();
};

TEST_F(HttpClientTest, JsonGetCompletesOnTheGameThreadInALaterFrame) {
    engine.step(3);
    const auto sentFrame = engine.time().frameCount();
    const auto gameThread = std::this_thread::get_id();
    std::optional<eng::HttpResult> result;
    std::uint64_t doneFrame = 0;
    std::thread::id doneThread;

    auto op = eng::http(engine).send({.url = server.url("/json")}, [&](const eng::HttpResult& r) {
        result = r;
        doneFrame = engine.time().frameCount();
        doneThread = std::this_thread::get_id();
    });
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(client->pending(), 1u);
    ASSERT_TRUE(engine.stepUntil([&] { return result.has_value(); }, maxFrames, maxWallSeconds));

    EXPECT_GT(doneFrame, sentFrame);
    EXPECT_EQ(doneThread, gameThread);
    EXPECT_EQ(result->kind, Kind::Ok);
    EXPECT_EQ(result->status, 200);
    const auto json = nlohmann::json::parse(result->body);
    EXPECT_EQ(json["song"], "Tuần 1");
    EXPECT_EQ(json["bpm"], 120);
    ASSERT_TRUE(op->isDone());
    EXPECT_EQ(op->result()->body, result->body);
    EXPECT_EQ(client->pending(), 0u);
}

const std::string jsonBody = R"({"name":"Bài hát 1","score":98765,"note":"a\"b"})";
const std::vector<std::pair<std::string, std::string>> jsonHeaders = {
    {"Content-Type", "application/json;charset=utf-8"}, {"X-Song", "week-1"}};

TEST_F(HttpClientTest, PostBodyAndContentTypeArriveAsSent) {
    const auto result = run({.method = "POST", .url = server.url("/echo"), .headers = jsonHeaders, .body = jsonBody});
    EXPECT_EQ(result.kind, Kind::Ok);
    EXPECT_EQ(result.body, jsonBody);
    const auto seen = server.received();
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.body, jsonBody);
    EXPECT_EQ(seen.contentType, "application/json;charset=utf-8");
    EXPECT_EQ(seen.header, "week-1");
}

TEST_F(HttpClientTest, GetCarriesItsBodyToo) {
    test::RawRequestCatcher catcher;
    const auto result = run({.url = catcher.url("/files/feed"), .headers = jsonHeaders, .body = jsonBody});
    EXPECT_EQ(result.kind, Kind::Ok);
    const std::string seen = catcher.request();
    EXPECT_EQ(seen.rfind("GET /files/feed HTTP/1.1\r\n", 0), 0u) << seen;
    EXPECT_NE(seen.find("\r\nContent-Type: application/json;charset=utf-8\r\n"), std::string::npos) << seen;
    EXPECT_NE(seen.find("\r\nContent-Length: " + std::to_string(jsonBody.size()) + "\r\n"), std::string::npos);
    EXPECT_EQ(seen.find("Expect:"), std::string::npos);
    EXPECT_TRUE(seen.ends_with("\r\n\r\n" + jsonBody)) << seen;
}

TEST_F(HttpClientTest, ErrorStatusIsReportedWithItsStatusAndBody) {
    const auto result = run({.url = server.url("/missing")});
    EXPECT_EQ(result.kind, Kind::HttpError);
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.status, 404);
    EXPECT_EQ(result.body, "no such song");
    EXPECT_NE(result.error.find("404"), std::string::npos) << result.error;
}

TEST_F(HttpClientTest, ClosedPortIsAConnectionError) {
    const auto result = run({.url = test::closedPortUrl()});
    EXPECT_EQ(result.kind, Kind::ConnectionError);
    EXPECT_EQ(result.status, 0);
    EXPECT_FALSE(result.error.empty());
}

TEST_F(HttpClientTest, ReplySlowerThanTheTotalTimeoutIsAConnectionError) {
    const auto result = run({.url = server.url("/slow"), .totalTimeoutSeconds = 0.2});
    EXPECT_EQ(result.kind, Kind::ConnectionError);
    EXPECT_NE(result.error.find("timed out"), std::string::npos) << result.error;
}

TEST_F(HttpClientTest, BodyThatCannotBeDecodedIsADataError) {
    const auto result = run({.url = server.url("/bad-gzip")});
    EXPECT_EQ(result.kind, Kind::DataError);
    EXPECT_EQ(result.status, 200);
}

TEST_F(HttpClientTest, BigDownloadReportsGrowingProgressBeforeItCompletes) {
    struct Step {
        std::size_t received, total;
    };
    std::vector<Step> steps;
    std::vector<float> opProgress;
    bool completed = false;
    bool progressAfterCompletion = false;
    const auto gameThread = std::this_thread::get_id();
    bool offThread = false;

    eng::HttpRequest request{.url = server.url("/big")};
    request.onProgress = [&](std::size_t received, std::size_t total) {
        steps.push_back({received, total});
        progressAfterCompletion = progressAfterCompletion || completed;
        offThread = offThread || std::this_thread::get_id() != gameThread;
    };
    std::optional<eng::HttpResult> result;
    auto op = eng::http(engine).send(std::move(request), [&](const eng::HttpResult& r) {
        result = r;
        completed = true;
    });
    ASSERT_TRUE(engine.stepUntil(
        [&] {
            opProgress.push_back(op->downloadProgress());
            return completed;
        },
        maxFrames, maxWallSeconds));

    EXPECT_EQ(result->kind, Kind::Ok);
    EXPECT_EQ(result->body.size(), test::LoopbackServer::bigSize);
    ASSERT_GE(steps.size(), 2u);
    for (std::size_t i = 1; i < steps.size(); ++i) EXPECT_GE(steps[i].received, steps[i - 1].received);
    EXPECT_EQ(steps.back().received, test::LoopbackServer::bigSize);
    EXPECT_EQ(steps.back().total, test::LoopbackServer::bigSize);
    EXPECT_FALSE(progressAfterCompletion);
    EXPECT_FALSE(offThread);
    EXPECT_TRUE(std::any_of(opProgress.begin(), opProgress.end(), [](float p) { return p > 0 && p < 1; }))
        << "no frame saw the download part-way";
    EXPECT_FLOAT_EQ(op->downloadProgress(), 1.0f);
}

TEST_F(HttpClientTest, BodyOverTheCapIsCutAndFailsAsADataError) {
    // Sent in pieces with no length announced, so only the received bytes can show the size.
    httplib::Server chunked;
    // Closes after each reply, so stopping it does not wait out an idle connection.
    chunked.set_keep_alive_max_count(1);
    chunked.Get("/stream", [](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("application/octet-stream", [](std::size_t offset, httplib::DataSink& sink) {
            if (offset >= test::LoopbackServer::bigSize) {
                sink.done();
                return true;
            }
            const std::string piece(64 * 1024, 'c');
            return sink.write(piece.data(), piece.size());
        });
    });
    test::ServerThread running(chunked);
    ASSERT_TRUE(running.running());
    const std::string stream = "http://127.0.0.1:" + std::to_string(running.port()) + "/stream";

    constexpr std::size_t mb = 1024 * 1024;
    struct Case {
        std::string url;
        std::size_t cap;
        Kind kind;
    };
    const std::vector<Case> cases = {
        {server.url("/big"), mb, Kind::DataError},  // announced length over the cap
        {stream, mb, Kind::DataError},              // no length: cut while arriving
        {server.url("/big"), test::LoopbackServer::bigSize, Kind::Ok},
        {stream, test::LoopbackServer::bigSize, Kind::Ok},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url + " cap " + std::to_string(c.cap));
        const auto result = run({.url = c.url, .maxBodyBytes = c.cap});
        EXPECT_EQ(result.kind, c.kind);
        EXPECT_EQ(result.status, 200);
        if (c.kind == Kind::Ok) {
            EXPECT_EQ(result.body.size(), test::LoopbackServer::bigSize);
        } else {
            EXPECT_TRUE(result.body.empty());
            EXPECT_EQ(result.error, "the reply is larger than the limit of 1048576 bytes");
        }
    }
}

// Made for this test with openssl (100 years, CN and address 127.0.0.1): signed by nobody
// the system trusts.
constexpr const char* selfSignedCertificate = R"(-----BEGIN CERTIFICATE-----
MIIBkDCCATagAwIBAgIUcamF7S1KdeSDE4JlehifPAwbU1YwCgYIKoZIzj0EAwIw
FDESMBAGA1UEAwwJMTI3LjAuMC4xMCAXDTI2MTIzMDA3NDQwMFoYDzIxMjYxMjA2
MDc0NDAwWjAUMRIwEAYDVQQDDAkxMjcuMC4wLjEwWTATBgcqhkjOPQIBBggqhkjO
PQMBBwNCAARQwLmvK5gkUciLoo3LEaydoslvbz+TsVHqM7Khkm/yQiZpZU5d+B9R
HxGo1962df1T0ltutmcOUv9POBHSofFzo2QwYjAdBgNVHQ4EFgQUyx8vd89djKPP
qntC9l3lZUR+cTswHwYDVR0jBBgwFoAUyx8vd89djKPPqntC9l3lZUR+cTswDwYD
VR0TAQH/BAUwAwEB/zAPBgNVHREECDAGhwR/AAABMAoGCCqGSM49BAMCA0gAMEUC
IH4lHclU/BU0q3A8GIDKxdp6IbbxliULMBWpx/mxTJqPAiEA3ics6aKMNqVSJj4C
1ohmeFbxwlUUUkFLK6ao9pZ/26U=
-----END CERTIFICATE-----
)";
constexpr const char* selfSignedKey = R"(-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgqWc3kGUsR/0XEhJS
wabDeEqWD3XmaBpODPDVcLyKYcGhRANCAARQwLmvK5gkUciLoo3LEaydoslvbz+T
sVHqM7Khkm/yQiZpZU5d+B9RHxGo1962df1T0ltutmcOUv9POBHSofFz
-----END PRIVATE KEY-----
)";

TEST_F(HttpClientTest, HttpsServerWithAnUntrustedCertificateIsRefused) {
    test::TempFolder tmp;
    const auto certificate = tmp.write("cert.pem", selfSignedCertificate);
    const auto key = tmp.write("key.pem", selfSignedKey);
    httplib::SSLServer tls(certificate.c_str(), key.c_str());
    ASSERT_TRUE(tls.is_valid());
    tls.Get("/json", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("{}", "application/json");
    });
    test::ServerThread running(tls);
    ASSERT_TRUE(running.running());

    const auto result = run({.url = "https://127.0.0.1:" + std::to_string(running.port()) + "/json"});
    EXPECT_EQ(result.kind, Kind::ConnectionError);
    EXPECT_NE(result.error.find("certificate"), std::string::npos) << result.error;
}

TEST_F(HttpClientTest, RequestsThatCannotBeSentFailAsConnectionErrorsInALaterFrame) {
    const std::vector<eng::HttpRequest> requests = {
        {.url = "file:///etc/passwd"},
        {.url = ""},
        {.method = "POST", .url = server.url("/echo") + "?a b"},
        {.method = "GE T", .url = server.url("/echo")},
        {.method = "POST", .url = server.url("/echo"), .headers = {{"X-Song", "1\r\nX-Injected: 2"}}},
        {.method = "POST", .url = server.url("/echo"), .headers = {{"Bad Name", "1"}}},
    };
    for (const auto& request : requests) {
        SCOPED_TRACE(request.method + " " + request.url);
        const auto result = run(request);
        EXPECT_EQ(result.kind, Kind::ConnectionError);
        EXPECT_FALSE(result.error.empty());
    }
    EXPECT_EQ(server.received().method, "") << "none of them reached the server";
}

TEST_F(HttpClientTest, SecretBearingAddressNeverReachesTheLogOrTheErrorText) {
    // An ordinary failing request is logged with its address...
    run({.url = server.url("/missing?plain-marker")});
    ASSERT_TRUE(engine.log().contains("plain-marker"));

    // ...a secret-bearing one never is, whatever way it fails.
    const std::string secret = "cred-7f3a9c";
    const std::vector<eng::HttpRequest> requests = {
        {.url = server.url("/" + secret), .secret = true},
        {.url = server.url("/slow?" + secret), .totalTimeoutSeconds = 0.2, .secret = true},
        {.url = test::closedPortUrl() + "/" + secret, .secret = true},
        {.url = server.url("/bad-gzip?" + secret), .secret = true},
        {.method = "GE T", .url = server.url("/" + secret), .secret = true},
        {.url = "file:///" + secret, .secret = true},
    };
    for (const auto& request : requests) {
        const auto result = run(request);
        EXPECT_FALSE(result.ok());
        EXPECT_EQ(result.error.find(secret), std::string::npos) << result.error;
        EXPECT_EQ(result.error.find("127.0.0.1"), std::string::npos) << result.error;
    }
    EXPECT_FALSE(engine.log().contains(secret));
    EXPECT_GE(engine.log().count("(secret address)"), static_cast<int>(requests.size()));
}

} // namespace
