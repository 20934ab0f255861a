#pragma once
#include <span>
#include <string>
#include <string_view>

namespace eng {
class Animator;
}

namespace tap {

class GameUtils {
public:
    // Whole number with the engine's group separator, as StringUtils::getNumberDot.
    static std::string FormatThousands(double value);
    // Clock text of a time bar: "05", "01:05", "1:01:05"; a negative time reads as 0.
    static std::string FormatClock(int seconds);
    // Countdown text: "59sec", "1h 2m 5sec", "1d 1h 1m 1sec".
    static std::string FormatDuration(int seconds);
    // Whether some item equals value once both are lower-cased.
    static bool ContainsIgnoreCase(std::span<const std::string> items, std::string_view value);
    // False without an animator; otherwise whether its controller has a parameter of exactly that name.
    static bool HasAnimatorParameter(std::string_view name, const eng::Animator* animator);
};

} // namespace tap
