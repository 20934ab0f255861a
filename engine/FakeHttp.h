#pragma once
#include "engine/HttpTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

// A scripted transport for tests: nothing leaves the process. Replies are chosen by
// method and URL pattern; a request no rule matches fails as a connection error.
// Completions run inside update(), never earlier than the update() after the send.
class FakeHttp : public HttpTransport {
public:
    // A pattern is an exact URL, or a prefix when it ends in '*' ("http://h/api/*").
    // When several rules match, the one added last wins, so a test can change a reply
    // midway. A reply arrives `latencyFrames` updates after the send (at least one).
    void reply(std::string method, std::string urlPattern, long status, std::string body, int latencyFrames = 1);
    void failConnection(std::string method, std::string urlPattern, int latencyFrames = 1);

    // Every request sent, in order.
    const std::vector<HttpRequest>& requests() const { return requests_; }

    std::shared_ptr<HttpOp> send(HttpRequest request, HttpDone done = {}) override;
    void update() override;
    std::size_t pending() const override { return inFlight_.size(); }

private:
    struct Rule {
        std::string method;
        std::string urlPattern;
        HttpResult result;
        int latencyFrames;
    };
    struct InFlight {
        HttpRequest request;
        HttpDone done;
        std::shared_ptr<HttpOp> op;
        HttpResult result;
        std::uint64_t dueAt;
    };

    void addRule(std::string method, std::string urlPattern, HttpResult result, int latencyFrames);
    const Rule* ruleFor(const HttpRequest& request) const;

    std::vector<Rule> rules_;
    std::vector<HttpRequest> requests_;
    std::vector<InFlight> inFlight_;
    std::uint64_t updates_ = 0;
};

} // namespace eng
