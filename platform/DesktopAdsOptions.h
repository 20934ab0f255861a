#pragma once
#include "platform/AdScript.h"

#include <optional>
#include <string_view>

namespace platform {

// What the desktop ads of both networks do (--ads=fill|never|fail), so that every path of
// the game's ad code can be reached by hand.
struct DesktopAdsOptions {
    enum class Mode {
        Fill,   // every ad loads and a show is watched to the end
        Never,  // no ad ever loads
        Fail,   // ads load, every show fails
    };

    Mode mode = Mode::Fill;
    int loadFrames = 30;
    double showSeconds = 2;

    // "fill", "never" or "fail"; none for anything else.
    static std::optional<Mode> parseMode(std::string_view text);
    AdScript script() const;
};

} // namespace platform
