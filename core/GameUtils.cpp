/*
 * Turns numbers and seconds into label text and answers two small lookups, one in a list of
 * strings and one on an animator. Both time formats take their parts from split and build the text
 * from the largest unit down. Nothing here keeps state between calls.
 */
#include "core/GameUtils.h"

#include "core/StringUtils.h"
#include "engine/Animator.h"
#include "engine/TextFormat.h"

#include <algorithm>

namespace tap {
namespace {

// Days, then hours, minutes and seconds within the day, as the labels split a time.
struct Parts {
    int d, h, m, s;
};

// Each step takes off the larger units already found: 90061 gives d 1, h 25 - 24 = 1, m 1441 -
// 1440 = 1 and s 3661 - 60 - 3600 = 1.
Parts split(int seconds) {
    const int d = seconds / 86400;
    const int h = seconds / 3600 - d * 24;
    const int m = (seconds - h * 3600) / 60 - d * 1440;
    const int s = seconds % 86400 - m * 60 - h * 3600;
    return {d, h, m, s};
}

} // namespace

std::string GameUtils::FormatThousands(double value) { return StringUtils::getNumberDot(value); }

std::string GameUtils::FormatClock(int seconds) {
    seconds = std::max(seconds, 0);
    const Parts p = split(seconds);
    std::string out;
    if (seconds >= 86400) out += std::to_string(p.d) + ":";
    if (p.h > 0) out += std::to_string(p.h) + ":";
    if (p.m >= 1 && p.m <= 9) out += "0";
    if (p.m > 0) out += std::to_string(p.m) + ":";
    if (p.s <= 9) out += "0";
    return out + std::to_string(p.s);
}

std::string GameUtils::FormatDuration(int seconds) {
    const Parts p = split(seconds);
    std::string out;
    if (seconds >= 86400) out += std::to_string(p.d) + "d ";
    if (p.h > 0) out += std::to_string(p.h) + "h ";
    if (p.m > 0) out += std::to_string(p.m) + "m ";
    return out + std::to_string(p.s) + "sec";
}

bool GameUtils::ContainsIgnoreCase(std::span<const std::string> items, std::string_view value) {
    // Lower-cased once, outside the search, as it is the same for each item; an empty list gives
    // false.
    const std::string wanted = eng::text::toLower(value);
    return std::any_of(items.begin(), items.end(),
                       [&](const std::string& item) { return eng::text::toLower(item) == wanted; });
}

bool GameUtils::HasAnimatorParameter(std::string_view name, const eng::Animator* animator) {
    return animator && animator->hasParameter(name);
}

} // namespace tap
