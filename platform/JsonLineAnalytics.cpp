/*
 * Turns each analytics call into one JSON object and passes its compact text to writeLine, which a
 * derived class supplies. Nothing is kept between calls, so lines are handed over in call order.
 */
#include "platform/JsonLineAnalytics.h"

#include "engine/Json.h"

#include <cmath>

namespace platform {
namespace {

const char* statusName(ProgressionStatus s) {
    switch (s) {
    case ProgressionStatus::Start: return "Start";
    case ProgressionStatus::Complete: return "Complete";
    case ProgressionStatus::Fail: return "Fail";
    }
    // Reached only by a value outside the three named ones.
    return "?";
}

// Whole values read as the integers the game sends ("value":1, not 1.0).
eng::Json number(double v) {
    // Below 9e15, which is under 2^53, a double holds every integer exactly and the cast cannot
    // overflow. So 3.0 is written as 3, while 2.5 stays a double.
    if (std::isfinite(v) && std::trunc(v) == v && std::fabs(v) < 9e15) return static_cast<long long>(v);
    return v;
}

} // namespace

void JsonLineAnalytics::initialize() { writeLine(eng::compactText(eng::Json{{"event", "initialize"}})); }

void JsonLineAnalytics::designEvent(std::string_view name, std::optional<double> value) {
    eng::Json line{{"event", "design"}, {"name", name}};
    // Tests whether a value was given, not whether it is zero, so an explicit 0 is still written.
    if (value) line["value"] = number(*value);
    writeLine(eng::compactText(line));
}

void JsonLineAnalytics::progressionEvent(ProgressionStatus status, std::string_view name, int score) {
    writeLine(eng::compactText(
        eng::Json{{"event", "progression"}, {"status", statusName(status)}, {"name", name}, {"score", score}}));
}

void JsonLineAnalytics::adEvent(AdAction action, AdType type, std::string_view network, std::string_view placement) {
    writeLine(eng::compactText(eng::Json{{"event", "ad"},
                                         {"action", action == AdAction::Show ? "Show" : "FailedShow"},
                                         {"adType", type == AdType::Interstitial ? "Interstitial" : "RewardedVideo"},
                                         {"network", network},
                                         {"placement", placement}}));
}

} // namespace platform
