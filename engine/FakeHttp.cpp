/*
 * Answers HTTP requests from scripted rules, with time counted in calls to update. send records
 * the request, picks its result at once and queues it with the update number at which it is due.
 * update advances the counter, takes the due entries out of the queue and completes them. A rule
 * added after a send does not change that request's answer.
 */
#include "engine/FakeHttp.h"

#include "engine/Log.h"
#include "engine/TextFormat.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace eng {
namespace {

bool matches(std::string_view pattern, std::string_view url) {
    if (!pattern.empty() && pattern.back() == '*') return url.starts_with(pattern.substr(0, pattern.size() - 1));
    return url == pattern;
}

} // namespace

void FakeHttp::reply(std::string method, std::string urlPattern, long status, std::string body, int latencyFrames) {
    addRule(std::move(method), std::move(urlPattern), HttpResult::fromStatus(status, std::move(body)), latencyFrames);
}

void FakeHttp::failConnection(std::string method, std::string urlPattern, int latencyFrames) {
    addRule(std::move(method), std::move(urlPattern),
            HttpResult::failure(HttpResult::Kind::ConnectionError, "Couldn't connect to server"), latencyFrames);
}

void FakeHttp::addRule(std::string method, std::string urlPattern, HttpResult result, int latencyFrames) {
    rules_.push_back({std::move(method), std::move(urlPattern), std::move(result), std::max(latencyFrames, 1)});
}

const FakeHttp::Rule* FakeHttp::ruleFor(const HttpRequest& request) const {
    auto it = std::find_if(rules_.rbegin(), rules_.rend(), [&](const Rule& rule) {
        return rule.method == request.method && matches(rule.urlPattern, request.url);
    });
    // The pointer leads into rules_, and adding a rule may invalidate it, so send copies the
    // result straight away.
    return it == rules_.rend() ? nullptr : &*it;
}

std::shared_ptr<HttpOp> FakeHttp::send(HttpRequest request, HttpDone done) {
    requests_.push_back(request);
    auto op = std::make_shared<HttpOp>();
    // The first dueAt, one update ahead, serves requests no rule matches. A send after three
    // updates gets 4; a matching rule with latency 2 makes it 5.
    InFlight flight{std::move(request), std::move(done), op, {}, updates_ + 1};
    if (const Rule* rule = ruleFor(flight.request)) {
        flight.result = rule->result;
        flight.dueAt = updates_ + static_cast<std::uint64_t>(rule->latencyFrames);
        const std::size_t cap = flight.request.maxBodyBytes;
        if (cap > 0 && flight.result.body.size() > cap) flight.result = HttpResult::tooLarge(flight.result.status, cap);
    } else {
        Log::warning("Fake HTTP has no reply for {} {}", text::escapeControlBytes(flight.request.method),
                     flight.request.urlForLog());
        flight.result = HttpResult::failure(HttpResult::Kind::ConnectionError, "no reply scripted");
    }
    inFlight_.push_back(std::move(flight));
    return op;
}

void FakeHttp::update() {
    ++updates_;
    // Waiting entries move to the front and due ones to the back, both still in send order. With
    // updates_ at 5, a dueAt of 5 is due and 6 waits.
    auto firstDue = std::stable_partition(inFlight_.begin(), inFlight_.end(),
                                          [&](const InFlight& flight) { return flight.dueAt > updates_; });
    std::vector<InFlight> due(std::make_move_iterator(firstDue), std::make_move_iterator(inFlight_.end()));
    inFlight_.erase(firstDue, inFlight_.end());
    // Completions may send again; the list is settled before any of them runs.
    for (auto& flight : due) {
        // Progress is reported once, as complete, before the completion runs; a connection error
        // reports none.
        if (flight.result.kind != HttpResult::Kind::ConnectionError) {
            const std::size_t size = flight.result.body.size();
            reportHttpProgress(*flight.op, flight.request, size, size);
        }
        completeHttpOp(*flight.op, std::move(flight.result), flight.done);
    }
}

} // namespace eng
