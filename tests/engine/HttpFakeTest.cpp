/*
 * Scripts replies on a FakeHttp and checks what callers of the engine's transport get back. The
 * fixture installs the fake in a headless engine; a test adds reply rules, sends requests, then
 * steps the engine, because completions run during a step and not inside send. Results are written
 * through captured pointers or references into test locals, so those locals have to outlive the
 * step that delivers them. Latency is counted in steps, which keeps the timing checks exact
 * without any real waiting.
 */
#include "CallLog.h"

#include "engine/FakeHttp.h"
#include "engine/Http.h"
#include "engine/Routine.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Kind = eng::HttpResult::Kind;

class HttpFakeTest : public ::testing::Test {
protected:
    // The fixture keeps its own shared_ptr to the transport it installs, so rules added through
    // `fake` apply to requests sent through eng::http(engine).
    void SetUp() override { eng::installHttp(engine, fake); }

    // Sends through the engine's transport; the completion lands in `*into`.
    void send(eng::HttpRequest request, std::optional<eng::HttpResult>* into) {
        // The callback holds the raw pointer until a later step, so `*into` must still exist and
        // must not have moved by then. The result is copied out because `r` is only a reference
        // passed to the callback.
        eng::http(engine).send(std::move(request), [into](const eng::HttpResult& r) { *into = r; });
    }

    eng::Engine engine{test::headless()};
    std::shared_ptr<eng::FakeHttp> fake = std::make_shared<eng::FakeHttp>();
};

TEST_F(HttpFakeTest, RepliesAreChosenByMethodAndUrlPattern) {
    fake->reply("GET", "http://api.test/feed", 200, "feed");
    fake->reply("POST", "http://api.test/feed", 201, "posted");
    // A trailing `*` matches by prefix and spans further slashes: img/week1/a.png matches, while a
    // URL ending in /img lacks the final slash of the prefix and does not.
    fake->reply("GET", "http://cdn.test/img/*", 200, "picture");
    fake->reply("GET", "http://api.test/busy", 503, "try later");
    fake->failConnection("GET", "http://offline.test/*");

    struct Case {
        std::string method, url;
        Kind kind;
        long status;
        std::string body;
    };
    // An HTTP error keeps the server's status and body, as 503 with "try later" shows. A
    // connection error has status 0 and an empty body, whether it was scripted or no rule matched.
    const std::vector<Case> cases = {
        {"GET", "http://api.test/feed", Kind::Ok, 200, "feed"},
        {"POST", "http://api.test/feed", Kind::Ok, 201, "posted"},
        {"GET", "http://cdn.test/img/week1/a.png", Kind::Ok, 200, "picture"},
        {"GET", "http://cdn.test/img", Kind::ConnectionError, 0, ""},       // short of the prefix
        {"GET", "http://api.test/feed?x=1", Kind::ConnectionError, 0, ""},  // exact means exact
        {"PUT", "http://api.test/feed", Kind::ConnectionError, 0, ""},
        {"GET", "http://api.test/busy", Kind::HttpError, 503, "try later"},
        {"GET", "http://offline.test/ping", Kind::ConnectionError, 0, ""},
    };
    // Sized once up front: the callbacks keep pointers to the elements, and growing the vector
    // after a send would leave them dangling.
    std::vector<std::optional<eng::HttpResult>> results(cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) send({.method = cases[i].method, .url = cases[i].url}, &results[i]);
    engine.step();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].method + " " + cases[i].url);
        // Stops the test here if no completion ran, since the lines below dereference the
        // optional.
        ASSERT_TRUE(results[i]);
        EXPECT_EQ(results[i]->kind, cases[i].kind);
        EXPECT_EQ(results[i]->status, cases[i].status);
        EXPECT_EQ(results[i]->body, cases[i].body);
        EXPECT_EQ(results[i]->ok(), cases[i].kind == Kind::Ok);
    }
    // Requests that matched no rule must leave the queue as well, not just the answered ones.
    EXPECT_EQ(fake->pending(), 0u);
}

// Latency N means delivery in the Nth step after the send: 3 arrives in the third. Latency 0
// behaves like 1, so a caller never sees its completion run before send has returned.
TEST_F(HttpFakeTest, ReplyArrivesAfterItsLatencyInFramesAndNeverInsideSend) {
    fake->reply("GET", "http://api.test/slow", 200, "late", 3);
    fake->reply("GET", "http://api.test/now", 200, "soon", 0);
    std::optional<eng::HttpResult> slow, now;
    // No method is given, yet the GET rules match, so this also relies on GET being the default.
    send({.url = "http://api.test/slow"}, &slow);
    send({.url = "http://api.test/now"}, &now);
    EXPECT_FALSE(now) << "a latency below one frame still waits for the next frame";
    EXPECT_EQ(fake->pending(), 2u);
    engine.step();
    EXPECT_TRUE(now);
    EXPECT_FALSE(slow);
    engine.step();
    EXPECT_FALSE(slow);
    engine.step();
    ASSERT_TRUE(slow);
    EXPECT_EQ(slow->body, "late");
}

// /config matches all three rules and gets the one added last; /other matches only the wildcard. A
// test can therefore set up a broad default first and override it afterwards.
TEST_F(HttpFakeTest, LatestMatchingRuleWins) {
    fake->reply("GET", "http://api.test/*", 200, "any");
    fake->reply("GET", "http://api.test/config", 200, "first");
    fake->reply("GET", "http://api.test/config", 200, "second");
    std::optional<eng::HttpResult> config, other;
    send({.url = "http://api.test/config"}, &config);
    send({.url = "http://api.test/other"}, &other);
    engine.step();
    EXPECT_EQ(config->body, "second");
    EXPECT_EQ(other->body, "any");
}

// A missing rule does not leave the caller waiting: the request completes with an error, and the
// log names its method and URL. For a secret request the check looks for just the tail of the URL,
// so even a partly logged URL fails it.
TEST_F(HttpFakeTest, UnmatchedRequestFailsAsAConnectionErrorAndIsLoggedUnlessSecret) {
    std::optional<eng::HttpResult> plain, secret;
    send({.url = "http://nowhere.test/a"}, &plain);
    send({.url = "http://nowhere.test/key-123", .secret = true}, &secret);
    engine.step();
    EXPECT_EQ(plain->kind, Kind::ConnectionError);
    EXPECT_EQ(secret->kind, Kind::ConnectionError);
    EXPECT_TRUE(engine.log().contains("Fake HTTP has no reply for GET http://nowhere.test/a"));
    EXPECT_FALSE(engine.log().contains("key-123"));
}

// Requests are recorded inside send, so no step is needed before reading them, and one without a
// matching rule is kept too. The order is the order of sending.
TEST_F(HttpFakeTest, KeepsEverySentRequestForAssertions) {
    fake->reply("POST", "http://api.test/score", 200, "{}");
    fake->send({.method = "POST",
                .url = "http://api.test/score",
                .headers = {{"Content-Type", "application/json;charset=utf-8"}},
                .body = R"({"score":7})"});
    fake->send({.url = "http://api.test/unscripted"});
    ASSERT_EQ(fake->requests().size(), 2u);
    const auto& first = fake->requests()[0];
    EXPECT_EQ(first.method, "POST");
    EXPECT_EQ(first.url, "http://api.test/score");
    EXPECT_EQ(first.headers.at(0).second, "application/json;charset=utf-8");
    EXPECT_EQ(first.body, R"({"score":7})");
    EXPECT_EQ(fake->requests()[1].url, "http://api.test/unscripted");
}

// A request queued while completions are being delivered has to wait for the next frame. If it
// were served in the same pass, a completion that always sends again could keep one frame from
// ending.
TEST_F(HttpFakeTest, RequestSentFromACompletionCompletesInALaterFrame) {
    fake->reply("GET", "http://api.test/*", 200, "x");
    std::uint64_t firstFrame = 0, secondFrame = 0;
    // The inner callback runs after the outer one has returned. Its reference captures stay valid
    // because they refer to the test's own locals.
    eng::http(engine).send({.url = "http://api.test/1"}, [&](const eng::HttpResult&) {
        firstFrame = engine.time().frameCount();
        eng::http(engine).send({.url = "http://api.test/2"},
                               [&](const eng::HttpResult&) { secondFrame = engine.time().frameCount(); });
    });
    engine.step(3);
    // Zero is the initial value, so this shows that the first completion ran at all.
    EXPECT_GT(firstFrame, 0u);
    EXPECT_EQ(secondFrame, firstFrame + 1);
}

TEST_F(HttpFakeTest, ProgressReachesTheWholeBodyBeforeTheCompletion) {
    fake->reply("GET", "http://cdn.test/song.mp3", 200, std::string(1000, 'x'));
    std::vector<std::string> events;
    eng::HttpRequest request{.url = "http://cdn.test/song.mp3"};
    // Both callbacks append to one list, so a single comparison covers the number of progress
    // calls as well as their order relative to the completion.
    request.onProgress = [&](std::size_t received, std::size_t total) {
        events.push_back(std::to_string(received) + "/" + std::to_string(total));
    };
    // The returned operation is kept so that its progress can still be read after the completion
    // has run.
    auto op = eng::http(engine).send(std::move(request), [&](const eng::HttpResult&) { events.push_back("done"); });
    engine.step();
    EXPECT_EQ(events, (std::vector<std::string>{"1000/1000", "done"}));
    EXPECT_FLOAT_EQ(op->downloadProgress(), 1.0f);
}

TEST_F(HttpFakeTest, BodyOverTheCapFailsAsADataError) {
    fake->reply("GET", "http://cdn.test/*", 200, std::string(100, 'x'));
    struct Case {
        std::size_t cap;
        Kind kind;
        std::size_t bodySize;
        std::string error;
    };
    // A cap of 0 means no limit, and the limit is inclusive: 100 bytes pass a cap of 100 and fail
    // a cap of 99.
    const std::vector<Case> cases = {{0, Kind::Ok, 100, ""},
                                     {100, Kind::Ok, 100, ""},
                                     {99, Kind::DataError, 0, "the reply is larger than the limit of 99 bytes"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cap);
        std::optional<eng::HttpResult> result;
        send({.url = "http://cdn.test/a.png", .maxBodyBytes = c.cap}, &result);
        engine.step();
        ASSERT_TRUE(result);
        EXPECT_EQ(result->kind, c.kind);
        EXPECT_EQ(result->body.size(), c.bodySize);
        // The status stays 200 even when the cap rejects the reply, so callers must look at the
        // kind, not the status, to detect this failure.
        EXPECT_EQ(result->status, 200);
        EXPECT_EQ(result->error, c.error);
    }
}

class Caller : public eng::Component {};

// The pointers are copied into the coroutine, but what they point to must outlive it. `op` lives
// in the coroutine frame across the suspension, which is why its result can be read after the
// await without passing a completion callback.
eng::Routine fetchFeed(eng::Engine* engine, std::string* seen) {
    auto op = eng::http(*engine).send({.url = "http://api.test/feed"});
    co_await op;
    *seen = op->result()->body;
}

TEST_F(HttpFakeTest, RoutineAwaitingTheRequestResumesWithItsResult) {
    fake->reply("GET", "http://api.test/feed", 200, "banner", 2);
    std::string seen;
    engine.createObject("Caller")->add<Caller>()->startRoutine(fetchFeed(&engine, &seen));
    // The reply is due in the second step; the third leaves the routine a frame to spare for
    // resuming.
    engine.step(3);
    EXPECT_EQ(seen, "banner");
}

// Both completions are due in the same step and the throwing one was sent first. The exception
// must be caught around the single callback: if it escaped, the step would abort and the second
// request would go unanswered.
TEST_F(HttpFakeTest, CompletionThatThrowsIsLoggedAndOthersStillRun) {
    fake->reply("GET", "http://api.test/*", 200, "x");
    bool secondRan = false;
    eng::http(engine).send({.url = "http://api.test/1"},
                           [](const eng::HttpResult&) { throw std::runtime_error("caller bug"); });
    eng::http(engine).send({.url = "http://api.test/2"}, [&](const eng::HttpResult&) { secondRan = true; });
    engine.step();
    EXPECT_TRUE(secondRan);
    EXPECT_TRUE(engine.log().contains("caller bug"));
}

} // namespace
